#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// What Sign in with Apple gives back.
struct AppleCredential {
    std::string UserId;
};
struct AppleAuthError {
    static constexpr std::int32_t Canceled = 1001;
    std::int32_t Code = 0;
    std::string Text;
};

// The platform's sign-in service; none on platforms without it (this desktop build has none).
class AppleAuthManager {
public:
    using OnCredential = std::function<void(const AppleCredential&)>;
    using OnError = std::function<void(const AppleAuthError&)>;
    virtual ~AppleAuthManager() = default;
    virtual void QuickLogin(OnCredential on_success, OnError on_error) = 0;
    // Asks for the full name and the e-mail address.
    virtual void LoginWithAppleId(OnCredential on_success, OnError on_error) = 0;
    // Delivers the pending callbacks on the calling (main) thread.
    virtual void Update() = 0;
};

// Sign in with Apple for the login flow: a quick login, and a full login when the quick one fails
// for any reason but the user's cancel.
class AppleLoginManager : public Subsystem {
public:
    using OnSuccess = std::function<void(const AppleCredential&)>;
    // Null error: the platform has no Sign in with Apple.
    using OnFailed = std::function<void(const AppleAuthError*)>;

    void Login(OnSuccess on_success, OnFailed on_failed);
    // Installs the platform service (the start-up finds none on this platform).
    void UseAuthManager(std::unique_ptr<AppleAuthManager> manager) {
        _apple_auth_manager = std::move(manager);
    }

protected:
    Routine on_init(ParamList param_list) override;
    void on_millisecond_tick(std::int64_t ms_dt) override;

private:
    void full_login(OnSuccess on_success, OnFailed on_failed);

    std::unique_ptr<AppleAuthManager> _apple_auth_manager;
};

}  // namespace DIDadezazev
