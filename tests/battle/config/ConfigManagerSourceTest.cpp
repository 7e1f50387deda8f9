/*
 * Checks the adapter that offers a table holder to the battle rules as a configuration source. Two
 * small tables are loaded from inline JSON, and the adapter keeps referring to that holder, so
 * lookups go to its tables. A record class is visible only after it has been bound, which the test
 * shows by asking for the same element row before and after BindBattleTables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/config/ConfigManagerSource.h"
#include "framework/config/ConfigRegistry.h"
#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRecordReaders.h"

namespace DIDadezazev::Battle {
namespace {

// Registers just two tables, each pairing a path with the record class its rows are read into.
class TwoTables final : public IConfigRegistry {
public:
    TwoTables() {
        _list.push_back(
            {"Config/Tarvane/TarvaneBattleUnit", ConfigClass::Of<TarvaneBattleUnitConfig>("Unit")});
        _list.push_back(
            {"Config/Tarvane/TarvaneBattleElement", ConfigClass::Of<TarvaneBattleElementConfig>("E")});
    }
    const std::vector<ConfigRegistration>& GetRegisteredConfig() const override { return _list; }

private:
    std::vector<ConfigRegistration> _list;
};

TEST(ConfigManagerSourceTest, BoundClassesAreLookedUpInTheLiveTables) {
    ConfigTables tables;
    tables.Load(TwoTables(), [](const std::string& path) -> std::optional<std::string> {
        // Row 102 is written before 101, so table order and numeric order differ and the list
        // checks below can tell them apart.
        if (path == "Config/Tarvane/TarvaneBattleUnit")
            return R"({"102": {"ID": 102, "Name": "b"}, "101": {"ID": 101, "Name": "a"}})";
        return R"({"1203": {"ID": 1203}})";
    });
    ConfigManagerSource<ConfigTables> source(tables);
    source.Bind<TarvaneBattleUnitConfig>();

    const IConfigSource& config = source;
    ASSERT_NE(config.Config<TarvaneBattleUnitConfig>(101), nullptr);
    EXPECT_EQ(config.Config<TarvaneBattleUnitConfig>(101)->Name, "a");
    EXPECT_EQ(config.Config<TarvaneBattleUnitConfig>(103), nullptr);
    const auto list = config.ConfigList<TarvaneBattleUnitConfig>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, 102);  // table order
    EXPECT_EQ(config.SingleConfig<TarvaneBattleUnitConfig>()->ID, 102);

    // A class that was not bound answers as a missing table, even when the holder has it.
    EXPECT_EQ(config.Config<TarvaneBattleElementConfig>(1203), nullptr);
    source.BindBattleTables();
    EXPECT_NE(config.Config<TarvaneBattleElementConfig>(1203), nullptr);
    // This class is not among the two registered tables, so its list is empty whatever has been
    // bound.
    EXPECT_TRUE(config.ConfigList<TarvaneConfig>().empty());
}

}  // namespace
}  // namespace DIDadezazev::Battle
