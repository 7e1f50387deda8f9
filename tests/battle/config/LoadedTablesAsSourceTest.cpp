/*
 * Checks that loaded tables can serve as the battle's configuration source themselves, with no
 * adapter or binding step. The test loads two inline tables, then reads them through the interface
 * by number, as a list and as a single record. Missing rows and missing tables are asked for too,
 * and they answer with null or an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRecordReaders.h"
#include "framework/config/records/ConfigRegistry.h"

namespace DIDadezazev::Battle {
namespace {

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

TEST(LoadedTablesAsSourceTest, TheRulesReadTheLoadedTablesDirectly) {
    ConfigTables tables;
    tables.Load(TwoTables(), [](const std::string& path) -> std::optional<std::string> {
        if (path == "Config/Tarvane/TarvaneBattleUnit")
            return R"({"102": {"ID": 102, "Name": "b"}, "101": {"ID": 101, "Name": "a"}, "0101": {"ID": 9}})";
        return R"({"1203": {"ID": 1203}})";
    });

    const IConfigSource& config = tables;
    ASSERT_NE(config.Config<TarvaneBattleUnitConfig>(101), nullptr);
    EXPECT_EQ(config.Config<TarvaneBattleUnitConfig>(101)->Name, "a");
    EXPECT_EQ(config.Config<TarvaneBattleUnitConfig>(103), nullptr);
    // Only the plain decimal form of a number is found by that number.
    EXPECT_EQ(tables.Config<TarvaneBattleUnitConfig>("0101")->ID, 9);
    const auto list = config.ConfigList<TarvaneBattleUnitConfig>();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->ID, 102);  // table order
    EXPECT_EQ(config.SingleConfig<TarvaneBattleUnitConfig>()->ID, 102);
    EXPECT_NE(config.Config<TarvaneBattleElementConfig>(1203), nullptr);

    // A table that is not loaded answers as missing.
    EXPECT_TRUE(config.ConfigList<TarvaneConfig>().empty());
    EXPECT_EQ(config.SingleConfig<TarvaneConfig>(), nullptr);
    EXPECT_EQ(config.Config<TarvaneConfig>(1), nullptr);
}

}  // namespace
}  // namespace DIDadezazev::Battle
