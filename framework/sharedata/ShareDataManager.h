#pragma once

#include <functional>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/ListenableData.h"

namespace DIDadezazev {

// Keeps one instance of each shared record class for the whole process, created on first use,
// and delivers their changes once per second tick. Callers hold a record only while they use it
// and look it up again afterwards: a reset replaces the instance (listeners stay with the old one).
class ShareDataManager : public Module<Framework> {
public:
    using RecordSet = std::set<std::type_index>;

    // The instance of T, created with T's parameterless constructor when there is none.
    template <class T>
    std::shared_ptr<T> Data() {
        if (Entry* entry = find(typeid(T))) return std::static_pointer_cast<T>(entry->instance);
        _data_dict.push_back({typeid(T), std::make_shared<T>(), &create<T>});
        return std::static_pointer_cast<T>(_data_dict.back().instance);
    }

    // Replaces T's instance with a new one (adds one when there was none).
    template <class T>
    std::shared_ptr<T> ResetData() {
        Entry* entry = find(typeid(T));
        if (entry == nullptr) return Data<T>();
        entry->instance = std::make_shared<T>();
        return std::static_pointer_cast<T>(entry->instance);
    }

    // Drops T's instance; the next Data<T>() creates a new one.
    template <class T>
    void RemoveData() {
        std::erase_if(_data_dict, [](const Entry& entry) { return entry.type == typeid(T); });
    }

    // Replaces every instance, each at its place in the table, except those of the classes in
    // `except_set`.
    void ResetAllData(const RecordSet& except_set = {});

    std::size_t DataCount() const { return _data_dict.size(); }

protected:
    Routine on_init(ParamList param_list) override;
    void on_tick(float dt) override;

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<IListenableData> instance;
        std::shared_ptr<IListenableData> (*create)();
    };

    template <class T>
    static std::shared_ptr<IListenableData> create() {
        return std::make_shared<T>();
    }
    Entry* find(std::type_index type);

    std::vector<Entry> _data_dict;
};

}  // namespace DIDadezazev
