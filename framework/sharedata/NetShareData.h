#pragma once

#include <cstdint>
#include <string>

#include "framework/sharedata/ShareData.h"

namespace DIDadezazev {

// The network layer's shared record: the server address and its two ports. Only the UDP port is
// set at run time (from the battle reply), and its setter notifies; address and WebSocket port keep
// their defaults.
class NetShareData : public ShareData<NetShareData> {
public:
    static const Property<NetShareData, std::string> IPProperty;
    static const Property<NetShareData, std::int32_t> UDPPortProperty;
    static const Property<NetShareData, std::int32_t> WebSocketPortProperty;

    const std::string& IP() const { return _ip; }
    std::int32_t UDPPort() const { return _udp_port; }
    void SetUDPPort(std::int32_t value);
    std::int32_t WebSocketPort() const { return _web_socket_port; }

protected:
    bool check_property(std::string_view property_name, std::any& property_value) const override;

private:
    std::string _ip;
    std::int32_t _udp_port = 0;
    std::int32_t _web_socket_port = 0;
};

}  // namespace DIDadezazev
