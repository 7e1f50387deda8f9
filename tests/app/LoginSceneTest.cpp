#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "app/startup/GameServices.h"
#include "framework/audio/AudioManager.h"
#include "framework/root/Framework.h"
#include "framework/root/Game.h"
#include "framework/root/StartScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/scene/TarvaneCommonLoadingMask.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/FrameHost.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Device.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Device;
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
class LoginSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvane-login-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        Prefs::SetFolder(folder);
        Prefs::DeleteAll();
        Device::ResetOverrides();
        Device::SetUniqueIdentifier("login-test-device");
        game = &BuildStartScene(world, MakeGameStartup());
    }
    void TearDown() override {
        Device::ResetOverrides();
        std::filesystem::remove_all(folder);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.RunFrame(platform::engine::FrameHost::FixedFrameSeconds);
    }
    Framework& framework() const { return *game->Framework(); }
    TarvaneLoginScene* login_scene() const {
        return dynamic_cast<TarvaneLoginScene*>(framework().SceneManager()->CurrentScene());
    }
    std::shared_ptr<CommonStorage> common() const {
        return framework().StorageManager()->Storage<CommonStorage>();
    }

    std::filesystem::path folder;
    platform::engine::World world;
    Game* game = nullptr;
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

}  // namespace
}  // namespace DIDadezazev
