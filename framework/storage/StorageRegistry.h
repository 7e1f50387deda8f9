#pragma once

#include <memory>
#include <vector>

#include "framework/storage/CommonStorage.h"
#include "framework/storage/Storage.h"

namespace DIDadezazev {

class IStorageRegistry {
public:
    virtual ~IStorageRegistry() = default;
    // New records at their defaults on every call.
    virtual std::vector<std::shared_ptr<Storage>> GetRegisteredStorage() = 0;
};

class StorageRegistry : public IStorageRegistry {
public:
    std::vector<std::shared_ptr<Storage>> GetRegisteredStorage() override {
        return {std::make_shared<CommonStorage>()};
    }
};

}  // namespace DIDadezazev
