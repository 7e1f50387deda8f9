/*
 * Runs a login as one or two attempts on the installed service and reports through the caller's
 * callbacks. The service's replies are delivered by Update, so they depend on the tick running.
 */
#include "net/AppleLoginManager.h"

namespace DIDadezazev {

// No desktop platform offers Sign in with Apple: the manager stays empty.
Routine AppleLoginManager::on_init(ParamList) {
    co_return;
}

void AppleLoginManager::on_millisecond_tick(std::int64_t) {
    if (_apple_auth_manager) _apple_auth_manager->Update();
}

void AppleLoginManager::Login(OnSuccess on_success, OnFailed on_failed) {
    if (!_apple_auth_manager) {
        if (on_failed) on_failed(nullptr);
        return;
    }
    // Both callbacks are copied, not moved, because the full login may need them again.
    _apple_auth_manager->QuickLogin(on_success, [this, on_success, on_failed](const AppleAuthError& error) {
        if (error.Code == AppleAuthError::Canceled) {
            if (on_failed) on_failed(&error);
            return;
        }
        full_login(on_success, on_failed);
    });
}

void AppleLoginManager::full_login(OnSuccess on_success, OnFailed on_failed) {
    // Tested again since the quick login's error arrives later, when UseAuthManager may have
    // removed the service.
    if (!_apple_auth_manager) {
        if (on_failed) on_failed(nullptr);
        return;
    }
    _apple_auth_manager->LoginWithAppleId(std::move(on_success), [on_failed](const AppleAuthError& error) {
        if (on_failed) on_failed(&error);
    });
}

}  // namespace DIDadezazev
