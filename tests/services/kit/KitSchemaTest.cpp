#include <gtest/gtest.h>

#include "schemas/bi.msg.h"
#include "schemas/drumlane/drumlane_bi.msg.h"
#include "schemas/error_code.msg.h"
#include "services/kit/KitNames.h"

namespace {

namespace Protocol = OstrelSDK::Network::API::Protocol;

TEST(KitSchema, AnEmptyBatchIsZeroBytes) {
    Protocol::CSendEvents empty;
    EXPECT_TRUE(empty.Serialize().empty());
    auto parsed = Protocol::CSendEvents::Parser().ParseFrom(std::span<const std::uint8_t>());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->BiEvents.size(), 0u);
    EXPECT_NE(Protocol::SSendEvents::Parser().ParseFrom(std::span<const std::uint8_t>()), nullptr);
}

TEST(KitSchema, DefaultsStayOffTheWire) {
    Protocol::BiEvent event;
    event.PayloadType = "BiEventDrumlane";
    auto bytes = event.Serialize();
    auto parsed = Protocol::BiEvent::Parser().ParseFrom(bytes);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->Common, nullptr);  // an absent header stays absent

    event.Common = std::make_shared<Protocol::BiEvent_Types_Common>();
    event.Common->PlayerType = Protocol::PLAYER_TYPE_GUEST;
    event.Common->Environment = "prod";
    // Field 1 with a header holding only field 13: the guest player type is not written.
    const auto with_header = event.Serialize();
    const std::vector<std::uint8_t> header = {0x0A, 0x06, 0x6A, 0x04, 'p', 'r', 'o', 'd'};
    ASSERT_GE(with_header.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), with_header.begin()));
}

TEST(KitSchema, AGameEventPayloadWritesFieldsOneAndElevenOnly) {
    Protocol::BiEventDrumlane payload;
    payload.Common = std::make_shared<Protocol::BiEventDrumlane_Types_Common>();
    payload.Common->Coin = 5;
    auto game_event = std::make_shared<Protocol::BiEventDrumlane_Types_GameEvent>();
    game_event->Data1 = "WindowOpened";
    payload.SetGameEvent(game_event);
    EXPECT_EQ(payload.PayloadCase(), Protocol::BiEventDrumlane::PayloadOneofCase::GameEvent);
    const auto bytes = payload.Serialize();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0x0A);             // field 1
    EXPECT_EQ(bytes[2 + bytes[1]], 0x5A);  // then field 11, nothing more
    payload.SetItemChange(std::make_shared<Protocol::BiEventDrumlane_Types_ItemChange>());
    EXPECT_EQ(payload.PayloadCase(), Protocol::BiEventDrumlane::PayloadOneofCase::ItemChange);
    EXPECT_EQ(payload.GameEvent(), nullptr);
}

TEST(KitSchema, UnnamedErrorNumbersSurvive) {
    Protocol::BiEventDrumlane_Types_ItemChange change;
    change.Reason = static_cast<Protocol::BiEventDrumlane_Types::ItemChangeReason>(3);
    auto parsed = Protocol::BiEventDrumlane_Types_ItemChange::Parser().ParseFrom(change.Serialize());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(static_cast<int>(parsed->Reason), 3);
    EXPECT_EQ(DIDadezazev::KitErrorCodeName(185), "185");
    EXPECT_EQ(DIDadezazev::KitErrorCodeName(500), "500");
}

TEST(KitSchema, CamelCaseNames) {
    EXPECT_EQ(DIDadezazev::KitPlatformName(Protocol::PLATFORM_GOOGLE), "Google");
    EXPECT_EQ(DIDadezazev::KitPlatformName(Protocol::PLATFORM_WP8), "Wp8");
    EXPECT_EQ(DIDadezazev::KitErrorCodeName(Protocol::UNKNOWN_ERROR), "UnknownError");
    EXPECT_EQ(DIDadezazev::KitErrorCodeName(Protocol::HOME_NO_BIND_FB_ERROR), "HomeNoBindFbError");
    EXPECT_EQ(DIDadezazev::KitErrorCodeName(Protocol::SUCCESS), "Success");
}

}  // namespace
