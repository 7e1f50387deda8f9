/*
 * Passes events and user ids to the telemetry service once its dependency check has succeeded.
 * on_init starts the check in a routine of its own and does not wait for the result, so start-up
 * goes on while wait_for_check polls once a frame. on_dependencies_checked then sets
 * _is_available, the flag that SetUserID and AddTrackEvent test first.
 */
#include "services/analytics/TelemetryManager.h"

#include <nlohmann/json.hpp>

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::services::TelemetryService;

Routine TelemetryManager::on_init(ParamList) {
    Logger::Log("TelemetryManager Start Init");
    _is_available = false;
    StartRoutine(wait_for_check(TelemetryService::Instance().CheckAndFixDependenciesAsync()));
    co_await platform::engine::NextFrame();
}

Routine TelemetryManager::wait_for_check(std::shared_ptr<TelemetryService::Check> check) {
    while (!check->Done)
        co_await platform::engine::NextFrame();
    on_dependencies_checked(check->Status);
}

void TelemetryManager::on_dependencies_checked(TelemetryService::DependencyStatus status) {
    const char* name = platform::services::DependencyStatusName(status);
    Logger::Log(std::string("TelemetryManager ContinueWithOnMainThread: ") + name);
    if (status != TelemetryService::DependencyStatus::Available) {
        Logger::Warning(platform::text::Format("Telemetry DependencyStatus Not Available: {0}", name));
        return;
    }
    _is_available = true;
    TelemetryService& service = TelemetryService::Instance();
    // Makes up for a SetUserID call that came before the check ended. Without a hub, or with an
    // empty id, no user id is set here.
    if (BIManager* hub = main_module(); hub != nullptr && !hub->Context().TelemetryUserID.empty()) {
        service.SetUserId(hub->Context().TelemetryUserID);
        service.SetCrashUserId(hub->Context().TelemetryUserID);
    }
    Logger::Log(std::string("TelemetryManager IsFaultReportCollectionEnabled: ") +
                (service.IsCrashCollectionEnabled() ? "True" : "False"));
}

void TelemetryManager::SetUserID(const std::string& user_id) {
    if (!_is_available) return;
    TelemetryService::Instance().SetUserId(user_id);
    TelemetryService::Instance().SetCrashUserId(user_id);
}

// A null info_dict is allowed and sends an empty object. The fields travel as one JSON text under
// the single key "param", so the service sees one parameter however many fields there are.
void TelemetryManager::AddTrackEvent(const std::string& event_name, const BIInfoDict* info_dict) {
    if (!_is_available) return;
    nlohmann::ordered_json param = nlohmann::ordered_json::object();
    if (info_dict != nullptr)
        for (const auto& [key, value] : *info_dict)
            param[key] = value;
    TelemetryService::Instance().LogEvent(event_name, "param", param.dump(2));
}

}  // namespace DIDadezazev
