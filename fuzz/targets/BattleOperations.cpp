/*
 * Plays a battle from fuzzed operations and checks that two independent computations of it reach
 * the same state hash. In a PVP run the operations go to the room through the host, and the
 * client's copy, fed by the frames the room sends back, is compared with the room frame by frame.
 * In a PVE run the battle is ticked locally, then replayed from its recorded operations and
 * reported to the lobby as finished. Both runs need a client already brought into the matching
 * state, and both read their steps through run_steps.
 */
#include <map>
#include <memory>
#include <string>

#include "battle/core/BattleExtensionOperation.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneConfig.h"
#include "fuzz/support/ClientBattleCopy.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzLog.h"
#include "fuzz/support/HostClient.h"
#include "fuzz/support/PlayerInvariants.h"
#include "fuzz/targets/BattleOperationsInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "progression/TreasureExtension.h"
#include "server/battle/BattleRoom.h"
#include "server/host/FakeBattleServer.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

namespace DIDadezazev::Fuzz {

namespace {

using DIDadezazev::Battle::BattleContext;
namespace BattleExtension = DIDadezazev::Battle::BattleExtension;

// Bounds the length of one input: a step runs 1 to 32 frames, so 64 steps come to at most 2048
// frames before the catch-up.
constexpr int kMaxSteps = 64;
// Frames after the last operation in which the client catches up with the room.
constexpr int kCatchUpFrames = 400;
// The client driver uploads about every third engine frame.
constexpr int kSyncEveryFrames = 3;
// Room and client are compared every this many frames (a difference, once there, stays) and at
// the end; hashing every frame would take most of the time.
constexpr std::int32_t kCompareEveryFrames = 8;

// One game serves every input of the process and is started on first use. Without it no input can
// be run, so a failed start ends the process.
FuzzGame& battle_game() {
    static FuzzGame& game = FuzzGame::ForProcess("battle_ops");
    if (!game.Started() && !game.Start()) std::abort();
    return game;
}

// Builds a pointer that owns nothing: it shares the ownership of an empty pointer and merely
// points at the tables. The game's configuration manager must therefore outlive every holder of
// the result.
std::shared_ptr<const IConfigSource> config_of(FuzzGame& game) {
    return std::shared_ptr<const IConfigSource>(std::shared_ptr<const IConfigSource>(),
                                                &game.Game().ConfigManager()->Tables());
}

// The room's state after each frame it ran, against the client's after the same frame.
class PvpRun {
public:
    // The client must already be in a room, since its room is dereferenced here. The server's own
    // room object is then looked up by id, and Ready reports whether it was found.
    PvpRun(FuzzGame& game, HostClient& client)
        : _game(game), _client(client), _copy(*client.Room(), config_of(game)) {
        _room = _game.InProcessHost()->BattleServer()->FindRoom(client.Room()->RoomId);
    }

    bool Ready() const { return _room != nullptr; }

    // The operation travels inside a sync message, as the client's uploads do. The loop includes
    // its upper bound, so Frames = 0 still runs one frame; with Frames = 5 the six frames send
    // further syncs at i = 2 and i = 5.
    void Step(const BattleStep& step) {
        auto sync = _copy.NextSync();
        sync->OptList.Add(step.Operation);
        _client.Send(sync);
        for (std::int32_t i = 0; i <= step.Frames; ++i)
            frame(i % kSyncEveryFrames == kSyncEveryFrames - 1);
    }

    // Syncs from the first frame on, so that the room keeps hearing from the client while no
    // operations are left. The final comparison is made only once both sides stand at the same
    // point; hashes of different frames would differ anyway.
    void CatchUp() {
        for (int i = 0; i < kCatchUpFrames && !caught_up(); ++i)
            frame(i % kSyncEveryFrames == 0);
        if (!caught_up()) return;
        Check(_hasher.Hash(_copy.Context()) == _hasher.Hash(*_room->BattleContext),
              "the client copy and the room agree", "at the end, frame " + std::to_string(room_frames()));
    }

private:
    std::int32_t room_frames() const { return _room->BattleContext->GameRecord->FrameCount; }
    // Equal frame counts are enough. So is both battles being over, whatever their counts, as
    // there is then no further play to wait for.
    bool caught_up() {
        const auto& client_record = *_copy.Context().GameRecord;
        return client_record.FrameCount == room_frames() ||
               (_room->BattleContext->Battle->Status != DIDadezazev::Battle::BattleStatus_Playing &&
                _copy.Context().Battle->Status != DIDadezazev::Battle::BattleStatus_Playing);
    }

