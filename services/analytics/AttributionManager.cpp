/*
 * Connects the game to the attribution service: settings become a table from event names to
 * tokens, and the service's reports become log lines. on_init loads the settings first, because
 * both the app token and the table come from them, then starts the service with callbacks bound to
 * this object. Tracking calls look their event up in the table and send nothing when it is absent.
 * Deferred links travel the other way, from the service to a handler found by path.
 */
#include "services/analytics/AttributionManager.h"

#include <nlohmann/json.hpp>

#include "framework/core/Environment.h"
#include "framework/core/Logger.h"
#include "platform/engine/assets/Resources.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::services::AttributionService;
using platform::text::Format;

namespace {
// Empty values print nothing, so a report's log holds just the fields the service filled in.
void log_if(const char* format, const std::string& value) {
    if (!value.empty()) Logger::Log(Format(format, value));
}
const char* flag(bool value) {
    return value ? "True" : "False";
}
// The fields an event report and a session report share with their failure forms.
template <class Info>
void log_event_fields(const Info& info) {
    log_if("Message: {0}", info.Message);
    log_if("Timestamp: {0}", info.Timestamp);
    log_if("Adid: {0}", info.Adid);
    log_if("EventToken: {0}", info.EventToken);
    log_if("CallbackId: {0}", info.CallbackId);
    log_if("JsonResponse: {0}", info.JsonResponse);
}

// Leaves out EventToken and CallbackId, so the session report types need not have those members.
template <class Info>
void log_session_fields(const Info& info) {
    log_if("Message: {0}", info.Message);
    log_if("Timestamp: {0}", info.Timestamp);
    log_if("Adid: {0}", info.Adid);
    log_if("JsonResponse: {0}", info.JsonResponse);
}
}  // namespace

