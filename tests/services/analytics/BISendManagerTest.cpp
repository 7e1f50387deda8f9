#include <gtest/gtest.h>

#include <set>

#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/system/Files.h"
#include "services/analytics/FTEData.h"
#include "tests/services/analytics/AnalyticsWorld.h"

namespace {

using namespace tarvane_test_support;
using DIDadezazev::BISendManager;
using platform::engine::Prefs;

using Sender = AnalyticsFixture;

TEST_F(Sender, SendsThreeHundredEventsAs128And128And44OverThreePeriods) {
    QueueEvents(0, 300);
    Advance(9900);
    EXPECT_EQ(server.RequestCount(), 0u);
    std::vector<std::size_t> sizes;
    for (int period = 0; period < 4; ++period) {
        Advance(10000);
        const auto requests = server.KitRequests();
        sizes.clear();
        for (const auto& request : requests) {
            ASSERT_TRUE(request.Parsed);
            sizes.push_back(request.Events->BiEvents.size());
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{128, 128, 44}));
    const auto numbers = DeliveredNumbers();
    ASSERT_EQ(numbers.size(), 300u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(numbers[i], std::to_string(i));  // oldest first, each once
    EXPECT_EQ(sender->QueueSize(), 0u);
}

TEST_F(Sender, TheSavedQueueSurvivesARestart) {
    Restart(false);  // no kit host: nothing leaves the queue
    QueueEvents(0, 5);
    auto click = std::make_shared<DIDadezazev::BI>();
    click->BIType = DIDadezazev::BIType::UIEvent;
    click->EventType = "ButtonClicked";
    click->Target = "Win/Ok";
    hub->AddBI(click);  // the first hub record turns saving on
    Advance(2000);
    ASSERT_TRUE(Prefs::HasKey(BISendManager::LocalBIKey));

    Restart(false);
    const auto restored = sender->QueuedEvents();
    ASSERT_EQ(restored.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(NumberOf(*restored[i]), std::to_string(i));
    auto ui = PayloadOf(*restored[5]);
    ASSERT_NE(ui->GameEvent(), nullptr);
    EXPECT_EQ(ui->GameEvent()->GameEventType, KitProtocol::BiEventDrumlane_Types::GAME_EVENT_UI_TRIGGER);
    EXPECT_EQ(ui->GameEvent()->Data1, "ButtonClicked");
    EXPECT_EQ(ui->GameEvent()->Data2, "");
    EXPECT_EQ(ui->GameEvent()->Data3, "Win/Ok");

    // Kept, not lost, for as long as no kit host is configured.
    Advance(60000);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(sender->QueueSize(), 6u);
}

TEST_F(Sender, ASaveOfAnEmptyQueueDeletesTheKey) {
    Prefs::SetString(BISendManager::LocalBIKey, "not base64 at all !");
    Restart();  // a stored value that does not parse is dropped, once a copy of it is kept
    EXPECT_EQ(sender->QueueSize(), 0u);
    EXPECT_FALSE(Prefs::HasKey(BISendManager::LocalBIKey));
    const auto copies =
        platform::engine::KeptCopies::List(Prefs::Folder() / BISendManager::DamagedQueueFileName);
    ASSERT_FALSE(copies.empty());
    std::string kept;
    std::string error;
    ASSERT_TRUE(platform::engine::Files::TryReadAllText(copies.back(), kept, error)) << error;
    EXPECT_EQ(kept, "not base64 at all !");

    QueueEvents(0, 1);
    auto record = std::make_shared<DIDadezazev::BI>();
    record->BIType = DIDadezazev::BIType::GameEvent;  // not a UI record: not sent to the kit
    hub->AddBI(record);
    Advance(2000);
    EXPECT_TRUE(Prefs::HasKey(BISendManager::LocalBIKey));
    EXPECT_EQ(sender->QueueSize(), 1u);
    Advance(10000);  // uploaded
    Advance(2000);   // and the next save finds the queue empty
    EXPECT_EQ(sender->QueueSize(), 0u);
    EXPECT_FALSE(Prefs::HasKey(BISendManager::LocalBIKey));
}

TEST_F(Sender, AFailingServerIsRetriedAfter2And4And8And16And32Seconds) {
    server.SetHandler([](const KitTestServer::Received&) {
        KitTestServer::Reply reply;
        reply.Status = 500;
        return reply;
    });
    QueueEvents(0, 3);
    Advance(10000 + 70000);
    ASSERT_EQ(request_times.size(), 6u);
    std::vector<std::int64_t> waits;
    for (std::size_t i = 1; i < request_times.size(); ++i)
        waits.push_back(request_times[i] - request_times[i - 1]);
    const std::vector<std::int64_t> expected = {2000, 4000, 8000, 16000, 32000};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(waits[i], expected[i], 200) << "retry " << i + 1;
    Advance(60000);
    EXPECT_EQ(server.RequestCount(), 6u);  // then the batch is given up
    EXPECT_EQ(sender->PendingBatches(), 0u);
}

TEST_F(Sender, AFullQueueDropsExactlyTheOldest) {
    QueueEvents(0, static_cast<int>(BISendManager::MaxQueueSize) + 1);
    const auto queued = sender->QueuedEvents();
    ASSERT_EQ(queued.size(), BISendManager::MaxQueueSize);
    EXPECT_EQ(NumberOf(*queued.front()), "1");
    EXPECT_EQ(NumberOf(*queued.back()), std::to_string(BISendManager::MaxQueueSize));
}

TEST_F(Sender, EventsSentWhileOfflineGoOutOnceTheServerIsBack) {
    platform::engine::Network::SetReachability(platform::engine::NetworkReachability::NotReachable);
    QueueEvents(0, 300);
    Advance(60000);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(sender->QueueSize(), 0u);  // all three batches wait
    EXPECT_EQ(sender->PendingBatches(), 3u);

    // Back online, but the server refuses connections for a while: the batches retry.
    server.SetRefusing(true);
    platform::engine::Network::ResetOverride();
    QueueEvents(300, 10);
    Advance(5000);
    server.SetRefusing(false);
    Advance(120000);

    const auto numbers = DeliveredNumbers();
    const std::set<std::string> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.size(), 310u);   // none twice
    EXPECT_EQ(distinct.size(), 310u);  // none lost
    EXPECT_EQ(sender->PendingBatches(), 0u);
}

TEST_F(Sender, BuildsTheEventHeaderAndPayloadCommon) {
    auto& share = *game->framework->ShareDataManager()->Data<DIDadezazev::CommonShareData>();
    share.OnReceivedServerTimestamp(1'700'000'000'000);
    sender->SendFTEEvent(DIDadezazev::FTEData::PveTreasure);  // before the first login

    auto player = std::make_shared<DIDadezazev::Common::PlayerData>();
    player->InfoData = std::make_shared<DIDadezazev::Common::PlayerInfoData>();
    player->InfoData->SequenceId = 4242;
    player->InfoData->Nickname = "Ada";
    player->BattleData = std::make_shared<DIDadezazev::Common::BattleData>();
    player->BattleData->MedalCount = 77;
    auto coins = std::make_shared<DIDadezazev::Common::ResourceData>();
    coins->Id = 1;
    coins->Count = 350;
    player->ResourceDict.Set(1, coins);
    share.SetPlayerData(player);
    sender->SendFTEEvent(DIDadezazev::FTEData::AdjustHero, "", "x");

    const auto queued = sender->QueuedEvents();
    ASSERT_EQ(queued.size(), 2u);
    const auto& before = *queued[0];
    ASSERT_NE(before.Common, nullptr);
    EXPECT_EQ(before.Common->PlayerId, 0u);
    EXPECT_EQ(before.Common->PlayerName, "");
    EXPECT_EQ(before.Common->CreatedAt, 1'700'000'000'000u);
    EXPECT_EQ(before.Common->Environment, "prod");
    EXPECT_EQ(before.Common->Platform, KitProtocol::PLATFORM_GOOGLE);
    EXPECT_EQ(before.PayloadType, "BiEventDrumlane");
    auto fte = PayloadOf(before);
    ASSERT_NE(fte->Common, nullptr);
    EXPECT_TRUE(fte->Common->Equals(KitProtocol::BiEventDrumlane_Types_Common()));
    EXPECT_EQ(fte->GameEvent()->GameEventType, KitProtocol::BiEventDrumlane_Types::FTE_EVENT);
    EXPECT_EQ(fte->GameEvent()->Data1, "6");
    EXPECT_EQ(fte->GameEvent()->Data2, "PveTreasure");
    EXPECT_EQ(fte->GameEvent()->Data3, "");

    const auto& after = *queued[1];
    EXPECT_EQ(after.Common->PlayerId, 4242u);
    EXPECT_EQ(after.Common->PlayerName, "Ada");
    auto hero = PayloadOf(after);
    EXPECT_EQ(hero->Common->Coin, 350u);
    EXPECT_EQ(hero->Common->MedalCount, 77u);
    EXPECT_EQ(hero->GameEvent()->Data1, "16");
    EXPECT_EQ(hero->GameEvent()->Data3, "");
    EXPECT_EQ(hero->GameEvent()->Data4, "x");
}

}  // namespace

namespace {

using namespace tarvane_test_support;

// The kit client names the logged-in player in "x-debug-player-id", and no one before the login.
TEST_F(AnalyticsFixture, KitRequestsCarryThePlayersSequenceNumberAfterLogin) {
    QueueEvents(0, 1);
    Advance(10000);
    auto player = std::make_shared<DIDadezazev::Common::PlayerData>();
    player->InfoData = std::make_shared<DIDadezazev::Common::PlayerInfoData>();
    player->InfoData->SequenceId = 18446744073709551615u;
    game->framework->ShareDataManager()->Data<DIDadezazev::CommonShareData>()->SetPlayerData(player);
    QueueEvents(1, 1);
    Advance(10000);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].HasHeader("x-debug-player-id"));
    EXPECT_EQ(requests[1].Header("x-debug-player-id"), "18446744073709551615");
}

}  // namespace
