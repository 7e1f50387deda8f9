/*
 * Splits a WebSocket URL into scheme, host, port and target, working on views of the input and
 * building the result aside, so that parsed changes only on success.
 */
#include "platform/net/ws/WebSocketUrl.h"

#include <algorithm>
#include <cctype>

namespace platform::net::ws {

bool WebSocketUrl::TryParse(std::string_view url, WebSocketUrl& parsed) {
    WebSocketUrl result;
    if (url.starts_with("wss://")) {
        result.Secure = true;
        url.remove_prefix(6);
    } else if (url.starts_with("ws://")) {
        url.remove_prefix(5);
    } else {
        return false;
    }
    const std::size_t slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    // The target starts at the slash itself, and without one keeps its default "/".
    if (slash != std::string_view::npos) result.Target = std::string(url.substr(slash));
    if (authority.empty()) return false;
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // The length and digit checks come before std::stoi, which then sees at most 99999 and
        // cannot throw.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            std::stoi(std::string(port)) > 65535)
            return false;
        result.Port = std::string(port);
        result.DefaultPort = false;
        authority = authority.substr(0, colon);
    } else {
        result.Port = result.Secure ? "443" : "80";
    }
    if (authority.empty()) return false;
    result.Host = std::string(authority);
    parsed = std::move(result);
    return true;
}

}  // namespace platform::net::ws
