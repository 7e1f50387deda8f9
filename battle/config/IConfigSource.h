#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace DIDadezazev::Battle {

// The configuration tables as the battle rules read them: typed lookups over a type-erased
// backend, so the same rules run on the live tables and on small tables built by tests. The
// records are shared and never change; a lookup that finds nothing answers null.
class IConfigSource {
public:
    virtual ~IConfigSource() = default;

    // The record of class T stored under id, or null when the table or the row is missing.
    template <class T>
    std::shared_ptr<const T> Config(std::int32_t id) const {
        return std::static_pointer_cast<const T>(find_record(typeid(T), id));
    }

    // Every record of T's table in table order; empty when the table is missing.
    template <class T>
    std::vector<std::shared_ptr<const T>> ConfigList() const {
        std::vector<std::shared_ptr<const T>> list;
        for (const auto& record : record_list(typeid(T)))
            list.push_back(std::static_pointer_cast<const T>(record));
        return list;
    }

    // The first record of T's table, or null when it is empty or missing.
    template <class T>
    std::shared_ptr<const T> SingleConfig() const {
        const auto list = record_list(typeid(T));
        if (list.empty()) return nullptr;
        return std::static_pointer_cast<const T>(list.front());
    }

protected:
    virtual std::shared_ptr<const void> find_record(std::type_index type, std::int32_t id) const = 0;
    virtual std::vector<std::shared_ptr<const void>> record_list(std::type_index type) const = 0;
};

}  // namespace DIDadezazev::Battle
