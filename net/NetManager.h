#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/root/BaseNetManager.h"
#include "net/ProtocolTransport.h"
#include "net/UDPClientThread.h"
#include "net/WebSocketConnection.h"

namespace DIDadezazev {

class ProtocolManager;

// The network module: the client's WebSocket connections (events handed to the main thread
// through a locked status queue), their heartbeats, the single UDP channel of a battle, and the
// message dispatcher as its only submodule.
class NetManager : public BaseNetManager, public IProtocolTransport {
public:
    using ConnectionPtr = std::shared_ptr<WebSocketConnection>;
    using StatusCallback = std::function<void(const std::string&)>;

    ~NetManager() override;

    // The framework's network module when it is this one, else null.
    static NetManager* Of(const DIDadezazev::Framework* framework);

    DIDadezazev::ProtocolManager* ProtocolManager() const override;

    ConnectionPtr DefaultConnection;

    ConnectionPtr ConnectWebSocket(std::shared_ptr<WebSocketConnectConfig> config, bool show_net_block);
    void SendWebSocketBuffers(std::vector<std::uint8_t> buffers, std::function<void(bool)> callback,
                              ConnectionPtr connection = nullptr) override;
    void CloseWebSocket(const ConnectionPtr& connection);
    // Connects the connection's socket again and waits for the attempt to end.
    bool RetryConnectWebSocket(const ConnectionPtr& connection);
    void ClearAllConnection(std::int32_t code, std::string reason) override;
    const std::vector<ConnectionPtr>& Connections() const { return _ws_connection_list; }
    bool IsListed(const ConnectionPtr& connection) const;

    std::shared_ptr<UDPClientThread> StartListeningUDP(const std::string& host_name, std::int32_t port);
    void StopListeningUDP(const std::shared_ptr<UDPClientThread>& udp_client = nullptr);
    void SendUDPBuffers(std::span<const std::uint8_t> buffers,
                        const std::shared_ptr<UDPClientThread>& udp_client, bool log) override;
    DIDadezazev::Framework* Framework() const override { return BaseNetManager::Framework(); }
    const std::shared_ptr<UDPClientThread>& CurrentUDPClient() const { return _udp_client; }

    Routine DisconnectFakeProtocolServer(std::type_index server_type) override;

    // The last close asked for by ClearAllConnection (code 0 before any).
    std::int32_t LastCloseCode() const { return _last_close_code; }
    const std::string& LastCloseReason() const { return _last_close_reason; }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_millisecond_tick(std::int64_t ms_dt) override;

private:
    // Shared with the client threads' event handlers, which may outlive a tick but not the module.
    struct StatusQueue {
        std::mutex Lock;
        std::deque<std::pair<StatusCallback, std::string>> Items;
        void Push(StatusCallback callback, std::string text);
    };

    platform::net::ws::WebSocketEvents make_events(const ConnectionPtr& connection);
    void run_status_queue();
    void tick_heartbeats(std::int64_t ms_dt);
    void close_all_sockets();

    std::vector<ConnectionPtr> _ws_connection_list;
    std::shared_ptr<StatusQueue> _ws_status_queue = std::make_shared<StatusQueue>();
    std::shared_ptr<UDPClientThread> _udp_client;
    std::int32_t _last_close_code = 0;
    std::string _last_close_reason;
};

}  // namespace DIDadezazev
