/*
 * Owns the WebSocket connections and the single UDP client, and moves their events from the
 * clients' threads to the main thread. Handlers built by make_events push open, close and error
 * callbacks into a locked queue, which the millisecond tick drains before it counts heartbeats;
 * received bytes skip the queue and go straight to the dispatcher. The dispatcher is a submodule
 * registered in on_init, and its pointer is captured when a connection is made, so connecting has
 * to come after the start-up. DefaultConnection is the lobby's and is used when a send names no
 * connection.
 */
#include "net/NetManager.h"

#include <algorithm>
#include <exception>

#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "net/ProtocolManager.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::net::ws::ReadyState;
using platform::net::ws::ReadyStateName;
using platform::net::ws::WebSocketClient;
using platform::text::Format;

namespace {
UIManager* ui_manager(const DIDadezazev::Framework* framework) {
    return framework ? framework->UIManager() : nullptr;
}
}  // namespace

// Repeats the cleanup for a module destroyed without on_cleanup; after one, the list is empty and
// resetting an empty client does nothing.
NetManager::~NetManager() {
    close_all_sockets();
}

// Null both without a framework and when its net manager is of another type, so callers need only
// one check.
NetManager* NetManager::Of(const DIDadezazev::Framework* framework) {
    return framework ? dynamic_cast<NetManager*>(framework->NetManager()) : nullptr;
}

DIDadezazev::ProtocolManager* NetManager::ProtocolManager() const {
    return submodule<DIDadezazev::ProtocolManager>();
}

Routine NetManager::on_init(ParamList) {
    co_await register_submodule<DIDadezazev::ProtocolManager>();
}

Routine NetManager::on_cleanup() {
    close_all_sockets();
    co_return;
}

void NetManager::close_all_sockets() {
    // Destroying a client joins its thread, so no handler runs once the module is gone.
    for (const ConnectionPtr& connection : _ws_connection_list)
        connection->WebSocket.reset();
    _ws_connection_list.clear();
    // The default connection may have left the list through CloseWebSocket or ClearAllConnection
    // and still own a client, so the loop above does not reach it.
    if (DefaultConnection) DefaultConnection->WebSocket.reset();
    if (_udp_client) _udp_client->Stop();
}

// Called from the clients' threads. The lock covers only the append, and callbacks later run in
// the order they were pushed.
void NetManager::StatusQueue::Push(StatusCallback callback, std::string text) {
    std::lock_guard lock(Lock);
    Items.emplace_back(std::move(callback), std::move(text));
}

platform::net::ws::WebSocketEvents NetManager::make_events(const ConnectionPtr& connection) {
    // The handlers run on the client's thread: they touch only the status queue, the log and the
    // dispatcher's receive path. Main-thread work goes through the queue.
    std::weak_ptr<WebSocketConnection> weak = connection;
    // Shared with the handlers, so the queue outlives any of them. The connection is held weakly
    // instead, because it owns the client that holds these handlers.
    std::shared_ptr<StatusQueue> queue = _ws_status_queue;
    std::shared_ptr<WebSocketConnectConfig> config = connection->Config;
    DIDadezazev::ProtocolManager* dispatcher = ProtocolManager();
    const std::string address = config->Address;
    platform::net::ws::WebSocketEvents events;
    // The queue is drained by this module's own frame step, so its framework is alive then.
    DIDadezazev::Framework* framework = Framework();
    events.OnOpen = [weak, queue, config, address, framework] {
        Logger::Log(Format("ConnectWebSocket [{0}] OnWebSocketOpen", address));
        queue->Push(
            [weak, config, framework](const std::string& text) {
                // ConnectDirty is read and cleared on the main thread, by whichever of open and
                // close runs first, so a connection takes its net block away once; later
                // reconnects leave the block alone. It goes before the config's callback, so a
                // block put up by that callback is not removed here.
                if (ConnectionPtr connection = weak.lock(); connection && connection->ConnectDirty) {
                    connection->ConnectDirty = false;
                    if (UIManager* ui = ui_manager(framework)) ui->CloseCommonNetBlock();
                }
                if (config->OnWebSocketOpen) config->OnWebSocketOpen(text);
            },
            "");
    };
    events.OnClose = [weak, queue, config, address, framework](std::uint16_t code,
                                                               const std::string& reason) {
        Logger::Log(Format("ConnectWebSocket [{0}] OnWebSocketClose: {1}, {2}", address, code, reason));
        queue->Push(
            [weak, config, framework](const std::string& text) {
                if (ConnectionPtr connection = weak.lock(); connection && connection->ConnectDirty) {
                    connection->ConnectDirty = false;
                    if (UIManager* ui = ui_manager(framework)) ui->SubCommonNetBlock();
                }
                if (config->OnWebSocketClose) config->OnWebSocketClose(text);
            },
            reason);
    };
    events.OnError = [queue, config, address](const std::string& error, const std::string& exception) {
        Logger::Error(Format("ConnectWebSocket [{0}] OnWebSocketError: {1}, Exception: {2}", address, error,
                             exception));
        // The callback may be empty, as for the lobby's config; run_status_queue skips such
        // entries.
        queue->Push(config->OnWebSocketError, error);
    };
    events.OnBinary = [dispatcher](std::vector<std::uint8_t> bytes) {
        // Runs on the client's thread: a message that throws is logged and dropped here, so the
        // exception does not unwind into the client.
        try {
            if (dispatcher) dispatcher->OnReceivedBuffers(bytes);
        } catch (const std::exception& e) {
            Logger::Error(e.what());
        }
    };
    events.OnText = [](const std::string& text) {
        Logger::Warning(Format("WebSocket OnMessage Opcode IsText: {0}", text));
    };
    events.OnPing = [] { Logger::Warning("WebSocket OnMessage Opcode IsPing"); };
    return events;
}

