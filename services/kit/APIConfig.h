#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace DIDadezazev {

// One row of the service kit's request table.
struct APIEntry {
    std::string uri = "/";
    // The kit-level method, sent in "x-method"; the HTTP verb is always POST.
    std::string method = "POST";
    // Not used by the client: the base address carries its own scheme.
    std::string scheme = "https";
    std::int32_t timeout = 10;
    // A body longer than 1024 bytes is gzip-compressed when set.
    bool gzip = false;
    // Not used by the client (it sends no authentication of its own).
    bool ignoreAuth = false;
};

// The request table: request type name (exact, case-sensitive) to its row. Built once, on first
// use from the built-in rows.
class APIConfig {
public:
    static const std::unordered_map<std::string, APIEntry>& APIEntries();
    // Null when the type has no row.
    static const APIEntry* Find(const std::string& request_type);
    // Adds the built-in rows; a name already present is a failure (std::logic_error).
    static void Load(std::unordered_map<std::string, APIEntry>& entries);
};

}  // namespace DIDadezazev
