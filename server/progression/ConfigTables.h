#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/config/records/ConfigRecordReaders.h"
#include "server/progression/IConfigSource.h"

namespace DIDadezazev::Server {

// Tables held in memory: filled record by record (fixtures) or from a table's JSON text.
class ConfigTables final : public IConfigSource {
public:
    // Stores the record under its ID; a second record with the same id replaces the first in place.
    template <class T>
    void Add(std::shared_ptr<T> record) {
        const std::string id = std::to_string(record->ID);
        put(typeid(T), id, std::move(record));
    }

    // Makes sure a table of T exists, even an empty one.
    template <class T>
    void AddEmptyTable() {
        _tables[typeid(T)];
    }

    // Reads a table object {"id": {record}, ...}; rows are keyed by their member names, as in the
    // live tables (a row under "07" is listed but not found by id 7). Returns false, adding
    // nothing, when the text is not such an object or a record does not read.
    template <class T>
    bool LoadTable(const nlohmann::ordered_json& table) {
        if (!table.is_object()) return false;
        std::vector<std::pair<std::string, std::shared_ptr<T>>> rows;
        for (const auto& [name, value] : table.items()) {
            auto record = std::make_shared<T>();
            try {
                ReadConfigRecord(value, *record);
            } catch (const std::exception&) {
                return false;
            }
            rows.emplace_back(name, std::move(record));
        }
        AddEmptyTable<T>();
        for (auto& [id, record] : rows)
            put(typeid(T), id, std::move(record));
        return true;
    }

    // LoadTable from a JSON file; false when the file is missing or does not parse.
    template <class T>
    bool LoadTableFile(const std::string& path) {
        nlohmann::ordered_json table;
        if (!try_read_json_file(path, table)) return false;
        return LoadTable<T>(table);
    }

protected:
    std::shared_ptr<const DIDadezazev::Config> find_record(std::type_index type,
                                                           std::int32_t id) const override;
    std::vector<std::shared_ptr<const DIDadezazev::Config>> record_list(std::type_index type) const override;

private:
    struct Table {
        std::vector<std::shared_ptr<const DIDadezazev::Config>> rows;
        std::map<std::string, std::size_t> index;
    };

    void put(std::type_index type, const std::string& id, std::shared_ptr<const DIDadezazev::Config> record);
    static bool try_read_json_file(const std::string& path, nlohmann::ordered_json& json);

    std::map<std::type_index, Table> _tables;
};

}  // namespace DIDadezazev::Server
