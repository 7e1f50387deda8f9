/*
 * Static, so storage collections, which are not records themselves, can report changes through it
 * too.
 */
#include "framework/storage/Storage.h"

#include "framework/core/FrameworkEventName.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

void Storage::DispatchDirty(bool force_save) {
    Framework::TryDispatchEvent(FrameworkEventName::FrameworkStorageDirty, {force_save});
}

}  // namespace DIDadezazev
