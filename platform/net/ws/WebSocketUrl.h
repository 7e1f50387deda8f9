#pragma once

#include <string>
#include <string_view>

namespace platform::net::ws {

// "ws://host[:port][/target]" or "wss://...": the parts a connection needs.
struct WebSocketUrl {
    bool Secure = false;
    std::string Host;
    std::string Port;
    std::string Target = "/";
    bool DefaultPort = true;

    // The Host header: the host, with the port when it is not the scheme's default.
    std::string HostHeader() const { return DefaultPort ? Host : Host + ":" + Port; }

    static bool TryParse(std::string_view url, WebSocketUrl& parsed);
};

}  // namespace platform::net::ws
