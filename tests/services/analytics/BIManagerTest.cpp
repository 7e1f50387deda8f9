#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/assets/Resources.h"
#include "services/analytics/AttributionManager.h"
#include "services/analytics/TelemetryManager.h"
#include "tests/services/analytics/AnalyticsWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace tarvane_test_support;
using platform::services::AttributionService;
using platform::services::TelemetryService;

using Hub = AnalyticsFixture;

std::shared_ptr<DIDadezazev::BI> ui_record(std::string event_type, std::string target) {
    auto bi = std::make_shared<DIDadezazev::BI>();
    bi->BIType = DIDadezazev::BIType::UIEvent;
    bi->EventType = std::move(event_type);
    bi->Target = std::move(target);
    return bi;
}

TEST_F(Hub, ForwardsEveryRecordToTheAnalyticsServiceAsOneJsonParameter) {
    Advance(100);  // the dependency check has answered
    ASSERT_TRUE(hub->Telemetry()->IsAvailable());
    hub->AddBI(ui_record("ButtonClicked", "Win/Ok"));
    auto empty = std::make_shared<DIDadezazev::BI>();
    empty->EventType = "WindowOpened";
    hub->AddBI(empty);

    const auto& events = TelemetryService::Instance().Events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "ButtonClicked");
    EXPECT_EQ(events[0].ParameterName, "param");
    EXPECT_EQ(events[0].ParameterValue, "{\n  \"Target\": \"Win/Ok\"\n}");
    EXPECT_EQ(events[1].ParameterValue, "{}");

    const auto packed = hub->PackBI();
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0]->EventType, "ButtonClicked");
    EXPECT_TRUE(hub->PackBI().empty());
}

TEST_F(Hub, AUserIdGivenBeforeTheCheckIsAppliedWhenItSucceeds) {
    TelemetryService::Instance().HoldChecks = true;
    Restart();
    hub->SetTelemetryUserID("player-7");
    hub->AddBI(ui_record("WindowShow", "Win"));
    EXPECT_EQ(TelemetryService::Instance().UserId, "");
    EXPECT_TRUE(TelemetryService::Instance().Events.empty());  // dropped while unavailable

    TelemetryService::Instance().CompleteHeldChecks(TelemetryService::DependencyStatus::Available);
    Advance(100);
    EXPECT_EQ(TelemetryService::Instance().UserId, "player-7");
    EXPECT_EQ(TelemetryService::Instance().CrashUserId, "player-7");
}

TEST_F(Hub, AFailedCheckLeavesTheServiceUnusedForTheRun) {
    TelemetryService::Instance().HoldChecks = true;
    Restart();
    LogCapture log;
    TelemetryService::Instance().CompleteHeldChecks(TelemetryService::DependencyStatus::UnavailableMissing);
    Advance(100);
    EXPECT_TRUE(log.Contains("[W]> Telemetry DependencyStatus Not Available: UnavailableMissing"));
    hub->SetTelemetryUserID("x");
    hub->AddBI(ui_record("WindowShow", "Win"));
    EXPECT_FALSE(hub->Telemetry()->IsAvailable());
    EXPECT_TRUE(TelemetryService::Instance().Events.empty());
    EXPECT_EQ(TelemetryService::Instance().UserId, "");
}

class HubWithAttribution : public AnalyticsFixture {
protected:
    void SetUp() override {
        settings_file = platform::engine::Resources::Folder() / "ProjectConfiguration" /
                        "AttributionPluginConfiguration.json";
        std::filesystem::create_directories(settings_file.parent_path());
        std::ofstream(settings_file) << R"({"AppToken": "app-token", "EventConfigList": [
            {"Key": "social_login", "Token": "old"}, {"Key": "ButtonClicked", "Token": "tok-click"},
            {"Key": "social_login", "Token": "tok-login"}]})";
        AnalyticsFixture::SetUp();
    }
    void TearDown() override {
        AnalyticsFixture::TearDown();
        std::filesystem::remove(settings_file);
    }
    std::filesystem::path settings_file;
};

