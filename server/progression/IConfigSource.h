#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/config/Config.h"

namespace DIDadezazev::Server {

// The configuration tables as the progression rules read them. The typed lookups sit over a
// type-erased backend, so the same rules run on the live tables and on small fixture tables.
class IConfigSource {
public:
    virtual ~IConfigSource() = default;

    // The record stored under id, or null when the table or the row is missing.
    template <class T>
    std::shared_ptr<const T> Config(std::int32_t id) const {
        return std::static_pointer_cast<const T>(find_record(typeid(T), id));
    }

    // Every record of the table in table order; empty when the table is missing.
    template <class T>
    std::vector<std::shared_ptr<const T>> ConfigList() const {
        std::vector<std::shared_ptr<const T>> list;
        for (const auto& record : record_list(typeid(T)))
            list.push_back(std::static_pointer_cast<const T>(record));
        return list;
    }

    // The first record of the table, or null when it is empty or missing.
    template <class T>
    std::shared_ptr<const T> SingleConfig() const {
        const auto list = record_list(typeid(T));
        if (list.empty()) return nullptr;
        return std::static_pointer_cast<const T>(list.front());
    }

protected:
    virtual std::shared_ptr<const DIDadezazev::Config> find_record(std::type_index type,
                                                                   std::int32_t id) const = 0;
    virtual std::vector<std::shared_ptr<const DIDadezazev::Config>> record_list(
        std::type_index type) const = 0;
};

}  // namespace DIDadezazev::Server
