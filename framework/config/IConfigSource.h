#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/config/ConfigTable.h"

namespace DIDadezazev {

// The configuration tables as the rules read them (battle, progression): typed lookups over the
// tables of one holder, so the same rules run on the loaded tables and on small tables built by
// tests. The records are shared and never change; a lookup that finds nothing answers null.
class IConfigSource {
public:
    virtual ~IConfigSource() = default;

    // The record of class T stored under id, or null when the table or the row is missing.
    template <class T>
    std::shared_ptr<const T> Config(std::int32_t id) const {
        const ConfigTable<T>* table = Table<T>();
        return table ? table->Find(id) : nullptr;
    }

    // Every record of T's table in table order; empty when the table is missing.
    template <class T>
    std::vector<std::shared_ptr<const T>> ConfigList() const {
        const ConfigTable<T>* table = Table<T>();
        return table ? table->Records() : std::vector<std::shared_ptr<const T>>();
    }

    // The first record of T's table, or null when it is empty or missing.
    template <class T>
    std::shared_ptr<const T> SingleConfig() const {
        const ConfigTable<T>* table = Table<T>();
        return table == nullptr || table->Records().empty() ? nullptr : table->Records().front();
    }

    // T's table, or null when it is missing.
    template <class T>
    const ConfigTable<T>* Table() const {
        // Each holder files a table under the type of its own records, so the cast is exact.
        return static_cast<const ConfigTable<T>*>(find_table(typeid(T)));
    }
    // The table of a record class known only at run time (a registration's), or null.
    const ConfigTableBase* FindTable(std::type_index type) const { return find_table(type); }

protected:
    virtual const ConfigTableBase* find_table(std::type_index type) const = 0;
};

}  // namespace DIDadezazev
