/*
 * Exercises ConfigTables with JSON texts held in memory, covering lookup by id, list order, absent
 * tables, failed loads and clearing. A test first adds texts and registrations to the fixture,
 * then calls load, which passes the registry and a reader over the text map to Load, and finally
 * queries the returned tables. Tests that check log lines create their LogCapture before calling
 * load, since the errors are logged while loading.
 */
#include "framework/config/ConfigTables.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "framework/config/records/ConfigRecordReaders.h"
#include "framework/config/records/ConfigRecords.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::LogChannel;
using tarvane_test_support::LogCapture;

// Keeps registrations in the order they are added, an order the tests on failures and on double
// registration depend on.
class TestRegistry : public IConfigRegistry {
public:
    const std::vector<ConfigRegistration>& GetRegisteredConfig() const override { return list; }
    template <class T>
    void Add(std::string path) {
        // The class name is the literal "T" for every class, so these tests cannot tell classes
        // apart by name.
        list.push_back({std::move(path), ConfigClass::Of<T>("T")});
    }
    std::vector<ConfigRegistration> list;
};

// Tables read from texts held in memory.
class ConfigTablesTest : public ::testing::Test {
protected:
    // Gives a table its text and registers it for the record class T.
    template <class T>
    void table(const std::string& path, const std::string& text) {
        texts[path] = text;
        registry.Add<T>(path);
    }
    // Sees only what was added before the call. A path that is registered but has no text reads as
    // nullopt, which is how a test plays a missing table.
    ConfigTables& load() {
        tables.Load(registry, [this](const std::string& path) -> std::optional<std::string> {
            auto found = texts.find(path);
            if (found == texts.end()) return std::nullopt;
            return found->second;
        });
        return tables;
    }
    // The error lines of the loading.
    static std::vector<std::string> errors(const LogCapture& capture) {
        std::vector<std::string> lines;
        for (const auto& line : capture.lines)
            if (line.channel == LogChannel::Error) lines.push_back(line.text);
        return lines;
    }
    // Reduces records to their Content so that a whole list, order included, can be compared in
    // one step.
    static std::vector<std::string> contents(
        const std::vector<std::shared_ptr<const TarvaneTipConfig>>& tips) {
        std::vector<std::string> list;
        for (const auto& tip : tips)
            list.push_back(tip->Content);
        return list;
    }

    TestRegistry registry;
    std::map<std::string, std::string> texts;
    ConfigTables tables;
};

// Three rows carry ID 7 and still stay apart, because the key is the text of the JSON member and
// not the ID field. A numeric lookup turns 7 into "7" and so never finds "07" or " 7".
TEST_F(ConfigTablesTest, LooksRecordsUpByTheExactDecimalIdString) {
    table<TarvaneTipConfig>("Config/Test/Tip", R"({
        "07": {"ID": 7, "Content": "zero seven"},
        " 7": {"ID": 7, "Content": "space seven"},
        "7": {"ID": 7, "Content": "seven"},
        "-3": {"ID": -3, "Content": "minus three"}})");
    ConfigTables& config = load();
    ASSERT_NE(config.Config<TarvaneTipConfig>(7), nullptr);
    EXPECT_EQ(config.Config<TarvaneTipConfig>(7)->Content, "seven");
    EXPECT_EQ(config.Config<TarvaneTipConfig>("07")->Content, "zero seven");
    EXPECT_EQ(config.Config<TarvaneTipConfig>(-3)->Content, "minus three");
    EXPECT_EQ(config.Config<TarvaneTipConfig>(8), nullptr);
    // The id string is not trimmed, so a trailing space misses.
    EXPECT_EQ(config.Config<TarvaneTipConfig>("7 "), nullptr);
    // The same shared record every time.
    EXPECT_EQ(config.Config<TarvaneTipConfig>(7), config.Config<TarvaneTipConfig>("7"));
}

// The second "1" replaces the first record but keeps its position: c, a, b becomes c, "a again",
// b, with three entries and not four.
TEST_F(ConfigTablesTest, ListsKeepTheTextOrderAndALaterDuplicateTakesTheEarlierPlace) {
    table<TarvaneTipConfig>("Config/Test/Tip", R"({
        "3": {"ID": 3, "Content": "c"},
        "1": {"ID": 1, "Content": "a"},
        "2": {"ID": 2, "Content": "b"},
        "1": {"ID": 1, "Content": "a again"}})");
    ConfigTables& config = load();
    EXPECT_EQ(contents(config.ConfigList<TarvaneTipConfig>()),
              (std::vector<std::string>{"c", "a again", "b"}));
    // SingleConfig gives the first record in text order, here id 3, not the lowest id.
    EXPECT_EQ(config.SingleConfig<TarvaneTipConfig>()->Content, "c");
    EXPECT_EQ(config.Config<TarvaneTipConfig>(1)->Content, "a again");
}

