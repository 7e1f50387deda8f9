#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/FuzzGame.h"
#include "net/ProtocolWaitData.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"

namespace DIDadezazev::Fuzz {

// The player's side of single mode: sends requests through the client's dispatcher (which puts
// in the session token and hands them to the in-process host) and keeps every message the client
// receives, in arrival order.
class HostClient {
public:
    // The starting points of a session, each reached through the real requests.
    enum class State : std::uint8_t {
        NewPlayer,   // logged in for the first time: in the tutorial PVE battle
        Lobby,       // the tutorial battle settled
        Matching,    // looking for an opponent
        PlayingPvp,  // in a room against a robot
        InPve,       // in a PVE battle entered from the lobby
        Count,
    };

    explicit HostClient(FuzzGame& game);
    ~HostClient();
    HostClient(const HostClient&) = delete;
    HostClient& operator=(const HostClient&) = delete;

    // Logs in with a fresh host and an empty player table, and walks to the state; false when a
    // step of the way fails. on_attached sees the host before the first request.
    bool Begin(State state, const std::string& uuid,
               const std::function<void(TarvaneFakeProtocolServer&)>& on_attached = {});

    // Logs in on the host attached now, with the player table as it is; true on success.
    bool LoginAs(const std::string& uuid) { return login(uuid); }

    // Sends with the live session token, or as given when insert_token is false.
    void Send(const ProtocolPtr& message, bool insert_token = true);
    void Frames(int count, std::int64_t ms = 16) {
        for (int i = 0; i < count; ++i)
            _game.Frame(ms);
    }

    const std::vector<ProtocolPtr>& Received() const { return _received; }
    // What Send sent, with the time of each (milliseconds since Begin).
    struct SentMessage {
        ProtocolPtr Message;
        std::int64_t AtMs = 0;
    };
    const std::vector<SentMessage>& Sent() const { return _sent; }
    // The newest received message of class T, or null.
    template <class T>
    std::shared_ptr<T> Last() const {
        for (auto it = _received.rbegin(); it != _received.rend(); ++it)
            if (&(*it)->GetDescriptor() == &T::Descriptor()) return std::static_pointer_cast<T>(*it);
        return nullptr;
    }
    template <class T>
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& message : _received)
            count += &message->GetDescriptor() == &T::Descriptor() ? 1 : 0;
        return count;
    }

    // The battle the client was last handed (login, PVE entry or room), or null.
    std::shared_ptr<Protocol::S2C_EnterBattle> Room() const { return Last<Protocol::S2C_EnterBattle>(); }
    std::shared_ptr<DIDadezazev::Battle::Battle> PveBattle() const { return _pve_battle; }
    std::shared_ptr<Protocol::GameRecord> PveRecord() const { return _pve_record; }
    const std::string& Token() const { return _token; }

    FuzzGame& Game() { return _game; }

private:
    bool login(const std::string& uuid);
    bool exit_tutorial();
    bool start_matching();
    bool wait_for_room();
    bool enter_pve();
    void on_received(const ProtocolPtr& message);

    FuzzGame& _game;
    std::vector<std::pair<ProtocolType, std::uint64_t>> _listeners;
    std::vector<ProtocolPtr> _received;
    std::vector<SentMessage> _sent;
    std::int64_t _begin_clock = 0;
    std::string _token;
    std::shared_ptr<DIDadezazev::Battle::Battle> _pve_battle;
    std::shared_ptr<Protocol::GameRecord> _pve_record;
};

}  // namespace DIDadezazev::Fuzz
