/*
 * Checks the manager that owns one shared record per type, creates it on first request and ticks
 * it with the framework's frames. The tests hold shared pointers to records across removals and
 * resets to tell a kept record from a replaced one. Listeners belong to a record, not to the
 * manager, so they are lost when it is replaced.
 */
#include "framework/sharedata/ShareDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/NetShareData.h"
#include "framework/sharedata/RoomShareData.h"
#include "tests/support/FrameworkFixture.h"

namespace DIDadezazev {
namespace {

class ShareDataManagerTest : public tarvane_test_support::FrameworkFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, and the manager can be fetched only once start-up has
        // registered it.
        FrameworkFixture::SetUp();
        started_framework();
        manager = framework->ShareDataManager();
        ASSERT_NE(manager, nullptr);
    }
    ShareDataManager* manager = nullptr;
};

TEST_F(ShareDataManagerTest, EveryCallerGetsTheOneInstanceCreatedOnFirstUse) {
    EXPECT_EQ(manager->DataCount(), 0u);
    const std::shared_ptr<CommonShareData> first = manager->Data<CommonShareData>();
    EXPECT_EQ(manager->Data<CommonShareData>(), first);
    manager->Data<BattleShareData>();
    EXPECT_EQ(manager->DataCount(), 2u);
    manager->RemoveData<CommonShareData>();
    // first still holds the removed record, so its address can not be reused and the comparison is
    // reliable.
    EXPECT_NE(manager->Data<CommonShareData>(), first);
}

TEST_F(ShareDataManagerTest, ChangesAreDeliveredAtTheNextFrame) {
    std::vector<std::int32_t> ids;
    manager->Data<BattleShareData>()->AddPropertyListener(
        BattleShareData::BattlePlayerIDProperty,
        Action<std::int32_t>([&](std::int32_t id) { ids.push_back(id); }));
    manager->Data<BattleShareData>()->SetBattlePlayerID(7);
    manager->Data<BattleShareData>()->SetBattlePlayerID(8);
    EXPECT_TRUE(ids.empty());
    // The frame ticks the record, which delivers only the last of the two values.
    frame();
    EXPECT_EQ(ids, std::vector<std::int32_t>{8});
}

TEST_F(ShareDataManagerTest, ResetAllDataReplacesEveryRecordButTheExceptions) {
    const auto common = manager->Data<CommonShareData>();
    const auto battle = manager->Data<BattleShareData>();
    const auto room = manager->Data<RoomShareData>();
    std::vector<std::string> heard;
    common->AddPropertyListener(
        CommonShareData::TokenProperty,
        Action<std::string>([&](const std::string& token) { heard.push_back(token); }));

    // Exceptions are named by type: the room record stays the same object while the other two are
    // replaced.
    manager->ResetAllData({typeid(RoomShareData)});
    EXPECT_NE(manager->Data<CommonShareData>(), common);
    EXPECT_NE(manager->Data<BattleShareData>(), battle);
    EXPECT_EQ(manager->Data<RoomShareData>(), room);
    // The listener was on the old record, so a change on the new one does not reach it.
    manager->Data<CommonShareData>()->SetToken("new record");
    frame();
    EXPECT_TRUE(heard.empty());

    manager->ResetAllData();
    EXPECT_NE(manager->Data<RoomShareData>(), room);
    // Only the room record was requested after this reset, yet three are counted: a reset puts new
    // records in place instead of just dropping the old ones.
    EXPECT_EQ(manager->DataCount(), 3u);
}

TEST_F(ShareDataManagerTest, ARecordCreatedDuringTheTickIsFirstTickedNextFrame) {
    std::vector<std::int32_t> rooms;
    manager->Data<CommonShareData>()->AddPropertyListener(
        CommonShareData::TokenProperty, Action<std::string>([&](const std::string&) {
            // First request for this type, made while the manager is ticking its records. The new
            // record joins in the next frame, so its change is delivered one frame later.
            const auto battle = manager->Data<BattleShareData>();
            battle->AddPropertyListener(BattleShareData::BattleRoomIDProperty,
                                        Action<std::int32_t>([&](std::int32_t id) { rooms.push_back(id); }));
            battle->SetBattleRoomID(3);
        }));
    manager->Data<CommonShareData>()->SetToken("t");
    frame();
    EXPECT_TRUE(rooms.empty());
    frame();
    EXPECT_EQ(rooms, std::vector<std::int32_t>{3});
}

}  // namespace
}  // namespace DIDadezazev
