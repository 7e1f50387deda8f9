#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/config/ConfigRegistry.h"
#include "framework/config/ConfigTable.h"

namespace DIDadezazev {

// The loaded configuration tables, one per record class, with their typed lookups. Records are
// shared, never copied, and never change after loading; a lookup that finds nothing answers null.
class ConfigTables {
public:
    // The whole text of the resource at a path, or none when it is not there.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    // Reads every table the registry names, in its order. A table whose text is missing or does
    // not have its record class's form is logged ("ConfigManager on_init: config [{0}] load
    // failed") and left out; the tables after it still load.
    void Load(const IConfigRegistry& registry, const TextSource& load_text);
    void Clear() { _tables.clear(); }

    // The record of class T under the decimal form of id ("7", "-3"), or null.
    template <class T>
    std::shared_ptr<const T> Config(std::int32_t id) const {
        return Config<T>(std::string_view(std::to_string(id)));
    }

    // The record of class T stored under exactly this id string, or null.
    template <class T>
    std::shared_ptr<const T> Config(std::string_view id) const {
        const ConfigTable* table = find(typeid(T));
        return table ? std::static_pointer_cast<const T>(table->Find(id)) : nullptr;
    }

    // Every record of class T in table order; empty when no table of T is loaded.
    template <class T>
    std::vector<std::shared_ptr<const T>> ConfigList() const {
        std::vector<std::shared_ptr<const T>> list;
        if (const ConfigTable* table = find(typeid(T))) {
            list.reserve(table->Records().size());
            for (const auto& record : table->Records())
                list.push_back(std::static_pointer_cast<const T>(record));
        }
        return list;
    }

    // The first record of class T's table, or null when the table is empty or not loaded.
    template <class T>
    std::shared_ptr<const T> SingleConfig() const {
        const ConfigTable* table = find(typeid(T));
        if (table == nullptr || table->Records().empty()) return nullptr;
        return std::static_pointer_cast<const T>(table->Records().front());
    }

private:
    const ConfigTable* find(std::type_index type) const;
    void load_table(const ConfigRegistration& registration, const TextSource& load_text);
    void read_table(const ConfigRegistration& registration, const std::string& text);

    std::unordered_map<std::type_index, ConfigTable> _tables;
};

}  // namespace DIDadezazev
