#include "framework/storage/StorageManager.h"

#include "framework/storage/StorageRegistry.h"

namespace DIDadezazev {

using platform::engine::NextFrame;

Routine StorageManager::on_init(ParamList) {
    init_storage_dict();
    co_await NextFrame();
}

void StorageManager::Reset() {
    init_storage_dict();
}

void StorageManager::init_storage_dict() {
    _storage_dict.clear();
    Framework* framework = main_module();
    if (framework == nullptr || !framework->Context().StorageRegistry) return;
    for (std::shared_ptr<DIDadezazev::Storage>& record :
         framework->Context().StorageRegistry->GetRegisteredStorage()) {
        const std::string name = ShortTypeName(typeid(*record));
        std::erase_if(_storage_dict, [&](const auto& entry) { return entry.first == name; });
        _storage_dict.emplace_back(name, std::move(record));
    }
}

}  // namespace DIDadezazev
