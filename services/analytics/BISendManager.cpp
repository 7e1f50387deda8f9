#include "services/BISendManager.h"

#include <memory>

#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "services/BIContext.h"
#include "services/BIManager.h"

namespace DIDadezazev {

Routine BISendManager::on_init(ParamList) {
    auto context = std::make_shared<BIContext>();
    context->PurchaseEventName = "purchase";
    context->LoginEventName = "social_login";
    if (DIDadezazev::Framework* framework = Framework(); framework && framework->StorageManager()) {
        if (auto common = framework->StorageManager()->Storage<CommonStorage>())
            context->UserID = common->UUID();
    }
    ParamList hub_params;
    hub_params.emplace_back(context);
    co_await Container()->RegisterSubsystem<BIManager>(std::move(hub_params));
}

}  // namespace DIDadezazev
