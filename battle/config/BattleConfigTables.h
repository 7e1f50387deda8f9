#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "battle/config/IConfigSource.h"

namespace DIDadezazev::Battle {

// Tables held in memory and filled record by record: the tables of tests and tools.
class BattleConfigTables final : public IConfigSource {
public:
    // Stores a record under id; an id already in the table keeps its place and takes the record.
    template <class T>
    void Add(std::int32_t id, std::shared_ptr<const T> record) {
        put(typeid(T), id, std::move(record));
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
        _tables[typeid(T)];
    }

protected:
    std::shared_ptr<const void> find_record(std::type_index type, std::int32_t id) const override;
    std::vector<std::shared_ptr<const void>> record_list(std::type_index type) const override;

private:
    struct Table {
        std::vector<std::pair<std::int32_t, std::shared_ptr<const void>>> rows;
    };

    void put(std::type_index type, std::int32_t id, std::shared_ptr<const void> record);

    std::map<std::type_index, Table> _tables;
};

}  // namespace DIDadezazev::Battle
