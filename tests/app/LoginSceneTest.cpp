#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup/GameServices.h"
#include "framework/audio/AudioManager.h"
#include "framework/game/Game.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/ui/CommonWindow.h"
#include "framework/ui/UIManager.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/scene/TarvaneCommonLoadingMask.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ThreadSafeLogCapture.h"
#include "tests/support/WholeGameFixture.h"

namespace DIDadezazev {
namespace {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Prefs;
using tarvane_test_support::LogCapture;

bool is_guid_text(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (dash ? c != '-' : !(std::isdigit(c) || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The game as the executable runs it headless: the start scene in a world, fixed 16 ms frames.
class LoginSceneTest : public tarvane_test_support::WholeGameFixture {
protected:
    LoginSceneTest()
        : WholeGameFixture(Options::InFolder("login")
                               .PreferencesOnly()
                               .Device("login-test-device")
                               .StartIn(tarvane_test_support::WholeGameStart::Built)) {}

    TarvaneLoginScene* login_scene() const {
        return dynamic_cast<TarvaneLoginScene*>(framework().SceneManager()->CurrentScene());
    }
    std::shared_ptr<CommonStorage> common() const {
        return framework().StorageManager()->Storage<CommonStorage>();
    }
};

TEST_F(LoginSceneTest, AHundredAndTwentyFramesReachTheLoginScene) {
    LogCapture log;
    frames(120);
    ASSERT_TRUE(game->InitGameRoutine().Done());
    TarvaneLoginScene* scene = login_scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->gameObject().Name(), "TarvaneEmptyScene");
    EXPECT_EQ(scene->transform().Parent(), game->SceneRoot);
    EXPECT_TRUE(scene->IsEnabled());
    EXPECT_EQ(scene->SceneMusicID(), -1);
    EXPECT_FALSE(game->Splash->gameObject().IsActiveSelf());
    // The loading scene has gone: the scene root holds the login scene alone.
    EXPECT_EQ(game->SceneRoot->ChildCount(), 1u);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 0u);
}

// A save that could not be read is told once, in a dialog over the login scene (opened after the
// scene, so its change does not close it), naming the kept copy; dismissed, it does not come back.
TEST_F(LoginSceneTest, ADamagedSaveIsToldOnceInADialogOverTheLoginScene) {
    Prefs::SetFolder(folder / "parked");
    { std::ofstream(folder / Prefs::FileName, std::ios::binary) << "{\"Storage\":\"{\\\"CommonStor"; }
    Prefs::SetFolder(folder);
    frames(120);
    ASSERT_NE(login_scene(), nullptr);
    CommonWindow* dialog = usable_dialog();
    ASSERT_NE(dialog, nullptr);
    const auto copies = platform::engine::KeptCopies::List(folder / Prefs::FileName);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(text_of(*dialog, "Content/Title"), StorageManager::SaveUnreadableTitle);
    // The body is broken into lines (a long path after a '/'); read whole, it names the copy.
    std::string body = text_of(*dialog, "Content/Content");
    std::erase(body, '\n');
    EXPECT_NE(body.find(copies.front().string()), std::string::npos) << body;
    const platform::engine::Transform* confirm = dialog->transform().Find("Content/Bottom/ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(tap(*confirm));
    frames(60);
    EXPECT_EQ(framework().UIManager()->FindWindow<CommonWindow>(), nullptr);
    EXPECT_TRUE(framework().Notices().Pending().empty());
}

TEST_F(LoginSceneTest, ResetMakesANewGuestAndReloadsTheLoginSceneWithMusicAndSoundOn) {
    frames(120);
    ASSERT_NE(login_scene(), nullptr);
    const Handle<GameObject> first_scene(&login_scene()->gameObject());
    common()->SetMusicOpen(false);
    common()->SetSoundOpen(false);
    framework().AudioManager()->SetMusicOpen(false);
    framework().AudioManager()->SetSoundOpen(false);
    Prefs::SetString("BI", "[]");

    game->Reset();
    // The reset drops the saved queue at once; the login window that opens again queues its own
    // events afterwards.
    EXPECT_FALSE(Prefs::HasKey("BI"));
    frames(30);
    const std::string device_id = Prefs::GetString("Tarvane_DeviceID");
    EXPECT_TRUE(is_guid_text(device_id)) << device_id;
    EXPECT_NE(Prefs::GetString("BI"), "[]");
    EXPECT_EQ(common()->UUID(), device_id);
    EXPECT_TRUE(common()->MusicOpen());
    EXPECT_TRUE(framework().AudioManager()->IsMusicOpen());
    EXPECT_TRUE(framework().AudioManager()->IsSoundOpen());
    ASSERT_NE(login_scene(), nullptr);
    EXPECT_FALSE(first_scene.IsAlive());
    EXPECT_EQ(game->SceneRoot->ChildCount(), 1u);
}

TEST_F(LoginSceneTest, ASecondLoginSceneLoadWhileOneRunsIsRefused) {
    frames(120);
    LogCapture log;
    game->StartLoadLoginScene();
    game->StartLoadLoginScene();
    frames(30);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 1u);
    ASSERT_NE(login_scene(), nullptr);
    EXPECT_EQ(game->SceneRoot->ChildCount(), 1u);
}

// Start-up shows the plain loading scene; a later return to the login scene (after an error)
// goes behind the black loading mask like every other scene change.
TEST_F(LoginSceneTest, OnlyALaterLoginSceneLoadRunsBehindTheLoadingMask) {
    const auto mask_open = [&] {
        return framework().UIManager() != nullptr &&
               framework().UIManager()->FindWindow<TarvaneCommonLoadingMask>(
                   TarvaneCommonLoadingMask::WindowPath) != nullptr;
    };
    bool mask_seen = false;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        mask_seen = mask_seen || mask_open();
    }
    ASSERT_NE(login_scene(), nullptr);
    EXPECT_FALSE(mask_seen);
    game->StartLoadLoginScene();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        mask_seen = mask_seen || mask_open();
    }
    EXPECT_TRUE(mask_seen);
    EXPECT_NE(login_scene(), nullptr);
}

// The lobby servers are not part of this system: "Guest" with none at the table's address shows
// the login error after the first failed connect, and connects again only when Retry is pressed.
TEST_F(LoginSceneTest, GuestWithoutALobbyServerOffersRetryAndConnectsOnlyWhenAsked) {
    frames(120);
    auto* login = framework().UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
    ASSERT_NE(login, nullptr);
    platform::engine::Transform* guest = login->transform().Find("RegisterButtonGroup/GuestButton");
    ASSERT_NE(guest, nullptr);
    tarvane_test_support::ThreadSafeLogCapture log;
    const std::string attempt_ended = "ConnectWebSocket [wss://127.0.0.1:8201/lobby] OnWebSocketClose";
    ASSERT_TRUE(tap(*guest));
    EXPECT_EQ(log.CountContaining("NetManager.ConnectWebSocket: wss://127.0.0.1:8201/lobby"), 1u);

    // The first failed connect (or the wait time) brings the dialog, with no waiting block over it.
    ASSERT_TRUE(network_frames_until([&] { return usable_dialog() != nullptr; }, 700));
    CommonWindow* dialog = usable_dialog();
    EXPECT_EQ(text_of(*dialog, "Content/Title"), "Login Error");
    EXPECT_EQ(text_of(*dialog, "Content/Content"), "Connect Failed, Please Try It Again.");
    EXPECT_EQ(text_of(*dialog, "Content/Bottom/ConfirmButton/Text"), "Retry");
    EXPECT_EQ(framework().UIManager()->NetBlockTimes(), 0);
    EXPECT_EQ(log.CountContaining(attempt_ended), 1u);

    // Left alone, nothing connects again.
    network_frames_until([] { return false; }, 200);  // 3.2 s of frames
    EXPECT_EQ(log.CountContaining(attempt_ended), 1u);
    ASSERT_NE(usable_dialog(), nullptr);

    // Retry: one more attempt, and the dialog again when it fails.
    platform::engine::Transform* retry = dialog->transform().Find("Content/Bottom/ConfirmButton");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(tap(*retry));
    EXPECT_EQ(log.CountContaining("NetManager.ConnectWebSocket: wss://127.0.0.1:8201/lobby"), 2u);
    ASSERT_TRUE(network_frames_until(
        [&] { return log.CountContaining(attempt_ended) == 2 && usable_dialog() != nullptr; }, 700));
    network_frames_until([] { return false; }, 100);
    EXPECT_EQ(log.CountContaining(attempt_ended), 2u);

    // Its close button stops trying; the login window's Single Mode is the player's again.
    platform::engine::Transform* close = usable_dialog()->transform().Find("Content/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->gameObject().IsActiveInHierarchy());
    ASSERT_TRUE(tap(*close));
    ASSERT_TRUE(network_frames_until(
        [&] { return framework().UIManager()->FindWindow<CommonWindow>("Common/CommonWindow") == nullptr; },
        120));
    network_frames_until([] { return false; }, 100);
    EXPECT_EQ(log.CountContaining("NetManager.ConnectWebSocket: "), 2u);
    platform::engine::Transform* single = login->transform().Find("LoginButtonGroup/SingleModeButton");
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(tap(*single));
    auto* net = NetManager::Of(&framework());
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(
        network_frames_until([&] { return net->ProtocolManager()->GetFakeProtocolServer() != nullptr; }, 120))
        << "the Single Mode button did not take the tap";
}

// Single mode starts with a few frames of detaching and attaching the in-process servers, then
// logs in and loads the next scene; a Guest tap meanwhile must not open a lobby connection beside
// it (which would log in a second time, or fail against a server that is not there).
TEST_F(LoginSceneTest, WhileSingleModeStartsTheOtherLoginButtonsDoNothing) {
    frames(120);
    auto* login = framework().UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
    ASSERT_NE(login, nullptr);
    const Handle<TarvaneLoginUI> window(login);
    platform::engine::Transform* single = login->transform().Find("LoginButtonGroup/SingleModeButton");
    platform::engine::Transform* guest = login->transform().Find("RegisterButtonGroup/GuestButton");
    ASSERT_TRUE(single != nullptr && guest != nullptr);
    tarvane_test_support::ThreadSafeLogCapture log;
    ASSERT_TRUE(tap(*single));
    int guest_taps = 0;
    for (int i = 0; i < 600 && window.IsAlive() && login_scene() != nullptr; ++i) {
        if (guest->gameObject().IsActiveInHierarchy()) {
            (void)tap(*guest);  // a waiting block over it takes the tap just as well
            ++guest_taps;
        }
        if (window.IsAlive() && single->gameObject().IsActiveInHierarchy()) (void)tap(*single);
    }
    EXPECT_GT(guest_taps, 0);
    EXPECT_TRUE(network_frames_until(
        [&] { return !framework().SceneManager()->IsLoading() && login_scene() == nullptr; }, 600))
        << "single mode did not leave the login scene";
    EXPECT_EQ(log.CountContaining("NetManager.ConnectWebSocket"), 0u);
    EXPECT_EQ(log.CountContaining("ProtocolManager.Send: C2S_Login"), 1u) << "one login only";
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace DIDadezazev
