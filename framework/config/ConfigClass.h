#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/config/ConfigTable.h"

namespace DIDadezazev {

// A record class as a table registration names it: the type that lookups are keyed by, a name for
// logs, and the reader that turns a table text's object into a table of that class's records.
class ConfigClass {
public:
    using TableReader = std::unique_ptr<ConfigTableBase> (*)(const nlohmann::ordered_json& document);

    // T needs a ReadConfigRecord(const nlohmann::ordered_json&, T&) found by argument lookup.
    template <class T>
    static ConfigClass Of(std::string name) {
        return ConfigClass(typeid(T), std::move(name), &read_table<T>);
    }

    std::type_index Type() const { return _type; }
    const std::string& Name() const { return _name; }
    // Throws, naming the record, when a member does not have the class's form. The ordered
    // document keeps the text's order; a member name given twice keeps its first place and takes
    // the later record.
    std::unique_ptr<ConfigTableBase> ReadTable(const nlohmann::ordered_json& document) const {
        return _reader(document);
    }

private:
    ConfigClass(std::type_index type, std::string name, TableReader reader)
        : _type(type), _name(std::move(name)), _reader(reader) {}

    template <class T>
    static std::unique_ptr<ConfigTableBase> read_table(const nlohmann::ordered_json& document) {
        auto table = std::make_unique<ConfigTable<T>>();
        for (auto member = document.begin(); member != document.end(); ++member) {
            try {
                auto record = std::make_shared<T>();
                ReadConfigRecord(member.value(), *record);
                table->Set(member.key(), std::move(record));
            } catch (const std::exception& error) {
                throw std::runtime_error("record [" + member.key() + "]: " + error.what());
            }
        }
        return table;
    }

    std::type_index _type;
    std::string _name;
    TableReader _reader;
};

}  // namespace DIDadezazev
