/*
 * Stores and finds records in per-type tables whose rows keep insertion order, while an index maps
 * each textual id to a row position. Lookups by number go through the decimal text of the id, so 7
 * finds only the key "7".
 */
#include "server/progression/ConfigTables.h"

#include <fstream>

namespace DIDadezazev::Server {

std::shared_ptr<const DIDadezazev::Config> ConfigTables::find_record(std::type_index type,
                                                                     std::int32_t id) const {
    const auto table = _tables.find(type);
    if (table == _tables.end()) return nullptr;
    const auto row = table->second.index.find(std::to_string(id));
    if (row == table->second.index.end()) return nullptr;
    return table->second.rows[row->second];
}

std::vector<std::shared_ptr<const DIDadezazev::Config>> ConfigTables::record_list(
    std::type_index type) const {
    const auto table = _tables.find(type);
    if (table == _tables.end()) return {};
    return table->second.rows;
}

void ConfigTables::put(std::type_index type, const std::string& id,
                       std::shared_ptr<const DIDadezazev::Config> record) {
    Table& table = _tables[type];
    const auto row = table.index.find(id);
    if (row != table.index.end()) {
        // Overwriting the slot keeps the row's place in the list and leaves the index valid.
        table.rows[row->second] = std::move(record);
        return;
    }
    // The size is taken before the push, so it equals the position the new row is about to get.
    table.index.emplace(id, table.rows.size());
    table.rows.push_back(std::move(record));
}

bool ConfigTables::try_read_json_file(const std::string& path, nlohmann::ordered_json& json) {
    std::ifstream file(path);
    if (!file) return false;
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // turns into false.
    json = nlohmann::ordered_json::parse(file, nullptr, false);
    return !json.is_discarded();
}

}  // namespace DIDadezazev::Server
