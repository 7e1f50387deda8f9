/*
 * Keeps records in the order their ids first appear, with an index from id to position. Records
 * are never removed, so a stored position stays valid.
 */
#include "framework/config/ConfigTable.h"

namespace DIDadezazev {

void ConfigTable::Set(const std::string& id, Record record) {
    auto [entry, added] = _index_by_id.try_emplace(id, _records.size());
    if (added)
        _records.push_back(std::move(record));
    else
        _records[entry->second] = std::move(record);
}

ConfigTable::Record ConfigTable::Find(std::string_view id) const {
    auto entry = _index_by_id.find(id);
    return entry == _index_by_id.end() ? nullptr : _records[entry->second];
}

}  // namespace DIDadezazev
