#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace DIDadezazev {

// A record class as a table registration names it: the type that lookups are keyed by, a name for
// logs, and the reader that turns one record object of the table text into a shared record.
class ConfigClass {
public:
    using Record = std::shared_ptr<const void>;
    using RecordReader = Record (*)(const nlohmann::ordered_json& json);

    // T needs a ReadConfigRecord(const nlohmann::ordered_json&, T&) found by argument lookup.
    template <class T>
    static ConfigClass Of(std::string name) {
        return ConfigClass(typeid(T), std::move(name), &read_record<T>);
    }

    std::type_index Type() const { return _type; }
    const std::string& Name() const { return _name; }
    // Throws when the object does not have the class's form.
    Record ReadRecord(const nlohmann::ordered_json& json) const { return _reader(json); }

private:
    ConfigClass(std::type_index type, std::string name, RecordReader reader)
        : _type(type), _name(std::move(name)), _reader(reader) {}

    template <class T>
    static Record read_record(const nlohmann::ordered_json& json) {
        auto record = std::make_shared<T>();
        ReadConfigRecord(json, *record);
        return record;
    }

    std::type_index _type;
    std::string _name;
    RecordReader _reader;
};

}  // namespace DIDadezazev
