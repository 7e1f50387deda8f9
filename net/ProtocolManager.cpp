/*
 * Turns messages into id-prefixed frames and back, and ties requests to their replies. Outgoing
 * messages go through try_prepare_frame, which ends either in the in-process server or in a frame
 * for the main module's WebSocket or UDP transport. Incoming frames are parsed on the thread that
 * brings them and then only queued; on_tick runs the listeners and waiters through the dispatch
 * table. The id tables have no lock and serve both directions, so the map has to be loaded before
 * network traffic starts.
 */
#include "net/ProtocolManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/Logger.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "net/FakeProtocolServer.h"
#include "net/PreventStripMessage.h"
#include "platform/engine/assets/Assets.h"
#include "platform/proto/Descriptor.h"
#include "platform/proto/MessageParser.h"
#include "platform/proto/Registry.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::proto::Message;
using platform::proto::Registry;
using platform::text::Format;

namespace {
constexpr const char* kProtocolNamespace = "DIDadezazev.Protocol";
// The server error notice is a Common class; the id table may name it too.
constexpr const char* kCommonNamespace = "DIDadezazev.Common";
constexpr std::size_t kPrintLimit = 1024;

// Null without a framework; callers also test the result, so requests work without a UI and simply
// raise no block.
UIManager* ui_manager(const Framework* framework) {
    return framework ? framework->UIManager() : nullptr;
}

// Decimal values, so a lone byte 7 gives "[7]" and an empty buffer "[]".
std::string bytes_text(std::span<const std::uint8_t> bytes) {
    std::string text = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text += (i ? "," : "") + std::to_string(bytes[i]);
    return text + "]";
}
}  // namespace

DIDadezazev::Framework* ProtocolManager::Framework() const {
    return main_module() ? main_module()->Framework() : nullptr;
}

Routine ProtocolManager::on_init(ParamList) {
    DIDadezazev::Framework* framework = Framework();
    if (framework != nullptr) ProtocolWaitTime = framework->Context().ProtocolWaitTime;
    const std::string path = framework ? framework->Context().ProtocolMapConfigPath : std::string();
    std::shared_ptr<platform::engine::TextAsset> asset;
    if (framework != nullptr && framework->ResourcesManager() != nullptr && !path.empty())
        asset = framework->ResourcesManager()->LoadResource<platform::engine::TextAsset>(path);
    // A failed load is logged and start-up goes on. Until a map is loaded, TryFrame refuses every
    // message and OnReceivedBuffers every frame, while an in-process server still gets its
    // messages because it takes them unframed.
    if (asset == nullptr || !LoadProtocolMap(asset->Text()))
        Logger::Error(Format("ProtocolManager on_init: protocol [{0}] load failed", path));
    parse_prevent_strip_message();
    co_return;
}

void ProtocolManager::parse_prevent_strip_message() const {
    if (!PreventStripMessage::TryParse({})) Logger::Log("PreventStripMessage parse failed");
}

bool ProtocolManager::LoadProtocolMap(std::string_view json) {
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below refuses just like an array or a number.
    const auto table = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!table.is_object()) return false;
    for (const auto& [name, value] : table.items()) {
        // An id has to fit the two bytes of a frame, so values such as -1, "7" or 70000 are passed
        // over. Skipped entries do not make the load fail.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xFFFF) continue;
        const auto id = static_cast<std::uint16_t>(value.get<std::uint64_t>());
        ProtocolType type = Registry::FindClass(kProtocolNamespace, name);
        if (type == nullptr && name == "S2C_ServerError") type = Registry::FindClass(kCommonNamespace, name);
        if (type == nullptr) continue;
        // Later entries win: if A and B both have id 5, a received 5 parses as B, though both
        // classes are sent as 5. Nothing is cleared first, so a second load adds to the earlier
        // one.
        _id_to_type_dict[id] = type;
        _type_to_id_dict[type] = id;
    }
    return true;
}

ProtocolType ProtocolManager::FindProtocolType(std::uint16_t id) const {
    auto found = _id_to_type_dict.find(id);
    return found == _id_to_type_dict.end() ? nullptr : found->second;
}

bool ProtocolManager::TryGetProtocolID(ProtocolType type, std::uint16_t& id) const {
    auto found = _type_to_id_dict.find(type);
    if (found == _type_to_id_dict.end()) return false;
    id = found->second;
    return true;
}

