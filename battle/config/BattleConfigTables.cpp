/*
 * Keeps config records in memory, one table per record type, with type-erased pointers that the
 * type key identifies.
 */
#include "battle/config/BattleConfigTables.h"

namespace DIDadezazev::Battle {

std::shared_ptr<const void> BattleConfigTables::find_record(std::type_index type, std::int32_t id) const {
    const auto table = _tables.find(type);
    if (table == _tables.end()) return nullptr;
    // A linear scan, because rows stay in insertion order instead of being sorted by id.
    for (const auto& [row_id, record] : table->second.rows)
        if (row_id == id) return record;
    return nullptr;
}

std::vector<std::shared_ptr<const void>> BattleConfigTables::record_list(std::type_index type) const {
    std::vector<std::shared_ptr<const void>> list;
    const auto table = _tables.find(type);
    // A missing table and an empty one both give an empty list.
    if (table == _tables.end()) return list;
    for (const auto& row : table->second.rows)
        list.push_back(row.second);
    return list;
}

void BattleConfigTables::put(std::type_index type, std::int32_t id, std::shared_ptr<const void> record) {
    // The first record of a type creates its table here.
    auto& rows = _tables[type].rows;
    for (auto& row : rows) {
        if (row.first == id) {
            row.second = std::move(record);
            return;
        }
    }
    rows.emplace_back(id, std::move(record));
}

}  // namespace DIDadezazev::Battle