TEST_F(HubWithAttribution, ReportsTheLoginToBothServices) {
    Advance(100);
    const AttributionService& attribution = AttributionService::Instance();
    ASSERT_TRUE(attribution.Started);
    EXPECT_EQ(attribution.Configured.AppToken, "app-token");
    EXPECT_EQ(attribution.Configured.StartDelaySeconds, 10);
    EXPECT_FALSE(attribution.Configured.SendInBackground);
    hub->AddLoginTrackEvent();
    ASSERT_EQ(attribution.Events.size(), 1u);
    EXPECT_EQ(attribution.Events[0].Token, "tok-login");  // the later row wins
    EXPECT_TRUE(attribution.Events[0].PartnerParameters.empty());
    ASSERT_EQ(TelemetryService::Instance().Events.size(), 1u);
    EXPECT_EQ(TelemetryService::Instance().Events[0].Name, "social_login");

    hub->Attribution()->AddTrackEvent("ButtonClicked", nullptr);
    LogCapture log;
    hub->Attribution()->AddTrackEvent("Unknown", nullptr);
    EXPECT_TRUE(log.Contains("[W]> AddTrackEvent Warning: Not Contains Event: Unknown"));
    EXPECT_EQ(attribution.Events.size(), 2u);
}

TEST_F(Hub, WithoutALoginRowOnlyTheAnalyticsServiceHearsOfTheLogin) {
    Advance(100);
    hub->AddLoginTrackEvent();
    EXPECT_TRUE(AttributionService::Instance().Events.empty());
    ASSERT_EQ(TelemetryService::Instance().Events.size(), 1u);
    EXPECT_EQ(TelemetryService::Instance().Events[0].ParameterValue, "{}");
}

TEST_F(Hub, DeepLinksReachOnlyAllowListedHandlersOfTheAppsScheme) {
    const AttributionService& attribution = AttributionService::Instance();
    EXPECT_FALSE(attribution.Configured.LaunchDeferredDeeplink);  // the service never opens links itself
    std::vector<std::string> followed;
    hub->Attribution()->RegisterDeepLinkHandler("reward",
                                                [&](const std::string& link) { followed.push_back(link); });
    LogCapture log;
    for (const char* link : {"tarvane://reward?id=3", "https://evil.example/reward", "tarvane://shell?cmd=rm",
                             "tarvanex://reward", "javascript:alert(1)"})
        attribution.Configured.OnDeferredDeeplink(link);
    EXPECT_EQ(followed, (std::vector<std::string>{"tarvane://reward?id=3"}));
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 4u);
}

TEST_F(Hub, TheAttributionCallbacksOnlyLog) {
    LogCapture log;
    AttributionService::EventFailure failure;
    failure.Message = "no network";
    failure.WillRetry = true;
    AttributionService::Instance().Configured.OnEventFailure(failure);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[I]> Event tracking failed!",
                                                     "[I]> Message: no network", "[I]> WillRetry: True"}));
}

}  // namespace

namespace {

using namespace tarvane_test_support;

TEST_F(AnalyticsFixture, AHubRegisteredWithoutAContextUsesAnEmptyOne) {
    DIDadezazev::SubsystemContainer* container = game->framework->SubsystemContainer();
    game->RunUntil(container->DeregisterSubsystem<DIDadezazev::BISendManager>());  // it listens to the hub
    game->RunUntil(container->DeregisterSubsystem<DIDadezazev::BIManager>());
    LogCapture log;
    game->RunUntil(container->RegisterSubsystem<DIDadezazev::BIManager>());
    EXPECT_TRUE(log.Contains("[E]> BIManager Context Was Null"));
    auto* fresh = container->Subsystem<DIDadezazev::BIManager>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Context().LoginEventName, "");
    EXPECT_NE(fresh->Attribution(), nullptr);
    EXPECT_NE(fresh->Telemetry(), nullptr);
}

}  // namespace