// The tip table is registered and empty, the chest class is not registered at all. Callers get the
// same answers from both: an empty list and null records.
TEST_F(ConfigTablesTest, EmptyAndUnregisteredTablesAnswerAbsent) {
    table<TarvaneTipConfig>("Config/Test/Tip", "{}");
    ConfigTables& config = load();
    EXPECT_TRUE(config.ConfigList<TarvaneTipConfig>().empty());
    EXPECT_EQ(config.SingleConfig<TarvaneTipConfig>(), nullptr);
    EXPECT_TRUE(config.ConfigList<TarvaneTreasureChestConfig>().empty());
    EXPECT_EQ(config.SingleConfig<TarvaneTreasureChestConfig>(), nullptr);
    EXPECT_EQ(config.Config<TarvaneTreasureChestConfig>(1), nullptr);
}

// One way for the middle table of three to fail, with the number of Error lines the whole load may
// log.
struct FailureCase {
    const char* name;
    const char* text;  // null: no resource at all
    std::size_t error_lines;
    // GoogleTest finds this by argument lookup when it prints a parameter; without it the struct
    // would be shown as raw bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the parameter through WithParamInterface because ConfigTablesTest already derives from
// Test; TestWithParam would bring in a second Test base.
class ConfigTablesFailureTest : public ConfigTablesTest, public ::testing::WithParamInterface<FailureCase> {};

// A table that is missing, does not parse, or has a record of the wrong form costs only itself.
TEST_P(ConfigTablesFailureTest, ATableThatFailsIsLoggedAndTheOthersStillLoad) {
    const FailureCase& c = GetParam();
    table<TarvaneTipConfig>("Config/Test/TipBefore", R"({"1": {"ID": 1, "Content": "before"}})");
    // Registered between two good tables, so the test shows both that earlier results survive and
    // that loading carries on afterwards.
    registry.Add<TarvaneTreasureChestConfig>("Config/Test/Broken");
    // With a null text the path stays out of the map, and the reader reports it as missing.
    if (c.text) texts["Config/Test/Broken"] = c.text;
    table<TarvaneBattleMapConfig>("Config/Test/After", R"({"4": {"ID": 4, "Name": "after"}})");
    LogCapture capture;
    ConfigTables& config = load();
    // An exact count, so a good table that logged an error would fail the test as well.
    EXPECT_EQ(errors(capture).size(), c.error_lines);
    EXPECT_TRUE(capture.Contains("[E]> ConfigManager on_init: config [Config/Test/Broken] load failed"));
    EXPECT_EQ(config.Config<TarvaneTipConfig>(1)->Content, "before");
    // A table that fails leaves no partial rows behind; its class answers like an unregistered
    // one.
    EXPECT_TRUE(config.ConfigList<TarvaneTreasureChestConfig>().empty());
    ASSERT_NE(config.Config<TarvaneBattleMapConfig>(4), nullptr);
    EXPECT_EQ(config.Config<TarvaneBattleMapConfig>(4)->Name, "after");
}

// A missing table is the one line; a table that does not read adds the reason.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConfigTablesFailureTest,
    ::testing::Values(FailureCase{"Missing", nullptr, 1}, FailureCase{"NotJson", R"({"1": {"ID": 1,)", 2},
                      FailureCase{"NotAnObject", R"([{"ID": 1}])", 2},
                      FailureCase{"RecordOfTheWrongForm", R"({"1": {"ID": 1, "Level": "x"}})", 2},
                      FailureCase{"RecordNotAnObject", R"({"1": 5})", 2}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Both texts are valid. The second is refused only because its class already has a table, and the
// error names the path of the second, TipB.
TEST_F(ConfigTablesTest, AClassRegisteredTwiceKeepsItsFirstTable) {
    table<TarvaneTipConfig>("Config/Test/TipA", R"({"1": {"ID": 1, "Content": "first"}})");
    table<TarvaneTipConfig>("Config/Test/TipB", R"({"1": {"ID": 1, "Content": "second"}})");
    LogCapture capture;
    ConfigTables& config = load();
    EXPECT_TRUE(capture.Contains("[E]> ConfigManager on_init: config [Config/Test/TipB] load failed"));
    EXPECT_EQ(config.Config<TarvaneTipConfig>(1)->Content, "first");
}

// The tables share ownership of their records with whoever looked them up. Clear gives up the
// tables' share, so the record in kept lives on although the lookup no longer finds it.
TEST_F(ConfigTablesTest, ClearDropsEveryTableButNotTheRecordsReadersHold) {
    table<TarvaneTipConfig>("Config/Test/Tip", R"({"1": {"ID": 1, "Content": "a"}})");
    ConfigTables& config = load();
    std::shared_ptr<const TarvaneTipConfig> kept = config.Config<TarvaneTipConfig>(1);
    config.Clear();
    EXPECT_EQ(config.Config<TarvaneTipConfig>(1), nullptr);
    EXPECT_TRUE(config.ConfigList<TarvaneTipConfig>().empty());
    EXPECT_EQ(kept->Content, "a");
}

}  // namespace
}  // namespace DIDadezazev
