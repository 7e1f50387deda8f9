/*
 * Plays an input as a chain of client requests against the in-process host and checks the player's
 * data after each one. RunHostSession brings a Session to its starting state, then Session::Run
 * reads steps; a step decodes a body, fills in live ids, sends it, runs frames and compares the
 * player's row with a copy taken beforehand. The Ledger holds what the host handed out and what
 * was settled, so new replies have to be scanned before the two are compared. The game is shared
 * by the inputs of one process, while the session and its ledger last for one input.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "framework/config/ConfigManager.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzLog.h"
#include "fuzz/support/HostClient.h"
#include "fuzz/support/HostRequests.h"
#include "fuzz/support/PlayerInvariants.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/HostSessionInput.h"
#include "platform/proto/MessageParser.h"
#include "platform/proto/Registry.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/ServerProtocol.msg.h"
#include "server/battle/BattleRoom.h"
#include "server/host/FakeBattleServer.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"

namespace DIDadezazev::Fuzz {

namespace {

// Bounds the time one input can take; bytes left after the 64th step are not read.
constexpr int kMaxSteps = 64;

constexpr std::int32_t kMaxRoomId = 64;

// The game is started on the first call and reused by later inputs. A failed start aborts the
// process, since no input could be judged without a running game.
FuzzGame& host_game() {
    static FuzzGame& game = FuzzGame::ForProcess("host");
    if (!game.Started() && !game.Start()) std::abort();
    return game;
}

// What a session has handed out and settled so far.
struct Ledger {
    std::string PlayerId;
    // Sets, so a battle reported by two replies counts once and does not raise the number of
    // results allowed.
    std::set<std::int32_t> Rooms;
    std::set<std::uint64_t> PveBattles;
    std::int32_t PvpSettled = 0;
    std::int32_t PveSettled = 0;
    // Wins and losses the record already had. They are subtracted later, so battles from before
    // this session are not held against it.
    std::int32_t PvpResultsAtStart = 0;
};

// Begin has to succeed before Run, because Run takes the ledger's player and its baseline from the
// row that is live at that moment.
class Session {
public:
    explicit Session(FuzzGame& game) : _game(game), _client(game) {}

    bool Begin(HostClient::State state) { return _client.Begin(state, "fuzz-host-device-0001"); }
    void Run(FuzzInput& input);

private:
    Server::FakeLobbyServer& lobby() { return *_game.InProcessHost()->LobbyServer(); }
    std::shared_ptr<ClientData> data() { return lobby().LocalClient ? lobby().LocalClient->Data() : nullptr; }
    const IConfigSource& config() { return _game.Game().ConfigManager()->Tables(); }

    ProtocolPtr decode(const platform::proto::MessageDescriptor& type, std::span<const std::uint8_t> body);
    void fill_in(platform::proto::Message& message, bool real_battle);
    bool rooms_quiet();
    void step(const HostStep& step);
    void note_handed_out();
    void check_after_step(const std::shared_ptr<ClientData>& before);
    static std::int32_t pvp_results(const ClientData& data);
    std::size_t last_login() const;

    FuzzGame& _game;
    HostClient _client;
    Ledger _ledger;
    // Index of the first received message not yet entered in the ledger.
    std::size_t _seen = 0;
    // A copy of the row at the last table round-trip check; null until the first one.
    std::shared_ptr<ClientData> _checked_row;
};

ProtocolPtr Session::decode(const platform::proto::MessageDescriptor& type,
                            std::span<const std::uint8_t> body) {
    ProtocolPtr message;
    // A body that does not parse still becomes a request, a default message of the chosen class,
    // so the step is sent anyway.
    if (!type.Parser().TryParseFrom(body, message)) message = type.CreateMessage();
    return message;
}

// Gives a request what the fuzzer can hardly make up: the live room, the battle the player was
// handed, the player's own id.
void Session::fill_in(platform::proto::Message& message, bool real_battle) {
    if (!real_battle) return;
    const auto& type = message.GetDescriptor();
    const auto room = _client.Room();
    const auto own = data();
    // Descriptors are compared by address, which relies on one descriptor object per class. Here
    // the live room replaces the id even when the body gave one; the other branches fill in just
    // what is missing.
    if (&type == &Protocol::C2S_SyncFrameCmd::Descriptor()) {
        if (room) static_cast<Protocol::C2S_SyncFrameCmd&>(message).RoomId = room->RoomId;
    } else if (&type == &Protocol::C2S_ExitPVE::Descriptor()) {
        auto& exit = static_cast<Protocol::C2S_ExitPVE&>(message);
        // Cloned, so the request does not share the battle object the client holds.
        if (!exit.Battle && _client.PveBattle()) exit.Battle = _client.PveBattle()->Clone();
        if (!exit.GameRecord && _client.PveRecord()) exit.GameRecord = _client.PveRecord()->Clone();
    } else if (&type == &Protocol::B2L_OnBattleResult::Descriptor()) {
        auto& result = static_cast<Protocol::B2L_OnBattleResult&>(message);
        if (result.PlayerList.empty() && own) {
            auto entry = std::make_shared<DIDadezazev::Battle::BattlePlayerInfoData>();
            entry->PlayerId = own->Id;
            // Taking the winner's camp makes the forged result a win for this player.
            entry->BattleCamp = result.WinnerCamp;
            result.PlayerList.Add(entry);
        }
    } else if (&type == &Protocol::L2B_CreateBattle::Descriptor()) {
        auto& create = static_cast<Protocol::L2B_CreateBattle&>(message);
        if (!create.Battle && _client.PveBattle()) create.Battle = _client.PveBattle()->Clone();
        if (!create.GameRecord && _client.PveRecord()) create.GameRecord = _client.PveRecord()->Clone();
        if (create.ClientList.empty() && own) create.ClientList.Add(own->Clone());
    }
}

// No room is finishing: a result that reaches the lobby in the next frame can only come from the
// client.
bool Session::rooms_quiet() {
    Server::FakeBattleServer* battle_server = _game.InProcessHost()->BattleServer();
    for (std::int32_t id = 1; id <= kMaxRoomId; ++id) {
        const auto room = battle_server->FindRoom(id);
        if (!room) continue;
        // A room that is destroyed, uploading or past playing may settle by itself in the next
        // frame, which would look like an effect of the message. Ids without a room are skipped,
        // so no rooms at all counts as quiet.
        if (room->Destroyed || room->UploadStatus != Protocol::BattleResultUploadStatus_None ||
            room->BattleContext->Battle->Status != DIDadezazev::Battle::BattleStatus_Playing)
            return false;
    }
    return true;
}

// Where the newest login reply is in the received list: the account of the player it logged in
// starts there.
std::size_t Session::last_login() const {
    const auto& received = _client.Received();
    // The test comes before the decrement, so index 0 is visited and the unsigned counter stops
    // there: three messages are looked at as 2, 1, 0.
    for (std::size_t i = received.size(); i-- > 0;)
        if (&received[i]->GetDescriptor() == &Protocol::S2C_Login::Descriptor()) return i;
    return 0;
}

// Counts finished PVP battles as wins plus losses; a record without battle data counts as 0.
std::int32_t Session::pvp_results(const ClientData& data) {
    const auto& battle = data.PlayerData ? data.PlayerData->BattleData : nullptr;
    return battle ? battle->PvpWinnerTimes + battle->PvpLoserTimes : 0;
}

// Goes on from _seen, so a reply is entered once however often this runs. Failed enter replies
// hand out nothing and are passed over.
void Session::note_handed_out() {
    for (; _seen < _client.Received().size(); ++_seen) {
        const auto& message = _client.Received()[_seen];
        const auto& type = message->GetDescriptor();
        if (&type == &Protocol::S2C_EnterBattle::Descriptor()) {
            const auto& enter = static_cast<const Protocol::S2C_EnterBattle&>(*message);
            if (enter.Result == Common::Result_Success) _ledger.Rooms.insert(enter.RoomId);
        } else if (&type == &Protocol::S2C_EnterPVE::Descriptor()) {
            const auto& enter = static_cast<const Protocol::S2C_EnterPVE&>(*message);
            if (enter.Result == Common::Result_Success && enter.GameRecord)
                _ledger.PveBattles.insert(enter.GameRecord->RecordId);
        } else if (&type == &Protocol::S2C_Login::Descriptor()) {
            const auto& login = static_cast<const Protocol::S2C_Login&>(*message);
            // A login can carry a PVE battle that is still open; it must be known here, or
            // settling it later would exceed the ledger.
            if (login.GameRecord) _ledger.PveBattles.insert(login.GameRecord->RecordId);
        }
    }
}

void Session::check_after_step(const std::shared_ptr<ClientData>& before) {
    const auto now = data();
    if (!now || !now->PlayerData) return;
    // A login as someone else starts another player's account of battles.
    if (now->Id != _ledger.PlayerId) {
        _ledger = Ledger();
        _ledger.PlayerId = now->Id;
        _ledger.PvpResultsAtStart = pvp_results(*now);
        // Goes back to the login reply, so a battle it carries, and those in replies after it,
        // belong to the new player's ledger.
        _seen = last_login();
        note_handed_out();
        return;
    }
    // Has to precede the counts below: a battle entered and settled within one step would
    // otherwise be a result without a battle.
    note_handed_out();
    CheckPlayerRecord(*now->PlayerData, config());
    // The table is written only when a row changed; an unchanged table round-trips as before.
    if (!_checked_row || !_checked_row->Equals(*now)) {
        CheckTableRoundTrip(_game.PlayerTable());
        _checked_row = now->Clone();
    }
    // A settled PVE battle moves the player's wave level or level play count.
    const auto pve_of = [](const ClientData& d) {
        const auto& battle = d.PlayerData ? d.PlayerData->BattleData : nullptr;
        return battle ? battle->PveData : nullptr;
    };
    const auto pve_before = before ? pve_of(*before) : nullptr;
    const auto pve_now = pve_of(*now);
    // Counts at most one PVE result per step, even if both values moved. A drop in the play count
    // is not a result.
    if (pve_before && pve_now &&
        (pve_now->WaveLevel != pve_before->WaveLevel ||
         pve_now->CurrentLevelPlayTimes > pve_before->CurrentLevelPlayTimes))
        ++_ledger.PveSettled;
    // Worked out anew from the totals rather than added up: 10 results at the start and 12 now
    // give 2, which needs at least two rooms in the ledger.
    _ledger.PvpSettled = pvp_results(*now) - _ledger.PvpResultsAtStart;
    Check(_ledger.PvpSettled <= static_cast<std::int32_t>(_ledger.Rooms.size()),
          "a battle is settled at most once",
          std::to_string(_ledger.PvpSettled) + " PVP results for " + std::to_string(_ledger.Rooms.size()) +
              " rooms");
    Check(_ledger.PveSettled <= static_cast<std::int32_t>(_ledger.PveBattles.size()),
          "a battle is settled at most once",
          std::to_string(_ledger.PveSettled) + " PVE results for " +
              std::to_string(_ledger.PveBattles.size()) + " battles");
}

void Session::step(const HostStep& step) {
    const auto& classes = HostRequestClasses();
    // The modulo lets any byte name a class: with 40 classes, byte 85 picks number 5.
    const auto& type = *classes[step.Request % classes.size()];
    ProtocolPtr message = decode(type, step.Body);
    fill_in(*message, step.RealBattle);
    const bool server_message = IsServerToServer(type);
    const auto own = data();
    // A deep copy, because the host may change the live row in place while the frames run.
    const auto before = own ? own->Clone() : nullptr;
    // Matching and the steps towards a room change the record by themselves from frame to frame.
    const auto settled_state = [](Common::PlayerState state) {
        return state == Common::PlayerState_Lobby || state == Common::PlayerState_InPVE ||
               state == Common::PlayerState_Playing;
    };
    // Decided before the send, as the message itself could alter the state or the rooms. Outside
    // these conditions a changed row would prove nothing about the message.
    const bool watch =
        server_message && own && own->PlayerData && settled_state(own->PlayerData->State) && rooms_quiet();
    _client.Send(message, !step.KeepToken);
    // One frame is run by itself so that the comparison sees the row right after the message
    // arrives, before the remaining frames can change it for other reasons.
    _client.Frames(1, step.FrameMs);
    if (watch) {
        const auto after = data();
        Check(after && after->Equals(*before), "a server-to-server message from a client changes nothing",
              type.Name());
    }
    // Comes on top of the frame above. Flags 0xC3 give three frames of 1000 ms here, so the step
    // spans four seconds; a count of 0 leaves just the first frame.
    _client.Frames(step.Frames, step.FrameMs);
    check_after_step(before);
}

void Session::Run(FuzzInput& input) {
    // Sets the baseline before any step, so reaching the starting state does not count as a change
    // of player.
    if (const auto own = data()) {
        _ledger.PlayerId = own->Id;
        _ledger.PvpResultsAtStart = pvp_results(*own);
    }
    // Enters the battles handed out on the way to the starting state, since the steps may settle
    // them.
    note_handed_out();
    for (int i = 0; i < kMaxSteps && !input.Empty(); ++i)
        step(HostStep::Read(input));
}

}  // namespace

// A logged-in player, from one of the starting states, puts a sequence of decoded requests to
// the in-process host (debug off); the player's record keeps its invariants after every step.
void RunHostSession(const std::uint8_t* data, std::size_t size) {
    FuzzLog log;
    FuzzGame& game = host_game();
    FuzzInput input(data, size);
    const auto state =
        static_cast<HostClient::State>(input.Choose(static_cast<std::size_t>(HostClient::State::Count)));
    Session session(game);
    if (!Check(session.Begin(state), "the session reaches its starting state",
               std::to_string(static_cast<int>(state))))
        return;
    session.Run(input);
    game.DetachHost();
}

}  // namespace DIDadezazev::Fuzz