    // The order matters: the sync goes out before the game runs its frame, and the room is hashed
    // before the received messages are delivered, so that the hash is already there when the
    // client copy reaches the same frame.
    void frame(bool sync) {
        if (sync) _client.Send(_copy.NextSync());
        _game.Frame(16);
        sample_room();
        deliver();
    }

    // Holds the room's lock while its battle is read and hashed. The key is the index of the last
    // frame run: a count of 17 means frame 16, which is a multiple of 8 and is sampled. An index
    // already present is not hashed again when the room has not advanced.
    void sample_room() {
        std::lock_guard lock(_room->BattleContextLock);
        const std::int32_t frame = room_frames() - 1;
        if (frame < 0 || frame % kCompareEveryFrames != 0 || _room_hashes.contains(frame)) return;
        _room_hashes[frame] = _hasher.Hash(*_room->BattleContext);
    }

    void deliver() {
        // _seen carries over between calls, so each received message is looked at once, in order
        // of arrival.
        for (; _seen < _client.Received().size(); ++_seen) {
            const auto& message = _client.Received()[_seen];
            // Comparing the descriptor's address identifies the exact class, which is what makes
            // the static_cast below valid.
            if (&message->GetDescriptor() != &Protocol::S2C_SyncFrameCmd::Descriptor()) continue;
            _copy.OnSyncFrame(
                static_cast<const Protocol::S2C_SyncFrameCmd&>(*message), [this](std::int32_t frame) {
                    // Runs for a frame the copy has reached. Frames the room was not sampled at
                    // have no hash and are passed over.
                    const auto found = _room_hashes.find(frame);
                    if (found == _room_hashes.end()) return;
                    Check(_hasher.Hash(_copy.Context()) == found->second,
                          "the client copy and the room agree", "after frame " + std::to_string(frame));
                });
        }
    }

    FuzzGame& _game;
    HostClient& _client;
    ClientBattleCopy _copy;
    std::shared_ptr<Server::BattleRoom> _room;
    BattleHarness::BattleStateHasher _hasher;
    // The room's state hash by frame index, kept because the client copy reaches a frame later
    // than the room.
    std::map<std::int32_t, std::uint64_t> _room_hashes;
    std::size_t _seen = 0;
};

// The player's own copy of a PVE battle, run as the client runs it; afterwards a replay of the
// recorded operations from the battle as handed out must reach the same state, and the exit the
// client reports is settled within the record's rules.
class PveRun {
public:
    // Leaves _live empty when the client has no PVE battle or record, which Ready then reports.
    // The battle and record are cloned because check_replay needs the client's originals as they
    // were handed out.
    PveRun(FuzzGame& game, HostClient& client) : _game(game), _client(client), _config(config_of(game)) {
        if (!client.PveBattle() || !client.PveRecord()) return;
        _live = std::make_shared<BattleContext>(_config, Progression::TreasureExtension::BattleDropOpener(),
                                                client.PveBattle()->Clone(), client.PveRecord()->Clone());
        _player = BattleExtension::FindPlayer(*_live->Battle, Common::BattleCamp_Camp_1);
        const auto game_config = _config->SingleConfig<TarvaneConfig>();
        // The tick length in seconds, in fixed point: 50 milliseconds would give 0.05. The replay
        // uses the same value, as another step length would lead to another state.
        _dt = platform::fix64::Fix64(game_config ? game_config->LogicFrameMillisecond : 0) /
              platform::fix64::Fix64(1000);
    }

    bool Ready() const { return _live != nullptr && _player != nullptr; }

    // The operation is put into the record before the ticks that follow, and that record is also
    // what the replay reads later. Ticking stops as soon as the battle ends, and later steps then
    // do nothing.
    void Step(const BattleStep& step) {
        if (!playing()) return;
        BattleExtension::AddOperation(*_live->GameRecord, _player, step.Operation);
        for (std::int32_t i = 0; i <= step.Frames && playing(); ++i)
            BattleExtension::TickDrive(*_live, _dt);
    }

    // The replay is compared first, because exit puts the live battle and record themselves into
    // its message, not clones.
    void Finish() {
        check_replay();
        exit();
    }

private:
    bool playing() const { return _live->Battle->Status == DIDadezazev::Battle::BattleStatus_Playing; }