// Parses into a local object and moves it out at the end, so on failure the caller's configuration
// keeps its former content. Absent keys become empty strings or an empty list, while a value of
// the wrong type, such as a number for Token, throws and is returned as the error.
bool AttributionManager::TryReadConfiguration(const std::string& json_text,
                                              AttributionPluginConfiguration& configuration,
                                              std::string& error) {
    try {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(json_text);
        AttributionPluginConfiguration read;
        read.AppToken = json.value("AppToken", "");
        for (const auto& row : json.value("EventConfigList", nlohmann::ordered_json::array()))
            read.EventConfigList.push_back({row.value("Key", ""), row.value("Token", "")});
        configuration = std::move(read);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

void AttributionManager::load_configuration() {
    std::string text;
    std::string error;
    if (!platform::engine::Resources::TryLoadText(Environment::AttributionPluginConfigurationPath(), text)) {
        Logger::Log(std::string("AttributionManager: no settings asset at ") +
                    Environment::AttributionPluginConfigurationPath());
    } else if (!TryReadConfiguration(text, _attribution_configuration, error)) {
        Logger::Warning("AttributionManager: settings asset does not parse: " + error);
    }
    // Rebuilt even when loading failed, from whatever configuration is held then; on a first start
    // that is an empty one, so no event has a token. If two rows share a Key, the later row's
    // token wins.
    _event_token_dict.clear();
    for (const AttributionEventConfig& row : _attribution_configuration.EventConfigList)
        _event_token_dict[row.Key] = row.Token;
}

Routine AttributionManager::on_init(ParamList) {
    load_configuration();
    AttributionService::Settings settings;
    settings.AppToken = _attribution_configuration.AppToken;
    settings.Production = true;
    settings.LogLevel = "Info";
    settings.SendInBackground = false;
    settings.EventBuffering = true;
    settings.LaunchDeferredDeeplink = false;  // we follow allow-listed links ourselves
    settings.StartDelaySeconds = 10;
    settings.LogDelegate = [](const std::string& line) { Logger::Log(line); };
    settings.OnEventSuccess = [this](const auto& info) { on_event_success(info); };
    settings.OnEventFailure = [this](const auto& info) { on_event_failure(info); };
    settings.OnSessionSuccess = [this](const auto& info) { on_session_success(info); };
    settings.OnSessionFailure = [this](const auto& info) { on_session_failure(info); };
    settings.OnDeferredDeeplink = [this](const std::string& link) { on_deferred_deeplink(link); };
    settings.OnAttributionChanged = [this](const auto& info) { on_attribution_changed(info); };
    // The callbacks capture this, so the service must not call them after this object is gone; the
    // destructor calls Stop for that reason.
    AttributionService::Instance().Start(std::move(settings));
    co_await platform::engine::NextFrame();
}

// A login event without a token is skipped silently, whereas AddTrackEvent logs a warning for the
// same case.
void AttributionManager::AddLoginTrackEvent(const std::string& event_name) {
    const auto found = _event_token_dict.find(event_name);
    if (found == _event_token_dict.end()) return;
    AttributionService::Instance().TrackEvent({found->second, {}});
}

void AttributionManager::AddTrackEvent(const std::string& event_name, const BIInfoDict* info_dict) {
    const auto found = _event_token_dict.find(event_name);
    if (found == _event_token_dict.end()) {
        Logger::Warning("AddTrackEvent Warning: Not Contains Event: " + event_name);
        return;
    }
    AttributionService::TrackedEvent event{found->second, {}};
    // A null dictionary is allowed and sends the event without partner parameters.
    if (info_dict != nullptr) event.PartnerParameters = *info_dict;
    AttributionService::Instance().TrackEvent(std::move(event));
}

// Registering a path again replaces its handler. Handlers are looked up when a link arrives, so
// one registered later does not receive a link that was already dropped.
void AttributionManager::RegisterDeepLinkHandler(const std::string& path, DeepLinkHandler handler) {
    _deep_link_handlers[path] = std::move(handler);
}

void AttributionManager::on_event_success(const AttributionService::EventSuccess& info) {
    Logger::Log("Event tracked successfully!");
    log_event_fields(info);
}

void AttributionManager::on_event_failure(const AttributionService::EventFailure& info) {
    Logger::Log("Event tracking failed!");
    log_event_fields(info);
    Logger::Log(Format("WillRetry: {0}", flag(info.WillRetry)));
}

void AttributionManager::on_session_success(const AttributionService::SessionSuccess& info) {
    Logger::Log("Session tracked successfully!");
    log_session_fields(info);
}

void AttributionManager::on_session_failure(const AttributionService::SessionFailure& info) {
    Logger::Log("Session tracking failed!");
    log_session_fields(info);
    Logger::Log(Format("WillRetry: {0}", flag(info.WillRetry)));
}

void AttributionManager::on_deferred_deeplink(const std::string& link) {
    Logger::Log(Format("Deeplink URL: {0}", link));
    const std::string prefix = std::string(DeepLinkScheme) + "://";
    // True just for links that begin with the prefix; the comparison is case-sensitive.
    if (link.rfind(prefix, 0) == 0) {
        const std::string rest = link.substr(prefix.size());
        const std::string path = rest.substr(0, rest.find_first_of("?#"));
        if (const auto handler = _deep_link_handlers.find(path); handler != _deep_link_handlers.end()) {
            // The handler gets the full link rather than the path, so it can read the query
            // itself.
            handler->second(link);
            return;
        }
    }
    Logger::Warning(Format("Deeplink dropped, no handler of this app for: {0}", link));
}

void AttributionManager::on_attribution_changed(const AttributionService::Attribution& info) {
    Logger::Log("Attribution changed!");
    log_if("Tracker name: {0}", info.TrackerName);
    log_if("Tracker token: {0}", info.TrackerToken);
    log_if("Network: {0}", info.Network);
    log_if("Campaign: {0}", info.Campaign);
    log_if("Adgroup: {0}", info.Adgroup);
    log_if("Creative: {0}", info.Creative);
    log_if("Click label: {0}", info.ClickLabel);
    log_if("ADID: {0}", info.Adid);
}

}  // namespace DIDadezazev