bool ProtocolManager::TryFrame(const Message& protocol, std::vector<std::uint8_t>& frame) const {
    std::uint16_t id = 0;
    // Returns before frame is touched, so on failure the caller's buffer keeps its old content.
    if (!TryGetProtocolID(&protocol.GetDescriptor(), id)) return false;
    const std::string body = protocol.SerializeToString();
    frame.clear();
    frame.reserve(ProtocolIDSize + body.size());
    // Low byte first: id 258 (0x0102) is written as 2, 1, and OnReceivedBuffers reads it back as 2
    // | (1 << 8).
    frame.push_back(static_cast<std::uint8_t>(id & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(id >> 8));
    frame.insert(frame.end(), body.begin(), body.end());
    return true;
}

// Writes into the caller's own message, so the token stays in that object after the send. With
// either the name or the token empty, the message is left as it is.
void ProtocolManager::insert_token(Message& protocol) const {
    if (TokenPropertyName.empty() || InsertToken.empty()) return;
    Registry::TrySetStringProperty(protocol, TokenPropertyName, InsertToken);
}

bool ProtocolManager::is_log_excepted(ProtocolType type) const {
    return IsLogExcept && LogExceptProtocolType.contains(type->Name());
}

// The message object itself is handed over, neither serialized nor given an id.
bool ProtocolManager::loopback_takes(const ProtocolPtr& protocol) {
    if (!IsLoopbackActive()) return false;
    _fake_protocol_server->OnReceivedProtocol(protocol);
    return true;
}

// What both transports do first: the session token goes in; an attached in-process server takes
// the message; else it is framed. True when a frame is left to send.
bool ProtocolManager::try_prepare_frame(const ProtocolPtr& protocol, bool log,
                                        std::vector<std::uint8_t>& frame) {
    if (protocol == nullptr) return false;
    insert_token(*protocol);
    if (log && !is_log_excepted(&protocol->GetDescriptor()))
        Logger::Log(Format("ProtocolManager.Send: {0} {1}", protocol->GetDescriptor().Name(),
                           print_protocol(*protocol)));
    // Comes before framing, so classes missing from the id table still reach an in-process server.
    // False here means there is nothing left to send, not that something failed.
    if (loopback_takes(protocol)) return false;
    if (TryFrame(*protocol, frame)) return true;
    Logger::Error(
        Format("ProtocolManager.Send error, not found protocol: {0}", protocol->GetDescriptor().Name()));
    return false;
}

void ProtocolManager::Send(const ProtocolPtr& protocol, std::shared_ptr<WebSocketConnection> connection) {
    std::vector<std::uint8_t> frame;
    if (!try_prepare_frame(protocol, true, frame)) return;
    // While detached there is no transport, and the frame is dropped without a log line. The empty
    // callback ignores the outcome of the send.
    if (IProtocolTransport* net = main_module())
        net->SendWebSocketBuffers(
            std::move(frame), [](bool) {}, std::move(connection));
}

// Files a waiter under the reply type and then sends. Send reports nothing back, so a request that
// is null, has no id or finds no transport keeps its waiter and ends in on_failed after
// ProtocolWaitTime. There is one waiter per reply type: a second request for the same type takes
// the place of the first, whose own callbacks then stay silent.
void ProtocolManager::send_waiting(ProtocolType reply_type, const ProtocolPtr& protocol,
                                   ProtocolCallback on_success, std::function<void()> on_failed,
                                   std::shared_ptr<WebSocketConnection> connection, bool use_net_block) {
    DIDadezazev::Framework* framework = Framework();
    if (use_net_block)
        if (UIManager* ui = ui_manager(framework)) ui->AddCommonNetBlock();
    // Balances the AddCommonNetBlock above. The UI manager is looked up again because the waiter
    // may end much later; the captured framework pointer has to stay valid until then.
    auto lower_block = [use_net_block, framework] {
        if (!use_net_block) return;
        if (UIManager* ui = ui_manager(framework)) ui->SubCommonNetBlock();
    };
    auto wait_data = std::make_shared<ProtocolWaitData>();
    // The block is lowered before the caller's callback, so it is given back even if that callback
    // throws.
    wait_data->OnSuccess = [lower_block, on_success = std::move(on_success)](const ProtocolPtr& reply) {
        lower_block();
        if (on_success) on_success(reply);
    };
    wait_data->OnFailed = [lower_block, on_failed = std::move(on_failed)] {
        lower_block();
        if (on_failed) on_failed();
    };
    // A replaced request's callbacks never run, so its share of the waiting block is given back here.
    wait_data->OnReplaced = lower_block;
    // Stored before the message leaves, so the waiter is in place however soon the reply is
    // queued.
    _dispatch.AddWaiter(reply_type, std::move(wait_data));
    Send(protocol, std::move(connection));
}

void ProtocolManager::SendByUDP(const ProtocolPtr& protocol, std::shared_ptr<UDPClientThread> udp_client) {
    // The UDP client logs its own line per datagram, so no send line here.
    std::vector<std::uint8_t> frame;
    if (!try_prepare_frame(protocol, false, frame)) return;
    // The flag that quiets the excepted message types also decides here whether the transport logs
    // the datagram.
    if (IProtocolTransport* net = main_module())
        net->SendUDPBuffers(frame, std::move(udp_client), !IsLogExcept);
}

bool ProtocolManager::OnReceivedBuffers(std::span<const std::uint8_t> buffers) {
    if (buffers.size() < static_cast<std::size_t>(ProtocolIDSize)) {
        Logger::Error(Format("OnReceivedBuffers Error, buffers: {0}", bytes_text(buffers)));
        return false;
    }
    const auto id = static_cast<std::uint16_t>(buffers[0] | (buffers[1] << 8));
    ProtocolType type = FindProtocolType(id);
    if (type == nullptr) {
        Logger::Error(Format("ProtocolManager.OnReceivedBuffers error, not found protocol: {0}", id));
        return false;
    }
    ProtocolPtr protocol;
    std::string error;
    // A frame of exactly two bytes is valid and parses an empty body, as a message with no fields
    // set may serialize to nothing.
    if (!type->Parser().TryParseFrom(buffers.subspan(ProtocolIDSize), protocol, &error))
        throw std::runtime_error(
            Format("ProtocolManager.OnReceivedBuffers error, {0} does not parse: {1}", type->Name(), error));
    OnReceivedProtocol(std::move(protocol));
    return true;
}

void ProtocolManager::OnReceivedProtocol(ProtocolPtr protocol) {
    // Null must not enter the queue, since the dispatch dereferences each entry without a test.
    if (protocol != nullptr) _dispatch.Enqueue(std::move(protocol));
}

void ProtocolManager::on_tick(float dt) {
    // Uses the default drain, so a message queued by a listener during this pass waits for the
    // next one. The filter returns true for types that should be warned about.
    _dispatch.Dispatch(dt, ProtocolWaitTime, [this](ProtocolType type) { return !is_log_excepted(type); });
}

bool ProtocolManager::IsLoopbackActive() const {
    // An attached but disabled server does not count, and sends then go to the network.
    return _fake_protocol_server != nullptr && _fake_protocol_server->IsEnabled();
}

void ProtocolManager::attach_fake_protocol_server(FakeProtocolServer* server) {
    // Stored before the server registers its receivers, so the server is already attached when
    // that call runs. Null detaches.
    _fake_protocol_server = server;
    if (server != nullptr) server->OnRegisterProtocolReceiver();
}

Routine ProtocolManager::ConnectFakeProtocolServer(ModuleFactory server) {
    // Read before the factory is moved from on the next line; the lookup after the registration
    // needs it.
    const std::type_index server_type = server.Type;
    co_await register_submodule(std::move(server), {});
    // Null both when nothing was registered and when the module is no FakeProtocolServer.
    // Attaching that null leaves sends on the network.
    auto* fake_server = dynamic_cast<FakeProtocolServer*>(submodule(server_type));
    if (fake_server == nullptr) Logger::Error("ProtocolManager: the in-process server did not register");
    attach_fake_protocol_server(fake_server);
}

Routine ProtocolManager::DisconnectFakeProtocolServer(std::type_index server_type) {
    co_await deregister_submodule(server_type);
    // The pointer does not own the server, which is a submodule, so it must not stay set once that
    // submodule is deregistered.
    _fake_protocol_server = nullptr;
}

std::string ProtocolManager::print_protocol(const Message& protocol) {
    platform::proto::TextOptions options;
    options.masked_fields = {"token", "uuid"};
    // Masking happens while the full text is built and the cut comes after it, so a long message
    // still costs its whole conversion.
    std::string text = protocol.ToString(options);
    if (text.size() > kPrintLimit) text.resize(kPrintLimit);
    return text;
}

}  // namespace DIDadezazev
