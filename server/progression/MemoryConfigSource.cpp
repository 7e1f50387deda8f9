/*
 * Keeps fixture records in per-type tables, with rows in insertion order and an index from numeric
 * id to row position. Reads go through the index or return the whole row list, and a missing table
 * gives null or an empty list.
 */
#include "server/progression/MemoryConfigSource.h"

namespace DIDadezazev::Server {

std::shared_ptr<const DIDadezazev::Config> MemoryConfigSource::find_record(std::type_index type,
                                                                           std::int32_t id) const {
    const auto table = _tables.find(type);
    if (table == _tables.end()) return nullptr;
    const auto row = table->second.index.find(id);
    if (row == table->second.index.end()) return nullptr;
    return table->second.rows[row->second];
}

std::vector<std::shared_ptr<const DIDadezazev::Config>> MemoryConfigSource::record_list(
    std::type_index type) const {
    const auto table = _tables.find(type);
    if (table == _tables.end()) return {};
    return table->second.rows;
}

void MemoryConfigSource::put(std::type_index type, std::int32_t id,
                             std::shared_ptr<const DIDadezazev::Config> record) {
    // Creates the table on the first record of its type.
    Table& table = _tables[type];
    const auto row = table.index.find(id);
    if (row != table.index.end()) {
        // The position stays the same, so list order and the index are unaffected by a
        // replacement.
        table.rows[row->second] = std::move(record);
        return;
    }
    // Must run before the push: the current size is the new row's position, 0 for the first
    // record.
    table.index.emplace(id, table.rows.size());
    table.rows.push_back(std::move(record));
}

}  // namespace DIDadezazev::Server
