/*
 * Drives one player's session against the in-process host by sending requests and running frames
 * until the replies arrive. Replies come back through listeners on the S2C_ classes; on_received
 * stores them and picks out the token and the PVE battle that later requests need. Begin chains
 * the steps: login brings the tutorial battle, exit_tutorial settles it, and only then come
 * matching or a new PVE battle. Each request step counts the replies of its class before sending
 * and waits for the count to rise, so an older reply is not taken for the new one.
 */
#include "fuzz/support/HostClient.h"

#include "framework/storage/FakeServerDataBaseStorage.h"
#include "fuzz/support/MessageClasses.h"
#include "net/ProtocolManager.h"
#include "server/host/TarvaneFakeProtocolServer.h"

namespace DIDadezazev::Fuzz {

namespace {
bool is_reply_class(const platform::proto::MessageDescriptor& type) {
    return type.Name().rfind("S2C_", 0) == 0;
}
}  // namespace

// The listeners sit on the dispatcher, not on the host, so one registration serves every Begin.
// They hold this object's address, and the destructor needs the dispatcher to remove them: the
// game must stay started for as long as the client lives.
HostClient::HostClient(FuzzGame& game) : _game(game) {
    ProtocolManager& dispatcher = _game.Dispatcher();
    for (const auto* type : MessageClasses()) {
        if (!is_reply_class(*type)) continue;
        const auto id = dispatcher.RegisterProtocolListener(
            type, [this](const ProtocolPtr& message) { on_received(message); });
        _listeners.emplace_back(type, id);
    }
}

HostClient::~HostClient() {
    ProtocolManager& dispatcher = _game.Dispatcher();
    for (const auto& [type, id] : _listeners)
        dispatcher.DeregisterProtocolListener(type, id);
    dispatcher.InsertToken.clear();
}

void HostClient::on_received(const ProtocolPtr& message) {
    _received.push_back(message);
    const auto& type = message->GetDescriptor();
    if (&type == &Protocol::S2C_Login::Descriptor()) {
        const auto& login = static_cast<const Protocol::S2C_Login&>(*message);
        if (login.Result == Common::Result_Success && !login.Token.empty()) _token = login.Token;
        // Battle and record are replaced only as a pair, since exit_tutorial sends both back and
        // they must belong to the same battle.
        if (login.Battle && login.GameRecord) {
            _pve_battle = login.Battle;
            _pve_record = login.GameRecord;
        }
    } else if (&type == &Protocol::S2C_EnterPVE::Descriptor()) {
        const auto& enter = static_cast<const Protocol::S2C_EnterPVE&>(*message);
        if (enter.Result == Common::Result_Success && enter.Battle && enter.GameRecord) {
            _pve_battle = enter.Battle;
            _pve_record = enter.GameRecord;
        }
    }
}

void HostClient::Send(const ProtocolPtr& message, bool insert_token) {
    ProtocolManager& dispatcher = _game.Dispatcher();
    dispatcher.TokenPropertyName = "Token";
    dispatcher.InsertToken = insert_token ? _token : std::string();
    // Noted before dispatching, so the entry exists even if a reply arrives during the call. A
    // message sent three 16 ms frames after Begin gets AtMs 48.
    _sent.push_back({message, _game.ClockMs - _begin_clock});
    dispatcher.Send(message);
}

bool HostClient::Begin(State state, const std::string& uuid,
                       const std::function<void(TarvaneFakeProtocolServer&)>& on_attached) {
    // Everything from the last session goes before the new host is attached: wait_for_room accepts
    // any stored S2C_EnterBattle, so an old one would end its wait at once.
    _received.clear();
    _sent.clear();
    _begin_clock = _game.ClockMs;
    _token.clear();
    _pve_battle = nullptr;
    _pve_record = nullptr;
    if (_game.AttachHost() == nullptr) return false;
    _game.InProcessHost()->AllowDebug = false;
    if (on_attached) on_attached(*_game.InProcessHost());
    // Cleared after on_attached, so player records that the callback adds to this table do not
    // survive to the login.
    _game.PlayerTable().ClientInfoDict().Clear();
    _game.PlayerTable().SetNewestPlayerID(0);
    if (!login(uuid)) return false;
    switch (state) {
        case State::NewPlayer:
        case State::Count:
            return true;
        case State::Lobby:
            return exit_tutorial();
        case State::Matching:
            return exit_tutorial() && start_matching();
        case State::PlayingPvp:
            return exit_tutorial() && start_matching() && wait_for_room();
        case State::InPve:
            return exit_tutorial() && enter_pve();
    }
    return false;
}

bool HostClient::login(const std::string& uuid) {
    auto c2s = std::make_shared<Protocol::C2S_Login>();
    c2s->Uuid = uuid;
    const std::size_t before = Count<Protocol::S2C_Login>();
    Send(c2s, false);
    return _game.FramesUntil([&] { return Count<Protocol::S2C_Login>() > before; }, 20) && !_token.empty();
}

// Reports the tutorial battle as won, using clones so that the message shares no objects with the
// kept pair. The pair is not cleared afterwards: in the lobby PveBattle() still answers the
// tutorial battle.
bool HostClient::exit_tutorial() {
    if (!_pve_battle || !_pve_record) return false;
    auto c2s = std::make_shared<Protocol::C2S_ExitPVE>();
    c2s->BattleStatus = Protocol::Win;
    c2s->Battle = _pve_battle->Clone();
    c2s->GameRecord = _pve_record->Clone();
    const std::size_t before = Count<Protocol::S2C_ExitPVE>();
    Send(c2s);
    if (!_game.FramesUntil([&] { return Count<Protocol::S2C_ExitPVE>() > before; }, 20)) return false;
    return Last<Protocol::S2C_ExitPVE>()->Result == Common::Result_Success;
}

bool HostClient::start_matching() {
    auto c2s = std::make_shared<Protocol::C2S_MatchOperation>();
    c2s->Type = Protocol::MatchOperationType_Start;
    const std::size_t before = Count<Protocol::S2C_MatchOperation>();
    Send(c2s);
    if (!_game.FramesUntil([&] { return Count<Protocol::S2C_MatchOperation>() > before; }, 20)) return false;
    return Last<Protocol::S2C_MatchOperation>()->Result == Common::Result_Success;
}

bool HostClient::wait_for_room() {
    // At the default 16 ms a frame, this allows 1600 ms of scripted time for the room, against 320
    // ms for the direct replies.
    if (!_game.FramesUntil([&] { return Room() != nullptr; }, 100)) return false;
    return Room()->Result == Common::Result_Success;
}

bool HostClient::enter_pve() {
    const std::size_t before = Count<Protocol::S2C_EnterPVE>();
    Send(std::make_shared<Protocol::C2S_EnterPVE>());
    if (!_game.FramesUntil([&] { return Count<Protocol::S2C_EnterPVE>() > before; }, 20)) return false;
    return Last<Protocol::S2C_EnterPVE>()->Result == Common::Result_Success;
}

}  // namespace DIDadezazev::Fuzz
