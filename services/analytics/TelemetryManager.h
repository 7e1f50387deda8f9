#pragma once

#include <memory>
#include <string>

#include "framework/core/Module.h"
#include "platform/services/TelemetryService.h"
#include "services/analytics/BIManager.h"

namespace DIDadezazev {

// The analytics and crash-report service's wrapper. Unavailable until the service's dependency
// check succeeds; events and user ids given before that are dropped (the hub's kept user id is
// applied when the check succeeds).
class TelemetryManager : public Module<BIManager> {
public:
    bool IsAvailable() const { return _is_available; }
    void SetUserID(const std::string& user_id);
    void AddTrackEvent(const std::string& event_name, const BIInfoDict* info_dict);

protected:
    Routine on_init(ParamList param_list) override;

private:
    Routine wait_for_check(std::shared_ptr<platform::services::TelemetryService::Check> check);
    void on_dependencies_checked(platform::services::TelemetryService::DependencyStatus status);

    bool _is_available = false;
};

}  // namespace DIDadezazev
