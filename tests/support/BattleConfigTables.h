#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "framework/config/IConfigSource.h"

namespace DIDadezazev::Battle {

// Tables held in memory and filled record by record: the tables of tests and bench programs.
class BattleConfigTables final : public IConfigSource {
public:
    // Stores a record under id; an id already in the table keeps its place and takes the record.
    template <class T>
    void Add(std::int32_t id, std::shared_ptr<const T> record) {
        table<T>().Set(id, std::move(record));
    }
    // Stores a record under its own ID field.
    template <class T>
    void Add(std::shared_ptr<const T> record) {
        const std::int32_t id = record->ID;
        Add<T>(id, std::move(record));
    }
    // The same for a record still held as writable (T deduced from a fixture's make_shared).
    template <class T>
    void Add(std::shared_ptr<T> record) {
        Add<T>(std::shared_ptr<const T>(std::move(record)));
    }
    // Makes T's table exist even with no row: an empty table, not a missing one.
    template <class T>
    void AddEmptyTable() {
        table<T>();
    }

protected:
    const ConfigTableBase* find_table(std::type_index type) const override {
        const auto entry = _tables.find(type);
        return entry == _tables.end() ? nullptr : entry->second.get();
    }

private:
    template <class T>
    ConfigTable<T>& table() {
        auto& slot = _tables[typeid(T)];
        if (!slot) slot = std::make_unique<ConfigTable<T>>();
        return static_cast<ConfigTable<T>&>(*slot);
    }

    std::map<std::type_index, std::unique_ptr<ConfigTableBase>> _tables;
};

}  // namespace DIDadezazev::Battle
