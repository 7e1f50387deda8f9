#include "framework/sharedata/ShareDataManager.h"

namespace DIDadezazev {

using platform::engine::NextFrame;

Routine ShareDataManager::on_init(ParamList) {
    _data_dict.clear();
    co_await NextFrame();
}

ShareDataManager::Entry* ShareDataManager::find(std::type_index type) {
    for (Entry& entry : _data_dict)
        if (entry.type == type) return &entry;
    return nullptr;
}

void ShareDataManager::ResetAllData(const RecordSet& except_set) {
    for (Entry& entry : _data_dict)
        if (!except_set.contains(entry.type)) entry.instance = entry.create();
}

// A snapshot of the classes: a record created by a listener is first ticked next frame, one
// removed meanwhile is skipped.
void ShareDataManager::on_tick(float dt) {
    std::vector<std::type_index> classes;
    classes.reserve(_data_dict.size());
    for (const Entry& entry : _data_dict)
        classes.push_back(entry.type);
    for (const std::type_index& type : classes) {
        Entry* entry = find(type);
        if (entry == nullptr) continue;
        // Held for the call: a listener may replace the instance while it is delivered.
        const std::shared_ptr<IListenableData> instance = entry->instance;
        instance->Tick(dt);
    }
}

}  // namespace DIDadezazev
