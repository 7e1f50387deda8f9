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

#include "framework/config/ConfigTable.h"
#include "framework/config/IConfigRegistry.h"
#include "framework/config/IConfigSource.h"

namespace DIDadezazev {

// The loaded configuration tables, one per record class, with their typed lookups (IConfigSource).
// Records are shared, never copied, and never change after loading; a lookup that finds nothing
// answers null.
class ConfigTables final : public IConfigSource {
public:
    // The whole text of the resource at a path, or none when it is not there.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    // Reads every table the registry names, in its order. A table whose text is missing or does
    // not have its record class's form is logged ("ConfigManager on_init: config [{0}] load
    // failed") and left out; the tables after it still load.
    void Load(const IConfigRegistry& registry, const TextSource& load_text);
    void Clear() { _tables.clear(); }

    using IConfigSource::Config;
    // The record of class T stored under exactly this id string, or null.
    template <class T>
    std::shared_ptr<const T> Config(std::string_view id) const {
        const ConfigTable<T>* table = Table<T>();
        return table ? table->Find(id) : nullptr;
    }

protected:
    const ConfigTableBase* find_table(std::type_index type) const override;

private:
    void load_table(const ConfigRegistration& registration, const TextSource& load_text);
    void read_table(const ConfigRegistration& registration, const std::string& text);

    std::unordered_map<std::type_index, std::unique_ptr<ConfigTableBase>> _tables;
};

}  // namespace DIDadezazev
