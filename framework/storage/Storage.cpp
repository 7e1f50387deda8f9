#include "framework/storage/Storage.h"

#include "framework/core/Framework.h"
#include "framework/core/FrameworkEventName.h"

namespace DIDadezazev {

void Storage::DispatchDirty(bool force_save) {
    Framework* framework = Framework::Instance();
    if (framework == nullptr || framework->EventManager() == nullptr) return;
    Framework::DispatchEvent(FrameworkEventName::FrameworkStorageDirty, {force_save});
}

}  // namespace DIDadezazev
