// The configuration module inside a started framework, reading its tables out of the asset archives.
#include "framework/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/ConfigRecords.h"
#include "tests/framework/resources/PackagedFolders.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::LogChannel;
using tarvane_test_support::LogCapture;
using tarvane_test_support::PackagedFolders;
using tarvane_test_support::WritePackage;

// The initializer registers the environment before main runs, which is early enough for
// RUN_ALL_TESTS to set it up. GoogleTest takes ownership of the object, so nothing here deletes
// it; the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const packaged_folders =
    ::testing::AddGlobalTestEnvironment(new tarvane_test_support::PackagedFoldersEnvironment);

// Hands out its list by reference, so the list has to stay alive and unchanged while the tables
// load.
class TestRegistry : public IConfigRegistry {
public:
    const std::vector<ConfigRegistration>& GetRegisteredConfig() const override { return list; }
    std::vector<ConfigRegistration> list;
};

class ConfigManagerTest : public tarvane_test_support::FrameworkFixture {
protected:
    // Puts the registry into the context but leaves starting the framework to each test, so a test
    // can still replace the registry. Three tables are registered and two are packed:
    // Config/Test/Missing is there to fail.
    void SetUp() override {
        FrameworkFixture::SetUp();
        PackagedFolders::Empty();
        registry = std::make_shared<TestRegistry>();
        registry->list = {
            {"Config/Test/Tip", ConfigClass::Of<TarvaneTipConfig>("TarvaneTipConfig")},
            {"Config/Test/Missing", ConfigClass::Of<TarvaneShopConfig>("TarvaneShopConfig")},
            {"Config/Test/Chest", ConfigClass::Of<TarvaneTreasureChestConfig>("TarvaneTreasureChestConfig")},
        };
        context.ConfigRegistry = registry;
        // Record "2" stands before "1" so that text order and id order can be told apart. The
        // entries are named in lower case while the registered paths are not, so the lookup has to
        // bridge that difference.
        WritePackage(
            "1", {{"Config/Test",
                   {{"tip", "json", R"({"2": {"ID": 2, "Content": "b"}, "1": {"ID": 1, "Content": "a"}})"},
                    {"chest", "json", R"({"5": {"ID": 5, "ExtraPrice": 9}})"}},
                   {}}});
    }
    // Keeps only Error lines that mention ConfigManager, so errors logged by other modules do not
    // disturb the comparison.
    static std::vector<std::string> config_errors(const LogCapture& capture) {
        std::vector<std::string> lines;
        for (const auto& line : capture.lines)
            if (line.channel == LogChannel::Error && line.text.find("ConfigManager") != std::string::npos)
                lines.push_back(line.text);
        return lines;
    }

    std::shared_ptr<TestRegistry> registry;
};

TEST_F(ConfigManagerTest, LoadsTheRegisteredTablesDuringStartUpAndDropsThemAtCleanUp) {
    LogCapture capture;
    start_framework();
    // Steps frame by frame to catch the moment the module appears. The limit of 200 turns a module
    // that never comes into a failed assert instead of an endless loop.
    for (int i = 0; i < 200 && framework->ConfigManager() == nullptr; ++i)
        frame();
    ConfigManager* config = framework->ConfigManager();
    ASSERT_NE(config, nullptr);
    // Every table is read in the module's first step, before the modules after it start.
    EXPECT_NE(config->Config<TarvaneTipConfig>(1), nullptr);
    EXPECT_EQ(framework->StorageManager(), nullptr);
    run_until(init);

    EXPECT_EQ(
        config_errors(capture),
        (std::vector<std::string>{"[E]> ConfigManager on_init: config [Config/Test/Missing] load failed"}));
    // The first record of the text, which is id 2, not the lowest id.
    EXPECT_EQ(config->SingleConfig<TarvaneTipConfig>()->Content, "b");
    EXPECT_EQ(config->ConfigList<TarvaneTipConfig>().size(), 2u);
    EXPECT_TRUE(config->ConfigList<TarvaneShopConfig>().empty());
    ASSERT_NE(config->Config<TarvaneTreasureChestConfig>("5"), nullptr);
    EXPECT_EQ(config->Config<TarvaneTreasureChestConfig>(5)->ExtraPrice, 9);

    Routine cleanup = framework->Cleanup();
    run_until(cleanup);
    // The manager object is still there after the clean-up; only its tables are gone, so lookups
    // answer null.
    EXPECT_EQ(config->Config<TarvaneTipConfig>(1), nullptr);
    EXPECT_TRUE(config->ConfigList<TarvaneTreasureChestConfig>().empty());
}

TEST_F(ConfigManagerTest, WithoutARegistryNothingIsLoadedAndNothingIsLogged) {
    // The packed tables remain in place, which shows that the registry alone decides what is
    // loaded.
    context.ConfigRegistry = nullptr;
    LogCapture capture;
    started_framework();
    EXPECT_TRUE(config_errors(capture).empty());
    EXPECT_EQ(framework->ConfigManager()->Config<TarvaneTipConfig>(1), nullptr);
}

}  // namespace
}  // namespace DIDadezazev
