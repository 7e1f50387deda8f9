#pragma once

#include <cstdint>

#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Routine.h"

namespace platform::engine {
class Button;
class SkeletonAnimation;
class Slider;
class Text;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

// The login window: a guest login (or the Apple-linked account, "Play"), the save-progress window
// that links the account to sign-in with Apple, and the entries the developer panel uses to pick
// a lobby server or to play on the in-process servers. On a desktop the window also offers single
// mode itself, since there is no lobby server to reach.
class TarvaneLoginUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "Login/Login";
    static constexpr std::int32_t DebugServerId = 101;
    static constexpr std::int32_t ReleaseServerId = 201;

    // Replaces the in-process servers by fresh ones and logs in on them, with no network.
    void OnSingleMode();
    void OnDebugServer();
    void OnReleaseServer();
    void OnLocalServer();

    std::int32_t LobbyServerId() const { return _lobby_server_id; }

    // Whether the platform offers sign-in with Apple (never on the desktop).
    static bool AppleSignInSupported();

protected:
    void on_create() override;

private:
    void on_start_animation_completed();
    void on_guest();
    void on_save_progress();
    void on_apple_login();
    // One login at a time: while single mode starts, a login waits for its connection or reply,
    // or its scene loads, every login entry of the window does nothing.
    bool login_under_way() const;

    platform::engine::Transform* _login_button_group = nullptr;
    platform::engine::Transform* _info_group = nullptr;
    platform::engine::Slider* _progress = nullptr;
    platform::engine::Text* _desc_text = nullptr;
    platform::engine::SkeletonAnimation* _background_skeleton = nullptr;
    platform::engine::Button* _save_progress_button = nullptr;
    std::int32_t _lobby_server_id = ReleaseServerId;
    bool _start_animation_done = false;
    platform::engine::Routine _single_mode_start;
};

}  // namespace DIDadezazev
