#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Network.h"
#include "platform/services/AttributionService.h"
#include "platform/services/TelemetryService.h"
#include "schemas/drumlane/drumlane_bi.msg.h"
#include "services/analytics/BIManager.h"
#include "services/analytics/BISendManager.h"
#include "services/kit/OstrelProtocolManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/http/KitTestServer.h"

namespace tarvane_test_support {

namespace KitProtocol = OstrelSDK::Network::API::Protocol;

inline constexpr const char* kKitSecret = "analytics-test-secret";

// A started framework with the kit client and the analytics sender registered as at start-up, a
// kit server on loopback, and a fake clock: Advance ticks the tree in 100 ms frames and, after each,
// lets any request in flight finish before the clock moves on.
class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::engine::Prefs::DeleteAll();
        platform::engine::Network::ResetOverride();
        platform::services::TelemetryService::Instance().Reset();
        platform::services::AttributionService::Instance().Reset();
        Start();
    }
    void TearDown() override {
        game.reset();
        platform::engine::Network::ResetOverride();
        platform::engine::Prefs::DeleteAll();
        platform::engine::Prefs::Save();
    }

    void Start(bool with_host = true) {
        game = std::make_unique<GameWorld>();
        game->Start();
        DIDadezazev::SubsystemContainer* container = game->framework->SubsystemContainer();
        game->RunUntil(container->RegisterSubsystem<DIDadezazev::OstrelProtocolManager>());
        kit = container->Subsystem<DIDadezazev::OstrelProtocolManager>();
        kit->Configure(with_host ? server.Host() : "", kKitSecret);
        game->RunUntil(container->RegisterSubsystem<DIDadezazev::BISendManager>());
        sender = container->Subsystem<DIDadezazev::BISendManager>();
        hub = container->Subsystem<DIDadezazev::BIManager>();
        now_ms = 0;
    }
    // Ends the game (the preferences written to disk as the frame host does at exit) and starts
    // a new one that reads them back.
    void Restart(bool with_host = true) {
        game.reset();
        const auto folder = platform::engine::Prefs::Folder();
        platform::engine::Prefs::Save();
        platform::engine::Prefs::SetFolder(folder / "elsewhere");
        platform::engine::Prefs::SetFolder(folder);
        Start(with_host);
    }

    void Advance(std::int64_t ms) {
        for (std::int64_t step = 0; step < ms; step += 100) {
            game->Frame(0.1f);
            now_ms += 100;
            settle();
            const std::size_t seen = server.RequestCount();
            while (request_times.size() < seen)
                request_times.push_back(now_ms);
        }
    }
    void settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (kit->InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game->Frame(0.0f);
        }
        ASSERT_EQ(kit->InFlight(), 0u);
    }

    // Queues game events whose data1 is their number.
    void QueueEvents(int first, int count) {
        for (int i = first; i < first + count; ++i) {
            auto game_event = std::make_shared<KitProtocol::BiEventDrumlane_Types_GameEvent>();
            game_event->Data1 = std::to_string(i);
            sender->SendGameEvent(game_event);
        }
    }
    static std::shared_ptr<KitProtocol::BiEventDrumlane> PayloadOf(const KitProtocol::BiEvent& event) {
        return KitProtocol::BiEventDrumlane::Parser().ParseFrom(event.Payload.Span());
    }
    static std::string NumberOf(const KitProtocol::BiEvent& event) {
        auto payload = PayloadOf(event);
        return payload && payload->GameEvent() ? payload->GameEvent()->Data1 : "?";
    }
    // data1 of every event the server received, in arrival order.
    std::vector<std::string> DeliveredNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& request : server.KitRequests()) {
            if (!request.Parsed) continue;
            for (const auto& event : request.Events->BiEvents)
                numbers.push_back(NumberOf(*event));
        }
        return numbers;
    }

    KitTestServer server{kKitSecret};
    std::unique_ptr<GameWorld> game;
    DIDadezazev::OstrelProtocolManager* kit = nullptr;
    DIDadezazev::BISendManager* sender = nullptr;
    DIDadezazev::BIManager* hub = nullptr;
    std::int64_t now_ms = 0;
    std::vector<std::int64_t> request_times;
};

}  // namespace tarvane_test_support
