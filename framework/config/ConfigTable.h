#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/NumberParse.h"

namespace DIDadezazev {

// What every loaded table has in common, so one holder keeps the tables of every record class.
class ConfigTableBase {
public:
    virtual ~ConfigTableBase() = default;
};

// One loaded table of record class T: records by id, in the order of the table text. The id is
// the table's member name; one in plain decimal form ("7", "-3") is also found by its number, so
// a numeric lookup never formats text. Setting an id that is already there replaces its record
// in place.
template <class T>
class ConfigTable final : public ConfigTableBase {
public:
    using Record = std::shared_ptr<const T>;

    void Set(const std::string& id, Record record) {
        auto [entry, added] = _index_by_text.try_emplace(id, _records.size());
        if (!added) {
            _records[entry->second] = std::move(record);
            return;
        }
        if (const auto number = decimal_id(id)) _index_by_number.emplace(*number, _records.size());
        _records.push_back(std::move(record));
    }
    void Set(std::int32_t id, Record record) { Set(std::to_string(id), std::move(record)); }

    // The record under exactly this id string, or null.
    Record Find(std::string_view id) const {
        const auto entry = _index_by_text.find(id);
        return entry == _index_by_text.end() ? nullptr : _records[entry->second];
    }
    // The record whose id is the decimal form of this number, or null.
    Record Find(std::int32_t id) const {
        const auto entry = _index_by_number.find(id);
        return entry == _index_by_number.end() ? nullptr : _records[entry->second];
    }
    // Every record, in table order.
    const std::vector<Record>& Records() const { return _records; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Only the text that std::to_string would write for the number counts as its decimal form.
    static std::optional<std::int32_t> decimal_id(const std::string& id) {
        std::int32_t number = 0;
        if (!platform::text::TryParseInt32(id, number) || std::to_string(number) != id) return std::nullopt;
        return number;
    }

    std::vector<Record> _records;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> _index_by_text;
    std::unordered_map<std::int32_t, std::size_t> _index_by_number;
};

}  // namespace DIDadezazev