    void check_replay() {
        auto record = _client.PveRecord()->Clone();
        // Swaps the operations of the handed-out record for those of the live one, cloned group by
        // group so that the replay shares none of them with the live battle.
        record->FrameCmdGroupDict.Clear();
        for (const auto& [frame, group] : _live->GameRecord->FrameCmdGroupDict)
            record->FrameCmdGroupDict.Set(frame, group->Clone());
        BattleContext replay(_config, Progression::TreasureExtension::BattleDropOpener(),
                             _client.PveBattle()->Clone(), record);
        const std::int32_t frames = _live->GameRecord->FrameCount;
        // Stops at the live frame count or when the replayed battle ends. A replay that ends too
        // early is then caught by the frame count in the check below, before any hash is compared.
        while (replay.GameRecord->FrameCount < frames &&
               replay.Battle->Status == DIDadezazev::Battle::BattleStatus_Playing)
            BattleExtension::TickDrive(replay, _dt);
        BattleHarness::BattleStateHasher hasher;
        Check(replay.GameRecord->FrameCount == frames && hasher.Hash(replay) == hasher.Hash(*_live),
              "a PVE battle replays from its record", "after frame " + std::to_string(frames));
    }

    void exit() {
        auto c2s = std::make_shared<Protocol::C2S_ExitPVE>();
        const auto status = _live->Battle->Status;
        // Reports the result from the player's side, camp 1: a battle still running counts as
        // aborted, and any other end than a camp 1 win as lost.
        c2s->BattleStatus = status == DIDadezazev::Battle::BattleStatus_Camp_1_Win ? Protocol::Win
                            : status == DIDadezazev::Battle::BattleStatus_Playing  ? Protocol::Abort
                                                                                   : Protocol::Lose;
        c2s->Battle = _live->Battle;
        c2s->GameRecord = _live->GameRecord;
        // Counted before sending, so that an earlier reply is not taken for the answer to this
        // exit.
        const std::size_t before = _client.Count<Protocol::S2C_ExitPVE>();
        _client.Send(c2s);
        // The wait is bounded and its outcome is not used: the player's record is checked whether
        // or not a reply came.
        _game.FramesUntil([&] { return _client.Count<Protocol::S2C_ExitPVE>() > before; }, 20);
        const auto lobby = _game.InProcessHost()->LobbyServer();
        if (lobby->LocalClient && lobby->LocalClient->Data()->PlayerData)
            CheckPlayerRecord(*lobby->LocalClient->Data()->PlayerData, *_config);
    }

    FuzzGame& _game;
    HostClient& _client;
    std::shared_ptr<const IConfigSource> _config;
    std::shared_ptr<BattleContext> _live;
    BattleContext::PlayerPtr _player;
    platform::fix64::Fix64 _dt;
};

// Works for both runs, which need only offer Step. It ends when the input is used up or after
// kMaxSteps, whichever comes first.
template <class Run>
void run_steps(Run& run, FuzzInput& input) {
    for (int i = 0; i < kMaxSteps && !input.Empty(); ++i)
        run.Step(BattleStep::Read(input));
}

}  // namespace

// The first byte chooses a PVP room against a robot or a PVE battle; the rest are the player's
// operations (see BattleStep), debug off.
void RunBattleOperations(const std::uint8_t* data, std::size_t size) {
    FuzzLog log;
    FuzzGame& game = battle_game();
    FuzzInput input(data, size);
    // Only the lowest bit counts: 0x02 chooses PVP and 0x03 chooses PVE.
    const bool pvp = (input.Byte() & 1) == 0;
    HostClient client(game);
    const auto state = pvp ? HostClient::State::PlayingPvp : HostClient::State::InPve;
    // Every input plays under the same device id. The runs below rely on the battle this brings
    // the client into, so a failed start ends the input here.
    if (!Check(client.Begin(state, "fuzz-battle-device-0001"), "the battle starts", pvp ? "PVP" : "PVE"))
        return;
    if (pvp) {
        PvpRun run(game, client);
        if (!Check(run.Ready(), "the room exists")) return;
        run_steps(run, input);
        run.CatchUp();
    } else {
        PveRun run(game, client);
        if (!Check(run.Ready(), "the PVE battle has its player")) return;
        run_steps(run, input);
        run.Finish();
    }
    // The run objects, which hold the room or the battle, are gone by now, as their blocks have
    // closed.
    game.DetachHost();
}

}  // namespace DIDadezazev::Fuzz
