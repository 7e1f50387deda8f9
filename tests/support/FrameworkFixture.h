#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework/core/Module.h"
#include "framework/game/FrameworkModules.h"
#include "framework/root/Framework.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Device.h"

namespace tarvane_test_support {

// Stands in for the root behaviour: the owner of a framework under test.
class FrameworkHost : public DIDadezazev::Module<platform::engine::Component> {};

// A world with a framework started on a host object, a private preferences folder and the device
// values reset. Frames are 16 ms.
class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/', which would nest the folder one level down.
        std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test_name.begin(), test_name.end(), '/', '_');
        prefs_folder = std::filesystem::temp_directory_path() /
                       ("tarvane-fw-" + std::to_string(::getpid()) + "-" + test_name);
        std::filesystem::remove_all(prefs_folder);
        platform::engine::Prefs::SetFolder(prefs_folder);
        platform::engine::Prefs::DeleteAll();
        platform::engine::Device::ResetOverrides();
        context.ProjectName = "Tarvane";
    }
    void TearDown() override {
        platform::engine::Device::ResetOverrides();
        std::filesystem::remove_all(prefs_folder);
    }

    DIDadezazev::Framework& start_framework() {
        host = &world.CreateGameObject("Game").AddComponent<FrameworkHost>();
        framework = &host->Create<DIDadezazev::Framework>();
        init = framework->Init(context, host, DIDadezazev::RegisterFrameworkModules);
        return *framework;
    }
    // Runs frames, each driving the tree with 16 ms as the root behaviour would.
    void frame(std::int64_t ms = 16) {
        if (framework != nullptr) framework->TickDrive(ms);
        world.RunFrame(static_cast<float>(ms) / 1000.0f);
    }
    void run_until(const platform::engine::Routine& routine, int max_frames = 200) {
        for (int i = 0; i < max_frames && !routine.Done(); ++i)
            frame();
        ASSERT_TRUE(routine.Done());
    }
    DIDadezazev::Framework& started_framework() {
        start_framework();
        run_until(init);
        return *framework;
    }

    std::filesystem::path prefs_folder;
    platform::engine::World world;
    DIDadezazev::FrameworkContext context;
    FrameworkHost* host = nullptr;
    DIDadezazev::Framework* framework = nullptr;
    platform::engine::Routine init;
};

}  // namespace tarvane_test_support
