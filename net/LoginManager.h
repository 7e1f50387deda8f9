#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/subsystem/Subsystem.h"
#include "schemas/Login.msg.h"

namespace DIDadezazev {

class WebSocketConnection;
class NetManager;
class ProtocolManager;
class ILoginFlow;

// The lobby login: a guest login with the stored account, a login with Sign in with Apple, or the
// single-mode login against the in-process server. All end in C2S_Login and the same handling of
// S2C_Login. Once logged in, a lobby connection that closes reconnects every second, with a toast
// to say so, until the lobby answers, and then logs in again. Before the first login a connect that
// fails, or has not opened within the dispatcher's wait time, shows the login error dialog instead,
// and only its Retry connects again (its close button leaves the login window, with Single Mode,
// as it was): an unreachable lobby is never retried on its own behind the login window. What follows a login
// in the layers above (scenes, tutorial, analytics) goes to the ILoginFlow and ILoginReport registered beside
// it.
class LoginManager : public Subsystem {
public:
    static constexpr std::int64_t ReconnectDelayMs = 1000;
    static constexpr const char* ConnectFailedContent = "Connect Failed, Please Try It Again.";
    static constexpr const char* ConnectionLostText = "Connection lost, reconnecting...";
    static constexpr const char* ReconnectedText = "Reconnected";
    // Failed reconnects between two reminders that the lobby is still away.
    static constexpr std::int32_t LostReminderAttempts = 10;

    void GuestLogin(bool use_wss, std::int32_t lobby_server_id);
    void AppleLogin(bool use_wss, std::int32_t lobby_server_id);
    void SingleModeLogin();
    // Whether a login started here has not ended yet: its lobby connection is still being opened,
    // or its reply is awaited. A second login started meanwhile would race the first.
    bool IsLoginUnderWay() const;
    // The connect step for a known address: opens the lobby connection (closing the previous one),
    // logs in on every open and reconnects after every close.
    void ConnectLobby(std::string address, bool use_wss, const std::string& uuid, bool use_apple_id);

    // "{0}://{1}/{2}": ws or wss, the address in URL form (the port left out for 0, 80, 443 and
    // 8080) and the service name.
    static std::string LobbyAddress(bool use_wss, const std::string& ip, std::int32_t port,
                                    const std::string& service_name);

private:
    void connect_with_login(bool use_wss, std::int32_t lobby_server_id, const std::string& uuid,
                            bool use_apple_id);
    struct LobbyLink;
    // link: the lobby connection the login goes on; none in single mode.
    void login(const std::string& uuid, bool use_apple_id, const std::shared_ptr<LobbyLink>& link = nullptr);
    void retry_login(const std::string& content, const std::string& uuid, bool use_apple_id,
                     const std::shared_ptr<LobbyLink>& link);
    void open_login_error(const std::string& content, std::function<void()> retry, bool closable);
    void on_link_logged_in(LobbyLink& link);
    void tell_session_lost(LobbyLink& link);
    void toast(const std::string& text) const;
    bool is_current(const LobbyLink& link) const;
    void watch_attempt(const std::shared_ptr<LobbyLink>& link);
    void on_lobby_closed(const std::shared_ptr<LobbyLink>& link);
    void report_connect_failure(const std::shared_ptr<LobbyLink>& link);
    void retry_connect(const std::shared_ptr<LobbyLink>& link, std::int32_t retry_times);
    void on_login_success(const std::string& uuid, const std::shared_ptr<Protocol::S2C_Login>& s2c,
                          bool use_apple_id);
    void resume(const std::shared_ptr<Protocol::S2C_Login>& s2c);
    NetManager* net() const;
    ProtocolManager* dispatcher() const;
    ILoginFlow* login_flow() const;

    std::shared_ptr<LobbyLink> _lobby_link;  // the latest lobby connection's login
};

}  // namespace DIDadezazev
