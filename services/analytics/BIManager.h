#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/analytics/BI.h"
#include "framework/sharedata/Event.h"
#include "framework/subsystem/Subsystem.h"
#include "lobby/common/LobbyServices.h"
#include "net/LoginReport.h"
#include "services/analytics/BIContext.h"

namespace DIDadezazev {

class AttributionManager;
class TelemetryManager;

// An ordered string dictionary of event parameters.
using BIInfoDict = std::vector<std::pair<std::string, std::string>>;

// The analytics hub: every record the window framework produces comes here; each goes at once to
// the analytics service and is kept until the analytics sender collects it for the service kit.
// Takes its context as the first start-up parameter (a std::shared_ptr<BIContext>). The tutorial
// watches its records, and the login hands it the account id.
class BIManager : public Subsystem, public IBIHub, public IBIRecordFeed, public ILoginReport {
public:
    BIContext& Context() { return *_context; }
    const BIContext& Context() const { return *_context; }

    Event<std::shared_ptr<BI>> OnAddBI;
    Event<std::shared_ptr<BI>>& AddedRecords() override { return OnAddBI; }
    void ReportLogin(const std::string& uuid) override { SetTelemetryUserID(uuid); }

    void AddBI(std::shared_ptr<BI> bi) override;
    // The records since the last call, in arrival order.
    std::vector<std::shared_ptr<BI>> PackBI();
    void AddTrackEvent(const std::string& event_name, const BIInfoDict* info_dict);
    void SetTelemetryUserID(const std::string& user_id);
    void AddLoginTrackEvent();

    AttributionManager* Attribution() const { return _attribution_manager; }
    TelemetryManager* Telemetry() const { return _telemetry_manager; }

protected:
    Routine on_init(ParamList param_list) override;

private:
    std::shared_ptr<BIContext> _context = std::make_shared<BIContext>();
    std::vector<std::shared_ptr<BI>> _bi_list;
    std::mutex _bi_lock;
    AttributionManager* _attribution_manager = nullptr;
    TelemetryManager* _telemetry_manager = nullptr;
};

}  // namespace DIDadezazev
