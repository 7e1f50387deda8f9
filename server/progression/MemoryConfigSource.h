#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "server/progression/IConfigSource.h"

namespace DIDadezazev::Server {

// Tables held in memory and filled record by record: small fixture tables for the rules.
class MemoryConfigSource final : public IConfigSource {
public:
    // Stores the record under its ID; a second record with the same id replaces the first in place.
    template <class T>
    void Add(std::shared_ptr<T> record) {
        const std::int32_t id = record->ID;
        put(typeid(T), id, std::move(record));
    }

    // Makes sure a table of T exists, even an empty one.
    template <class T>
    void AddEmptyTable() {
        _tables[typeid(T)];
    }

protected:
    std::shared_ptr<const DIDadezazev::Config> find_record(std::type_index type,
                                                           std::int32_t id) const override;
    std::vector<std::shared_ptr<const DIDadezazev::Config>> record_list(std::type_index type) const override;

private:
    struct Table {
        std::vector<std::shared_ptr<const DIDadezazev::Config>> rows;
        std::map<std::int32_t, std::size_t> index;
    };

    void put(std::type_index type, std::int32_t id, std::shared_ptr<const DIDadezazev::Config> record);

    std::map<std::type_index, Table> _tables;
};

}  // namespace DIDadezazev::Server
