/*
 * Checks how typed config rows are stored and looked up, whether added one at a time or loaded
 * from JSON. Both ways feed the same lookups: by id, as a list in table order, and as the single
 * first row.
 */
#include <gtest/gtest.h>

#include "tests/server/ProgressionTestSupport.h"

namespace {

using namespace tarvane_test_support;

std::shared_ptr<TarvaneShopConfig> ShopRow(std::int32_t id, std::int32_t price) {
    auto row = std::make_shared<TarvaneShopConfig>();
    row->ID = id;
    row->CurrencyPrice = price;
    return row;
}

TEST(ConfigTables, LookupsByIdInTableOrder) {
    ConfigTables tables;
    tables.Add(ShopRow(7, 1));
    tables.Add(ShopRow(3, 2));
    tables.Add(ShopRow(7, 3));  // replaces the first row in its place
    ASSERT_NE(tables.Config<TarvaneShopConfig>(7), nullptr);
    EXPECT_EQ(tables.Config<TarvaneShopConfig>(7)->CurrencyPrice, 3);
    EXPECT_EQ(tables.Config<TarvaneShopConfig>(4), nullptr);
    // Three adds leave two rows: the second 7 takes the slot of the first, so the list reads 7, 3
    // and the single row is 7 with price 3.
    const auto list = tables.ConfigList<TarvaneShopConfig>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, 7);
    EXPECT_EQ(list[1]->ID, 3);
    EXPECT_EQ(tables.SingleConfig<TarvaneShopConfig>()->ID, 7);
}

TEST(ConfigTables, MissingAndEmptyTables) {
    ConfigTables tables;
    EXPECT_EQ(tables.Config<TarvaneConfig>(1), nullptr);
    EXPECT_TRUE(tables.ConfigList<TarvaneConfig>().empty());
    EXPECT_EQ(tables.SingleConfig<TarvaneConfig>(), nullptr);
    // A table that exists but holds no rows must read just like one that was never added.
    tables.AddEmptyTable<TarvaneConfig>();
    EXPECT_TRUE(tables.ConfigList<TarvaneConfig>().empty());
    EXPECT_EQ(tables.SingleConfig<TarvaneConfig>(), nullptr);
}

TEST(ConfigTables, LoadTableKeysRowsByMemberName) {
    ConfigTables tables;
    // The member name is the key and the ID field is not consulted, so the row with ID 8 cannot be
    // found under 8.
    const auto json = nlohmann::ordered_json::parse(R"({"7": {"ID": 7}, "07": {"ID": 8}, "2": {"ID": 2}})");
    ASSERT_TRUE(tables.LoadTable<TarvaneShopConfig>(json));
    EXPECT_EQ(tables.Config<TarvaneShopConfig>(7)->ID, 7);
    EXPECT_EQ(tables.Config<TarvaneShopConfig>(8), nullptr);  // stands under "07"
    EXPECT_EQ(tables.ConfigList<TarvaneShopConfig>().size(), 3u);
    // A wrong JSON kind and an unreadable file are reported by the return value.
    EXPECT_FALSE(tables.LoadTable<TarvaneShopConfig>(nlohmann::ordered_json::array()));
    EXPECT_FALSE(tables.LoadTableFile<TarvaneShopConfig>("/nonexistent/table.json"));
}

}  // namespace
