/*
 * Checks which gift pack the shop offers a player and which one follows it. Gift pack rows are
 * taken by ascending id with claimed ones left out; the first is the current offer and the second,
 * asked for with true, is the next. When no such row remains, the answer is null.
 */
#include <gtest/gtest.h>

#include "tests/progression/ProgressionTestSupport.h"

namespace {

using namespace tarvane_test_support;
namespace CommonExtension = Progression::CommonExtension;
using Status = Common::RewardStatus;

constexpr std::int32_t GiftPack = Common::ShopProductType::ShopProductType_ArchmageGiftPack;

// Turns a null row into 0, so the case table can write "no pack" as a plain number.
std::int32_t IdOf(const std::shared_ptr<const TarvaneShopConfig>& row) {
    return row ? row->ID : 0;
}

TEST(GiftPack, TheOfferIsTheFirstUnclaimedPackByIdAndNextTheOneAfter) {
    Tables t;
    // Rows go in as 303, 301, 302, so a choice by table order would offer 303 first and fail.
    t.Shop(303, GiftPack);
    t.Shop(101, 2);  // not a gift pack
    t.Shop(301, GiftPack);
    t.Shop(302, GiftPack);
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, Status>> statuses;
        std::int32_t current;
        std::int32_t next;
    };
    // Only the claim status removes a pack. With 302 claimed, 301 and 303 remain, so the next
    // offer jumps over the gap.
    const Case cases[] = {
        {"nothing claimed", {}, 301, 302},
        {"first claimed", {{301, Status::RewardStatus_Claim}}, 302, 303},
        {"two claimed", {{301, Status::RewardStatus_Claim}, {302, Status::RewardStatus_Claim}}, 303, 0},
        {"unlock is not claimed", {{301, Status::RewardStatus_Unlock}}, 301, 302},
        {"a claimed middle pack is skipped", {{302, Status::RewardStatus_Claim}}, 301, 303},
        {"all claimed",
         {{301, Status::RewardStatus_Claim},
          {302, Status::RewardStatus_Claim},
          {303, Status::RewardStatus_Claim}},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player;
        player.GiftPackData = std::make_shared<Common::GiftPackData>();
        for (const auto& [id, status] : c.statuses)
            player.GiftPackData->GiftPackDict.Set(id, status);
        EXPECT_EQ(IdOf(CommonExtension::GetCurrentGiftPackConfig(player, t.tables, false)), c.current);
        EXPECT_EQ(IdOf(CommonExtension::GetCurrentGiftPackConfig(player, t.tables, true)), c.next);
    }
}

TEST(GiftPack, NoPackRowsOfferNothing) {
    Tables t;
    // The shop has a row, but of another product type, so both questions get null.
    t.Shop(101, 2);
    PlayerData player;
    EXPECT_EQ(CommonExtension::GetCurrentGiftPackConfig(player, t.tables, false), nullptr);
    EXPECT_EQ(CommonExtension::GetCurrentGiftPackConfig(player, t.tables, true), nullptr);
}

TEST(GiftPack, AMissingGiftPackRecordIsCreatedEmpty) {
    Tables t;
    t.Shop(301, GiftPack);
    PlayerData player;
    EXPECT_EQ(IdOf(CommonExtension::GetCurrentGiftPackConfig(player, t.tables, false)), 301);
    // The query itself creates the missing record on the player, so it is not a pure read; the
    // record holds no statuses.
    ASSERT_NE(player.GiftPackData, nullptr);
    EXPECT_TRUE(player.GiftPackData->GiftPackDict.empty());
}

}  // namespace
