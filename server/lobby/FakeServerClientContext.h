#pragma once

#include <memory>

#include "server/ServerInterfaces.h"

namespace DIDadezazev::Server {

// The in-process host's client context. For a player, Data is the very row of the persisted
// client table, so changes through the context change the stored row.
class FakeServerClientContext : public ILobbyClientContext {
public:
    explicit FakeServerClientContext(std::shared_ptr<ClientData> data = nullptr)
        : _data(data ? std::move(data) : std::make_shared<ClientData>()) {}

    std::shared_ptr<ClientData> Data() const override { return _data; }
    void SetData(std::shared_ptr<ClientData> data) { _data = std::move(data); }

    std::map<std::string, ProtocolPtr>& CachedProtocolDict() override { return _cached_protocol_dict; }
    std::shared_ptr<IBattleServerSession> BattleServerSession() const override {
        return _battle_server_session;
    }
    void SetBattleServerSession(std::shared_ptr<IBattleServerSession> session) override {
        _battle_server_session = std::move(session);
    }
    // Held weakly: a pool holds its clients, and a pool given up must not live on through one.
    std::shared_ptr<class MatchingPool> MatchingPool() const override { return _matching_pool.lock(); }
    void SetMatchingPool(const std::shared_ptr<class MatchingPool>& pool) override { _matching_pool = pool; }
    std::shared_ptr<BattleAddress> UDPAddress() const override { return nullptr; }
    std::int32_t UDPPort() const override { return _udp_port; }
    void SetUDPPort(std::int32_t port) override { _udp_port = port; }

private:
    std::shared_ptr<ClientData> _data;
    std::map<std::string, ProtocolPtr> _cached_protocol_dict;
    std::shared_ptr<IBattleServerSession> _battle_server_session;
    std::weak_ptr<class MatchingPool> _matching_pool;
    std::int32_t _udp_port = 0;
};

// The per-client reply cache: at most one message per reply type, the sent object itself.
class ILobbyClientContextExtension {
public:
    template <class T>
    static std::shared_ptr<T> GetCachedProtocol(ILobbyClientContext& client) {
        auto& dict = client.CachedProtocolDict();
        auto found = dict.find(T::Descriptor().FullName());
        return found == dict.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }
    template <class T>
    static void CacheProtocol(ILobbyClientContext& client, const std::shared_ptr<T>& protocol) {
        client.CachedProtocolDict()[T::Descriptor().FullName()] = protocol;
    }
    template <class T>
    static void RemoveCachedProtocol(ILobbyClientContext& client) {
        client.CachedProtocolDict().erase(T::Descriptor().FullName());
    }
};

}  // namespace DIDadezazev::Server
