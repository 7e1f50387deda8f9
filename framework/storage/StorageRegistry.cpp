/*
 * Supplies the fixed set of storage records; the registry keeps no reference, so the caller owns
 * them.
 */
#include "framework/storage/StorageRegistry.h"

#include "framework/storage/CommonStorage.h"
#include "framework/storage/FakeServerDataBaseStorage.h"

namespace DIDadezazev {

std::vector<std::shared_ptr<Storage>> StorageRegistry::GetRegisteredStorage() {
    return {std::make_shared<CommonStorage>(), std::make_shared<FakeServerDataBaseStorage>()};
}

}  // namespace DIDadezazev