// Config is set before make_events, which reads it. ConnectAsync comes last, so the list entry,
// ConnectDirty and the net block are in place before any event can be reported.
NetManager::ConnectionPtr NetManager::ConnectWebSocket(std::shared_ptr<WebSocketConnectConfig> config,
                                                       bool show_net_block) {
    Logger::Log("NetManager.ConnectWebSocket: " + config->Address);
    auto connection = std::make_shared<WebSocketConnection>();
    connection->Config = config;
    connection->ConnectDirty = show_net_block;
    connection->WebSocket =
        std::make_unique<WebSocketClient>(config->Address, make_events(connection), config->Tls);
    _ws_connection_list.push_back(connection);
    if (show_net_block)
        if (UIManager* ui = ui_manager(Framework())) ui->AddCommonNetBlock();
    connection->WebSocket->ConnectAsync();
    return connection;
}

// The callback is handed on only when the socket is open. In any other state the config's error
// callback is told instead, directly on the caller's thread and not through the queue.
void NetManager::SendWebSocketBuffers(std::vector<std::uint8_t> buffers, std::function<void(bool)> callback,
                                      ConnectionPtr connection) {
    if (connection == nullptr) connection = DefaultConnection;
    if (connection == nullptr || connection->WebSocket == nullptr) {
        Logger::Error("SendWebSocketBuffers Error, WebSocket Was Null");
        return;
    }
    const ReadyState state = connection->WebSocket->State();
    if (state == ReadyState::Open) {
        connection->WebSocket->Send(std::move(buffers), std::move(callback));
        return;
    }
    if (connection->Config->OnWebSocketError)
        connection->Config->OnWebSocketError(std::string("WebSocket Is Not Connected : ") +
                                             ReadyStateName(state));
}

bool NetManager::IsListed(const ConnectionPtr& connection) const {
    return std::find(_ws_connection_list.begin(), _ws_connection_list.end(), connection) !=
           _ws_connection_list.end();
}

void NetManager::CloseWebSocket(const ConnectionPtr& connection) {
    if (connection == nullptr) return;
    // Taken off the list before the close, so when the close callback runs IsListed is already
    // false and LoginManager does not reconnect. The client object stays with whoever still holds
    // the connection.
    std::erase(_ws_connection_list, connection);
    if (connection->WebSocket) connection->WebSocket->Close();
}

bool NetManager::RetryConnectWebSocket(const ConnectionPtr& connection) {
    if (connection == nullptr || connection->WebSocket == nullptr) return false;
    return connection->WebSocket->Connect();
}

