/*
 * Gives the same JSON values to four separate integer readers and requires that they accept and
 * refuse alike. A small adapter around each reader turns its own way of failing, a false result or
 * an exception, into an empty optional, so that one table can judge them all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigReadError.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/ConfigMemberReader.h"
#include "framework/resources/JsonMembers.h"
#include "framework/storage/DocumentJson.h"

namespace DIDadezazev {
namespace {

using Json = nlohmann::ordered_json;

// Saved documents, configuration records, configuration value types and resource settings all
// read a JSON integer by the same rule: once a reader took 7.0 and another refused it.
struct Case {
    const char* json;
    // 64 bits wide, so that the same type can hold the results of both the signed and the unsigned
    // readers.
    std::optional<std::int64_t> as_int32;
    std::optional<std::int64_t> as_uint32;
};

// A whole number written as 7.0 passes, but a fraction, a quoted number and a bool do not.
// 2147483648 is one above the int32 maximum and still fits uint32; 4294967296 is one above the
// uint32 maximum.
const Case kCases[] = {
    {"7", 7, 7},
    {"7.0", 7, 7},
    {"-3", -3, std::nullopt},
    {"1.5", std::nullopt, std::nullopt},
    {"2147483648", std::nullopt, 2147483648},
    {"4294967296", std::nullopt, std::nullopt},
    {"\"7\"", std::nullopt, std::nullopt},
    {"true", std::nullopt, std::nullopt},
};

std::optional<std::int64_t> saved_document(const Json& json) {
    std::int32_t value = 0;
    std::string error;
    std::vector<std::string> problems;
    if (!document_json::TryFromJson(json, value, error, problems)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> config_record(const Json& json) {
    std::int32_t value = 0;
    try {
        ReadConfigValue(json, value);
    } catch (const ConfigReadError&) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> config_value_type(const Json& json) {
    IntV2 value;
    try {
        // This type is read from an object, so the value is wrapped first: 7 becomes {"V1":7}.
        from_json(Json{{"V1", json}}, value);
    } catch (const ValueTypeJsonError&) {
        return std::nullopt;
    }
    return value.V1;
}

std::optional<std::int64_t> resource_setting(const Json& json) {
    // The one unsigned reader, which is why the table has a second column: it refuses -3 and takes
    // 2147483648.
    std::uint32_t value = 0;
    std::string error;
    if (!json_members::TryRead(Json{{"Version", json}}, "Version", value, error)) return std::nullopt;
    return value;
}

TEST(IntegerReadersTest, EveryReaderKeepsTheSameRule) {
    for (const Case& c : kCases) {
        const Json json = Json::parse(c.json);
        EXPECT_EQ(saved_document(json), c.as_int32) << c.json;
        EXPECT_EQ(config_record(json), c.as_int32) << c.json;
        EXPECT_EQ(config_value_type(json), c.as_int32) << c.json;
        EXPECT_EQ(resource_setting(json), c.as_uint32) << c.json;
    }
}

TEST(IntegerReadersTest, ASavedMemberOutOfRangeNamesTheValue) {
    // Starts at a value other than 0, so the last check can tell an untouched target from one that
    // was reset.
    std::int32_t value = 5;
    std::string error;
    std::vector<std::string> problems;
    EXPECT_FALSE(document_json::TryFromJson(Json::parse("1.5"), value, error, problems));
    EXPECT_EQ(error, "expected an integer in range, got 1.5");
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace DIDadezazev
