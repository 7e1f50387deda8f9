#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzLog.h"
#include "fuzz/support/MessageClasses.h"
#include "fuzz/targets/FrameReceiverInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "net/ProtocolManager.h"
#include "net/ProtocolReceiver.h"
#include "platform/proto/Message.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "schemas/Store.msg.h"

namespace DIDadezazev::Fuzz {

namespace {

constexpr int kMaxFrames = 128;

// The client side of the network with the game's process-wide listeners (ProtocolReceiver) and a
// waiter for every reply class, as if each request were under way; a listener of its own counts
// what arrives.
class Receiver {
public:
    Receiver() : _game("frames") {
        if (!_game.Start()) std::abort();
        ProtocolManager& dispatcher = _game.Dispatcher();
        auto& receiver = ModuleFactory::Of<ProtocolReceiver>().Create(_game.Host());
        _game.RunUntil(receiver.Init(&_game.Host(), {}));
        for (const auto* type : MessageClasses()) {
            std::uint16_t id = 0;
            if (!dispatcher.TryGetProtocolID(type, id)) continue;
            _framed.push_back(type);
            dispatcher.RegisterProtocolListener(
                type, [this](const ProtocolPtr& message) { ++_arrivals[&message->GetDescriptor()]; });
        }
    }

    FuzzGame& Game() { return _game; }
    ProtocolManager& Dispatcher() { return _game.Dispatcher(); }
    const std::vector<const platform::proto::MessageDescriptor*>& Framed() const { return _framed; }
    std::size_t Arrivals(ProtocolType type) const {
        const auto found = _arrivals.find(type);
        return found == _arrivals.end() ? 0 : found->second;
    }

    // Waiters for the replies of the lobby's requests, as if each were under way; a waiter left
    // from the previous input is replaced (and one that timed out is gone).
    void AwaitReplies() {
        await<Protocol::S2C_Login, Protocol::S2C_EnterPVE, Protocol::S2C_ExitPVE,
              Protocol::S2C_MatchOperation, Protocol::S2C_UpgradeResource, Protocol::S2C_UpdatePrepareCell,
              Protocol::S2C_Purchase, Protocol::S2C_OnBattleResult, Protocol::S2C_SyncTimestamp>();
    }

private:
    template <class... Replies>
    void await() {
        (Dispatcher().Send<Replies>(
             nullptr, [](const std::shared_ptr<Replies>&) {}, [] {}, nullptr, false),
         ...);
    }

    FuzzGame _game;
    std::vector<const platform::proto::MessageDescriptor*> _framed;
    std::map<ProtocolType, std::size_t> _arrivals;
};

// Lives to the end of the process, like the game it holds (FuzzGame::ForProcess).
Receiver& receiver() {
    static Receiver& instance = *new Receiver();
    return instance;
}

// The transports' receive handlers: the lobby connection logs a frame that throws, the UDP
// thread logs its exception; both hand the bytes to the dispatcher as they came.
bool receive(ProtocolManager& dispatcher, std::span<const std::uint8_t> frame) {
    try {
        return dispatcher.OnReceivedBuffers(frame);
    } catch (const std::exception& error) {
        Logger::Error(error.what());
        return false;
    }
}

}  // namespace

// Frames into the client's receive path, which the lobby connection and the UDP channel share
// (without sockets: both hand their bytes to it unchanged); the dispatcher delivers what it accepts
// in the next second-based pass, to the listeners and waiters.
void RunFrameReceiver(const std::uint8_t* data, std::size_t size) {
    FuzzLog log;
    Receiver& world = receiver();
    ProtocolManager& dispatcher = world.Dispatcher();
    world.AwaitReplies();
    FuzzInput input(data, size);
    for (int i = 0; i < kMaxFrames && !input.Empty(); ++i) {
        const FrameStep step = FrameStep::Read(input);
        const std::uint16_t id =
            step.Frame.size() >= 2 ? static_cast<std::uint16_t>(step.Frame[0] | (step.Frame[1] << 8)) : 0;
        const ProtocolType type = dispatcher.FindProtocolType(id);
        const std::size_t before = type ? world.Arrivals(type) : 0;
        const bool accepted = receive(dispatcher, step.Frame);
        Check(!accepted || type != nullptr, "only frames of a known id are accepted", std::to_string(id));
        Check(accepted || log.ErrorCount() > 0, "a refused frame is logged", std::to_string(id));
        world.Game().Frame(step.FrameMs);
        Check(dispatcher.QueuedCount() == 0, "the dispatcher empties its queue every pass");
        if (accepted)
            Check(world.Arrivals(type) == before + 1, "an accepted frame reaches its listeners",
                  type->Name());
    }
}

}  // namespace DIDadezazev::Fuzz
