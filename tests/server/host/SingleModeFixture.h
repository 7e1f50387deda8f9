#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtension.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigRegistry.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "platform/random/Random.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "server/ServerEnvironment.h"
#include "server/host/FakeBattleServer.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "server/progression/TreasureExtension.h"
#include "tests/support/net/NetFixture.h"

namespace tarvane_test_support {

using namespace DIDadezazev;
using namespace DIDadezazev::Protocol;

// A started framework with the in-process host attached under the real dispatcher; the server
// clock is scripted and advances with the frames.
class SingleModeFixture : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        context.StorageRegistry = std::make_shared<StorageRegistry>();
        context.ConfigRegistry = ConfigRegistry::CreateFull();
        Server::ServerEnvironment::SetClock([this] { return clock_ms; });
        std::int32_t seed = 1000;
        Server::ServerEnvironment::SetSeedSource([seed]() mutable { return ++seed; });
    }
    void TearDown() override {
        Server::ServerEnvironment::SetClock({});
        Server::ServerEnvironment::SetSeedSource({});
        NetFixture::TearDown();
    }

    TarvaneFakeProtocolServer& attach() {
        start();
        platform::engine::Routine attaching =
            dispatcher().ConnectFakeProtocolServer<TarvaneFakeProtocolServer>();
        run_until(attaching);
        return *dispatcher().GetFakeProtocolServer<TarvaneFakeProtocolServer>();
    }
    TarvaneFakeProtocolServer& host() {
        return *dispatcher().GetFakeProtocolServer<TarvaneFakeProtocolServer>();
    }

    void tick(std::int64_t ms = 16) {
        clock_ms += ms;
        frame(ms);
    }
    void ticks(int count, std::int64_t ms = 16) {
        for (int i = 0; i < count; ++i)
            tick(ms);
    }
    bool ticks_until(const std::function<bool()>& condition, int max_ticks = 2000, std::int64_t ms = 16) {
        for (int i = 0; i < max_ticks && !condition(); ++i)
            tick(ms);
        return condition();
    }

    // Records every message of type T the client receives.
    template <class T>
    std::shared_ptr<std::vector<std::shared_ptr<T>>> record() {
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        dispatcher().RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [list](const std::shared_ptr<T>& m) { list->push_back(m); }));
        return list;
    }

    std::shared_ptr<S2C_Login> login(const std::string& uuid) {
        auto replies = record<S2C_Login>();
        auto c2s = std::make_shared<C2S_Login>();
        c2s->Uuid = uuid;
        dispatcher().Send(c2s);
        EXPECT_TRUE(ticks_until([&] { return !replies->empty(); }, 50));
        if (replies->empty()) return nullptr;
        dispatcher().TokenPropertyName = "Token";
        dispatcher().InsertToken = replies->back()->Token;
        return replies->back();
    }

    // Sends a request and waits for its reply; none (a failed expectation) when it does not come.
    template <class Request, class Reply>
    std::shared_ptr<Reply> ask(std::shared_ptr<Request> c2s = std::make_shared<Request>()) {
        auto replies = record<Reply>();
        dispatcher().Send(c2s);
        EXPECT_TRUE(ticks_until([&] { return !replies->empty(); }, 50)) << Request::Descriptor().Name();
        return replies->empty() ? nullptr : replies->back();
    }
    template <class Request, class Reply, class Fill>
    std::shared_ptr<Reply> ask_with(const Fill& fill) {
        auto c2s = std::make_shared<Request>();
        fill(*c2s);
        return ask<Request, Reply>(c2s);
    }

    // Settles a PVE battle as it was handed out.
    std::shared_ptr<S2C_ExitPVE> exit_pve(const std::shared_ptr<Battle::Battle>& battle,
                                          const std::shared_ptr<GameRecord>& game_record) {
        return ask_with<C2S_ExitPVE, S2C_ExitPVE>([&](C2S_ExitPVE& c2s) {
            c2s.BattleStatus = Protocol::Win;
            c2s.Battle = battle;
            c2s.GameRecord = game_record;
        });
    }

    std::shared_ptr<FakeServerDataBaseStorage> table() {
        return framework->StorageManager()->Storage<FakeServerDataBaseStorage>();
    }

    std::int64_t clock_ms = 1'800'000'000'000;
};

