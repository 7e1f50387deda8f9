#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace DIDadezazev {

// One loaded table: records by id string, in the order of the table text. Setting an id that is
// already there replaces its record in place.
class ConfigTable {
public:
    using Record = std::shared_ptr<const void>;

    void Set(const std::string& id, Record record);
    // The record under exactly this id string, or null.
    Record Find(std::string_view id) const;
    // Every record, in table order.
    const std::vector<Record>& Records() const { return _records; }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<Record> _records;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> _index_by_id;
};

}  // namespace DIDadezazev
