#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Framework.h"
#include "framework/core/Module.h"
#include "framework/storage/Storage.h"

namespace DIDadezazev {

// Local storage: the records of the storage registry, looked up by class.
class StorageManager : public Module<Framework> {
public:
    template <class T>
    std::shared_ptr<T> Storage() const {
        const std::string name = ShortTypeName(typeid(T));
        for (const auto& [record_name, record] : _storage_dict)
            if (record_name == name) return std::dynamic_pointer_cast<T>(record);
        return nullptr;
    }

    // Fresh records at their defaults.
    void Reset();

protected:
    Routine on_init(ParamList param_list) override;

private:
    void init_storage_dict();

    std::vector<std::pair<std::string, std::shared_ptr<DIDadezazev::Storage>>> _storage_dict;
};

}  // namespace DIDadezazev