// The client's copy of a PVP battle: files the command groups it is sent, runs every frame the
// server has run, and acknowledges what it ran. Drops a share of the syncs in both directions.
class LoopbackBattleClient {
public:
    LoopbackBattleClient(const S2C_EnterBattle& enter, std::shared_ptr<const IConfigSource> config,
                         std::int32_t drop_percent, std::int32_t seed)
        : _context(std::make_shared<Battle::BattleContext>(config,
                                                           Server::TreasureExtension::BattleDropOpener(),
                                                           enter.Battle->Clone(), enter.GameRecord->Clone())),
          _room_id(enter.RoomId),
          _drop_percent(drop_percent),
          _random(seed) {
        const auto game = config->SingleConfig<TarvaneConfig>();
        _delta_time =
            platform::fix64::Fix64(game ? game->LogicFrameMillisecond : 0) / platform::fix64::Fix64(1000);
    }

    Battle::BattleContext& Context() { return *_context; }
    std::int32_t ReceivedSyncs = 0;
    std::int32_t DroppedSyncs = 0;

    void OnSyncFrame(const S2C_SyncFrameCmd& s2c) {
        if (drop()) {
            ++DroppedSyncs;
            return;
        }
        ++ReceivedSyncs;
        auto& record = *_context->GameRecord;
        // Groups of frames not run yet replace the local ones: a group the server has run is final.
        std::vector<std::int32_t> replaced;
        for (const auto& cmd : s2c.CmdList) {
            if (cmd->FrameId < record.FrameCount || cmd->FrameId > s2c.ServerFrameId) continue;
            if (std::find(replaced.begin(), replaced.end(), cmd->FrameId) == replaced.end()) {
                auto group = std::make_shared<FrameCmdGroup>();
                group->FrameId = cmd->FrameId;
                record.FrameCmdGroupDict.Set(cmd->FrameId, group);
                replaced.push_back(cmd->FrameId);
            }
            // The list runs newest group first, each group's commands in their order.
            record.FrameCmdGroupDict.At(cmd->FrameId)->CmdList.Add(cmd->Clone());
        }
        while (record.FrameCount <= s2c.ServerFrameId &&
               _context->Battle->Status == Battle::BattleStatus_Playing)
            Battle::BattleExtension::TickDrive(*_context, delta_time());
        _server_frame = std::max(_server_frame, std::min(s2c.ServerFrameId, record.FrameCount - 1));
    }

    // The next upload, or none when the loopback drops it.
    std::shared_ptr<C2S_SyncFrameCmd> NextSync(std::vector<std::shared_ptr<Operation>> operations = {}) {
        auto c2s = std::make_shared<C2S_SyncFrameCmd>();
        c2s->RoomId = _room_id;
        c2s->ClientFrameId = ++_client_frame;
        c2s->ReceiveServerFrameId = _server_frame;
        for (auto& operation : operations)
            c2s->OptList.Add(operation);
        if (operations.empty() && drop()) return nullptr;
        return c2s;
    }

private:
    platform::fix64::Fix64 delta_time() const { return _delta_time; }
    bool drop() { return _drop_percent > 0 && _random.Next(0, 100) < _drop_percent; }

    std::shared_ptr<Battle::BattleContext> _context;
    std::int32_t _room_id;
    std::int32_t _drop_percent;
    platform::random::Random _random;
    std::int32_t _client_frame = 0;
    // Nothing run yet: frame 0's group is asked for too.
    std::int32_t _server_frame = -1;
    platform::fix64::Fix64 _delta_time;
};

}  // namespace tarvane_test_support