void NetManager::ClearAllConnection(std::int32_t code, std::string reason) {
    _last_close_code = code;
    _last_close_reason = reason;
    // Closing does not change the list under this loop, because the close handlers only push to
    // the queue; their callbacks run in a later drain and find the list empty. DefaultConnection
    // is kept but no longer listed.
    for (const ConnectionPtr& connection : _ws_connection_list)
        if (connection->WebSocket) connection->WebSocket->Close(static_cast<std::uint16_t>(code), reason);
    _ws_connection_list.clear();
}

void NetManager::on_millisecond_tick(std::int64_t ms_dt) {
    // First, so connections opened or closed by the callbacks are already in the list's new state
    // when heartbeats are counted.
    run_status_queue();
    tick_heartbeats(ms_dt);
}

void NetManager::run_status_queue() {
    // Swapped out under the lock and run without it: a callback may connect, send or close.
    std::deque<std::pair<StatusCallback, std::string>> items;
    {
        std::lock_guard lock(_ws_status_queue->Lock);
        // Anything a callback pushes while this batch runs lands in the emptied queue and waits
        // for the next tick, so a callback that reconnects cannot keep this loop going.
        items.swap(_ws_status_queue->Items);
    }
    for (auto& [callback, text] : items) {
        if (!callback) continue;
        // Caught for each entry, so one failing callback does not lose those behind it.
        try {
            callback(text);
        } catch (const std::exception& e) {
            Logger::Error(Format("NetManager status callback failed: {0}", e.what()));
        }
    }
}

void NetManager::tick_heartbeats(std::int64_t ms_dt) {
    DIDadezazev::ProtocolManager* dispatcher = ProtocolManager();
    // A copy: a send may close a connection and change the list.
    const std::vector<ConnectionPtr> connections = _ws_connection_list;
    for (const ConnectionPtr& connection : connections) {
        if (connection->Config->HeartbeatProtocol == nullptr) continue;
        // The interval is a minimum, since the remainder is dropped. With an interval of 1000 and
        // ticks of 300 the count goes 300, 600, 900, 1200, sends at 1200 and restarts from 0, so
        // the next one goes at 2400.
        connection->HeartbeatEscapeTime += ms_dt;
        if (connection->HeartbeatEscapeTime < connection->Config->HeartbeatInterval) continue;
        connection->HeartbeatEscapeTime = 0;
        // Naming no connection: every count's heartbeat goes to the lobby, never to a battle server.
        if (dispatcher) dispatcher->Send(connection->Config->HeartbeatProtocol);
    }
}

std::shared_ptr<UDPClientThread> NetManager::StartListeningUDP(const std::string& host_name,
                                                               std::int32_t port) {
    // There is one UDP client at a time: the old one stops before the new one starts, and a caller
    // still holding it has a stopped client. The receive handler is set before Start so no early
    // packet is missed.
    if (_udp_client) _udp_client->Stop();
    auto client = std::make_shared<UDPClientThread>();
    DIDadezazev::ProtocolManager* dispatcher = ProtocolManager();
    client->OnReceivedBuffers = [dispatcher](std::span<const std::uint8_t> bytes) {
        if (dispatcher) dispatcher->OnReceivedBuffers(bytes);
    };
    _udp_client = client;
    client->Start(host_name, port);
    return client;
}

// The argument is ignored: whichever client is passed, the current one is stopped and released.
void NetManager::StopListeningUDP(const std::shared_ptr<UDPClientThread>&) {
    if (_udp_client == nullptr) return;
    _udp_client->Stop();
    _udp_client.reset();
}

void NetManager::SendUDPBuffers(std::span<const std::uint8_t> buffers,
                                const std::shared_ptr<UDPClientThread>&, bool log) {
    // Also uses the current client whatever the caller passes; with none listening, the bytes are
    // dropped without a log line.
    if (_udp_client) _udp_client->Send(buffers, log);
}

Routine NetManager::DisconnectFakeProtocolServer(std::type_index server_type) {
    if (DIDadezazev::ProtocolManager* dispatcher = ProtocolManager())
        co_await dispatcher->DisconnectFakeProtocolServer(server_type);
}

}  // namespace DIDadezazev
