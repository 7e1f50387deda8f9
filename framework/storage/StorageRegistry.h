#pragma once

#include <memory>
#include <vector>

#include "framework/storage/Storage.h"

namespace DIDadezazev {

// Which storage records exist; handed to the framework at start-up.
class IStorageRegistry {
public:
    virtual ~IStorageRegistry() = default;
    virtual std::vector<std::shared_ptr<Storage>> GetRegisteredStorage() = 0;
};

// The built-in registry: on every call a new CommonStorage and a new FakeServerDataBaseStorage,
// in that order, so every call yields records at their defaults.
class StorageRegistry : public IStorageRegistry {
public:
    std::vector<std::shared_ptr<Storage>> GetRegisteredStorage() override;
};

}  // namespace DIDadezazev
