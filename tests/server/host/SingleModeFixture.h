#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/frame/FrameSyncReceipt.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/ConfigRegistry.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/storage/StorageRegistry.h"
#include "platform/random/Random.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "server/host/FakeBattleServer.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/support/net/NetFixture.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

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
        Progression::ServerEnvironment::SetClock([this] { return clock_ms; });
        std::int32_t seed = 1000;
        Progression::ServerEnvironment::SetSeedSource([seed]() mutable { return ++seed; });
    }
    void TearDown() override {
        Progression::ServerEnvironment::SetClock({});
        Progression::ServerEnvironment::SetSeedSource({});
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

// The client's copy of a PVP battle, run like the battle driver: files what the server sends by
// the driver's own receipt rule, runs at most 8 confirmed frames at a time, uploads the frame it
// ran and the server frame it holds. Loses and swaps a share of the messages each way (a lost
// upload loses its operations, as a lost datagram does) and keeps each frame's state hash.
class LoopbackBattleClient {
public:
    static constexpr std::int32_t MaxFramesPerTick = 8;

    // player_id names the local player (the first one when empty).
    LoopbackBattleClient(const S2C_EnterBattle& enter, std::shared_ptr<const IConfigSource> config,
                         std::int32_t drop_percent, std::int32_t seed, const std::string& player_id = {})
        : _context(std::make_shared<Battle::BattleContext>(config,
                                                           Progression::TreasureExtension::BattleDropOpener(),
                                                           enter.Battle->Clone(), enter.GameRecord->Clone())),
          _room_id(enter.RoomId),
          _drop_percent(drop_percent),
          _random(seed) {
        const auto game = config->SingleConfig<TarvaneConfig>();
        _delta_time =
            platform::fix64::Fix64(game ? game->LogicFrameMillisecond : 0) / platform::fix64::Fix64(1000);
        const auto& players = _context->Battle->PlayerList;
        _player = player_id.empty() || players.empty()
                      ? (players.empty() ? nullptr : players[0])
                      : Battle::BattleExtension::FindPlayer(*_context->Battle, player_id);
        const std::int32_t own = _player && _player->InfoData ? _player->InfoData->BattlePlayerId : 0;
        if (!_context->GameRecord->ClientStatusDict.TryGetValue(own, _status) || !_status) {
            _status = std::make_shared<SyncFrameClientStatus>();
            _context->GameRecord->ClientStatusDict.Set(own, _status);
        }
    }

    Battle::BattleContext& Context() { return *_context; }
    const std::shared_ptr<Battle::BattlePlayer>& Player() const { return _player; }
    // Also swaps this share of the messages with the one after them, each way.
    void SetReorderPercent(std::int32_t percent) { _reorder_percent = percent; }

    std::int32_t ReceivedSyncs = 0;
    std::int32_t DroppedSyncs = 0;
    std::int32_t ReorderedSyncs = 0;
    std::int32_t DroppedUploads = 0;
    std::int32_t LostOperations = 0;
    std::int32_t ReorderedUploads = 0;
    // The state hash after each frame the client ran, by the frame count it reached.
    std::map<std::int32_t, std::uint64_t> FrameHashes;

    // The listener of the frame syncs, then the driver's frames.
    void OnSyncFrame(const S2C_SyncFrameCmd& s2c) {
        if (drop()) {
            ++DroppedSyncs;
            return;
        }
        if (!_held_sync && reorder()) {
            _held_sync = std::make_shared<S2C_SyncFrameCmd>(s2c);
            ++ReorderedSyncs;
            return;
        }
        receive(s2c);
        if (auto held = std::move(_held_sync)) receive(*held);
        RunFrames();
    }

    // The confirmed frames not run yet, at most 8.
    void RunFrames() {
        auto& record = *_context->GameRecord;
        for (std::int32_t i = 0; i < MaxFramesPerTick && record.FrameCount <= _status->ServerFrameId &&
                                 _context->Battle->Status == Battle::BattleStatus_Playing;
             ++i) {
            Battle::BattleExtension::TickDrive(*_context, _delta_time);
            FrameHashes[record.FrameCount] = _hasher.Hash(*_context);
        }
    }

    // What reaches the server of this tick's upload, in arrival order: none, this one, or this one
    // and an earlier one held back.
    std::vector<std::shared_ptr<C2S_SyncFrameCmd>> NextUploads(
        const std::vector<std::shared_ptr<Operation>>& operations = {}) {
        RunFrames();
        const bool playing = _context->Battle->Status == Battle::BattleStatus_Playing;
        auto c2s = std::make_shared<C2S_SyncFrameCmd>();
        c2s->RoomId = _room_id;
        c2s->ClientFrameId = _context->GameRecord->FrameCount - (playing ? 1 : 0);
        c2s->ReceiveServerFrameId = _status->ServerFrameId;
        _queue.insert(_queue.end(), operations.begin(), operations.end());
        if (playing) {
            for (auto& operation : _queue)
                c2s->OptList.Add(operation);
            _queue.clear();
        }
        std::vector<std::shared_ptr<C2S_SyncFrameCmd>> arriving;
        if (drop()) {
            ++DroppedUploads;
            LostOperations += static_cast<std::int32_t>(c2s->OptList.size());
        } else if (!_held_upload && reorder()) {
            _held_upload = c2s;
            ++ReorderedUploads;
        } else {
            arriving.push_back(c2s);
        }
        if (_held_upload && _held_upload != c2s) arriving.push_back(std::move(_held_upload));
        return arriving;
    }

    // The next upload alone (none when lost or held back).
    std::shared_ptr<C2S_SyncFrameCmd> NextSync(
        const std::vector<std::shared_ptr<Operation>>& operations = {}) {
        auto arriving = NextUploads(operations);
        return arriving.empty() ? nullptr : arriving.front();
    }

    // What a player would do now: buy the first hand card that is affordable, and merge two equal
    // units of a location type when there are any.
    std::vector<std::shared_ptr<Operation>> PlayerOperations() const {
        std::vector<std::shared_ptr<Operation>> operations;
        if (!_player || _context->Battle->Status != Battle::BattleStatus_Playing) return operations;
        const auto& hand = _player->CurrentCardList;
        for (std::size_t slot = 0; slot < hand.size(); ++slot) {
            const auto& current = hand[slot];
            if (!current || current->IsSellOut || !current->Card ||
                _player->Energy < Battle::BattleExtension::CalculateCardPrice(_player, current->Card))
                continue;
            auto use = std::make_shared<Operation>();
            use->Type = OperationType_UseCard;
            use->CardIndex = static_cast<std::int32_t>(slot);
            operations.push_back(use);
            break;
        }
        for (const auto type :
             {Battle::BattleFixedLocationType_Tower, Battle::BattleFixedLocationType_Producer}) {
            std::vector<Battle::BattleMergeGroup> groups;
            if (!Battle::BattleExtension::TryGetEnableMergeLocation(_player, type, *_context, groups))
                continue;
            if (groups.empty() || groups[0].LocationList.size() < 2) continue;
            auto merge = std::make_shared<Operation>();
            merge->Type = OperationType_Merge;
            merge->FixedLocationType = type;
            merge->FixedLocationId = groups[0].LocationList[0]->Id;
            merge->TargetFixedLocationId = groups[0].LocationList[1]->Id;
            operations.push_back(merge);
            break;
        }
        return operations;
    }

private:
    void receive(const S2C_SyncFrameCmd& s2c) {
        if (s2c.RoomId != _room_id) return;
        ++ReceivedSyncs;
        Battle::FrameSyncReceipt::FileNewerFrames(*_context->GameRecord, *_status, s2c);
    }
    bool drop() { return _drop_percent > 0 && _random.Next(0, 100) < _drop_percent; }
    bool reorder() { return _reorder_percent > 0 && _random.Next(0, 100) < _reorder_percent; }

    std::shared_ptr<Battle::BattleContext> _context;
    std::int32_t _room_id;
    std::int32_t _drop_percent;
    std::int32_t _reorder_percent = 0;
    platform::random::Random _random;
    platform::fix64::Fix64 _delta_time;
    std::shared_ptr<Battle::BattlePlayer> _player;
    std::shared_ptr<SyncFrameClientStatus> _status;
    std::vector<std::shared_ptr<Operation>> _queue;
    std::shared_ptr<S2C_SyncFrameCmd> _held_sync;
    std::shared_ptr<C2S_SyncFrameCmd> _held_upload;
    BattleHarness::BattleStateHasher _hasher;
};

}  // namespace tarvane_test_support
