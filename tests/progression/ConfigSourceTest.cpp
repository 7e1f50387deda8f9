/*
 * Puts the same typed lookups to two table holders: a fixture filled row by row and the live
 * tables loaded from JSON text. In both, a lookup by id gives null when nothing matches, a list
 * keeps table order, and the single lookup gives the first row or null.
 */
#include <gtest/gtest.h>

#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRegistry.h"
#include "tests/progression/ProgressionTestSupport.h"
#include "tests/support/LogCapture.h"

// The progression rules read fixture tables and the live tables through the battle's table view.
namespace {

using namespace tarvane_test_support;

// The price doubles as a marker that tells two rows with the same id apart.
std::shared_ptr<TarvaneShopConfig> ShopRow(std::int32_t id, std::int32_t price) {
    auto row = std::make_shared<TarvaneShopConfig>();
    row->ID = id;
    row->CurrencyPrice = price;
    return row;
}

TEST(ProgressionFixtureTables, LookupsByIdInTableOrder) {
    BattleConfigTables tables;
    tables.Add(ShopRow(7, 1));
    tables.Add(ShopRow(3, 2));
    tables.Add(ShopRow(7, 3));  // replaces the first row in its place
    ASSERT_NE(tables.Config<TarvaneShopConfig>(7), nullptr);
    EXPECT_EQ(tables.Config<TarvaneShopConfig>(7)->CurrencyPrice, 3);
    EXPECT_EQ(tables.Config<TarvaneShopConfig>(4), nullptr);
    const auto list = tables.ConfigList<TarvaneShopConfig>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, 7);
    EXPECT_EQ(list[1]->ID, 3);
    EXPECT_EQ(tables.SingleConfig<TarvaneShopConfig>()->ID, 7);
}

TEST(ProgressionFixtureTables, MissingAndEmptyTables) {
    BattleConfigTables tables;
    EXPECT_EQ(tables.Config<TarvaneConfig>(1), nullptr);
    EXPECT_TRUE(tables.ConfigList<TarvaneConfig>().empty());
    EXPECT_EQ(tables.SingleConfig<TarvaneConfig>(), nullptr);
    // An empty table answers just like an absent one.
    tables.AddEmptyTable<TarvaneConfig>();
    EXPECT_TRUE(tables.ConfigList<TarvaneConfig>().empty());
    EXPECT_EQ(tables.SingleConfig<TarvaneConfig>(), nullptr);
    tables.AddEmptyTable<TarvaneShopConfig>();  // an existing table keeps its rows
    tables.Add(ShopRow(5, 1));
    // The table now holds row 5, and this call must not clear it.
    tables.AddEmptyTable<TarvaneShopConfig>();
    EXPECT_EQ(tables.ConfigList<TarvaneShopConfig>().size(), 1u);
}

TEST(ProgressionLiveTables, TheLoadedTablesAnswerWhatTheyHold) {
    LogCapture log;  // the tables left out are reported as missing
    ConfigRegistry registry;
    ConfigTables loaded;
    // The reader gets a path without extension and returns nullopt for a table it does not have.
    loaded.Load(registry, [](const std::string& path) -> std::optional<std::string> {
        if (path == "Config/Tarvane/TarvaneShop")
            return R"({"7": {"ID": 7}, "07": {"ID": 8}, "2": {"ID": 2}})";
        if (path == "Config/Tarvane/TarvaneResource") return R"({"4": {"ID": 4}})";
        if (path == "Config/Tarvane/Tarvane") return R"({})";
        return std::nullopt;
    });
    // Bound to the interface so that the lookups below go through it and not through the concrete
    // type.
    const Battle::IConfigSource& source = loaded;
    EXPECT_EQ(source.Config<TarvaneShopConfig>(7)->ID, 7);
    // Lookup goes by the JSON key, not by the ID field, so no row answers to 8.
    EXPECT_EQ(source.Config<TarvaneShopConfig>(8), nullptr);  // stands under "07"
    const auto list = source.ConfigList<TarvaneShopConfig>();
    // "7" and "07" are different keys and both rows stay, in the order of the text.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]->ID, 2);
    EXPECT_EQ(source.SingleConfig<TarvaneShopConfig>()->ID, 7);
    EXPECT_EQ(source.SingleConfig<TarvaneConfig>(), nullptr);
    EXPECT_NE(source.Config<TarvaneResourceConfig>(4), nullptr);
    // Tables the reader refused give an empty list or null instead of throwing.
    EXPECT_TRUE(source.ConfigList<TarvaneResourceTypeConfig>().empty());
    EXPECT_EQ(source.Config<TarvaneBattlePassSeasonConfig>(1), nullptr);
}

}  // namespace
