#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/Module.h"
#include "platform/services/AttributionService.h"
#include "services/analytics/BIManager.h"

namespace DIDadezazev {

struct AttributionEventConfig {
    std::string Key;
    std::string Token;
};

// The attribution settings asset.
struct AttributionPluginConfiguration {
    std::string AppToken;
    std::vector<AttributionEventConfig> EventConfigList;
};

// The attribution service's wrapper: maps the system's event names to the service's tokens.
// Deferred deep links are not opened by the service: only links of the app's own scheme whose
// path has a registered handler are followed; every other link is logged and dropped.
class AttributionManager : public Module<BIManager> {
public:
    static constexpr const char* DeepLinkScheme = "tarvane";
    using DeepLinkHandler = std::function<void(const std::string& link)>;

    // The service's callbacks point at this wrapper.
    ~AttributionManager() override { platform::services::AttributionService::Instance().Stop(); }

    void AddLoginTrackEvent(const std::string& event_name);
    void AddTrackEvent(const std::string& event_name, const BIInfoDict* info_dict);
    // `path` is what follows "tarvane://", up to any "?" or "#".
    void RegisterDeepLinkHandler(const std::string& path, DeepLinkHandler handler);

    const AttributionPluginConfiguration& Configuration() const { return _attribution_configuration; }
    // Reads the settings asset's JSON form; false with an error for a malformed one.
    static bool TryReadConfiguration(const std::string& json_text,
                                     AttributionPluginConfiguration& configuration, std::string& error);

protected:
    Routine on_init(ParamList param_list) override;

private:
    void on_event_success(const platform::services::AttributionService::EventSuccess& info);
    void on_event_failure(const platform::services::AttributionService::EventFailure& info);
    void on_session_success(const platform::services::AttributionService::SessionSuccess& info);
    void on_session_failure(const platform::services::AttributionService::SessionFailure& info);
    void on_deferred_deeplink(const std::string& link);
    void on_attribution_changed(const platform::services::AttributionService::Attribution& info);
    void load_configuration();

    AttributionPluginConfiguration _attribution_configuration;
    std::map<std::string, std::string> _event_token_dict;
    std::map<std::string, DeepLinkHandler> _deep_link_handlers;
};

}  // namespace DIDadezazev
