#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/fix64/Fix64.h"

namespace platform::random {
class Random;
}

namespace DIDadezazev {

// Small compound values inside configuration records, shared read-only once loaded.
//
// Text forms: TryParse(s) splits s at the type's separator and gives a new record, or false and
// no record (also for an empty s). A part that should be a number and does not read as one fails
// the whole parse; parts that are missing leave their fields 0, parts beyond the fields are ignored.
//
// JSON form (configuration tables): an object whose members are named as the fields (matched
// exactly, else without regard to case); a missing or null member leaves its field 0 or empty.
// A Fix64 field is a JSON number, read as a float and converted (value x 2^32, truncated).
// A member of the wrong JSON type, or an integer that does not fit 32 bits, throws
// ValueTypeJsonError.

class ValueTypeJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Separator ",": every part an int32.
struct IntV2 {
    std::int32_t V1 = 0;
    std::int32_t V2 = 0;

    static bool TryParse(std::string_view s, std::shared_ptr<IntV2>& value);
    friend bool operator==(const IntV2&, const IntV2&) = default;
};

struct IntV3 {
    std::int32_t V1 = 0;
    std::int32_t V2 = 0;
    std::int32_t V3 = 0;

    static bool TryParse(std::string_view s, std::shared_ptr<IntV3>& value);
    friend bool operator==(const IntV3&, const IntV3&) = default;
};

struct IntV4 {
    std::int32_t V1 = 0;
    std::int32_t V2 = 0;
    std::int32_t V3 = 0;
    std::int32_t V4 = 0;

    static bool TryParse(std::string_view s, std::shared_ptr<IntV4>& value);
    friend bool operator==(const IntV4&, const IntV4&) = default;
};

struct IntV6 {
    std::int32_t V1 = 0;
    std::int32_t V2 = 0;
    std::int32_t V3 = 0;
    std::int32_t V4 = 0;
    std::int32_t V5 = 0;
    std::int32_t V6 = 0;

    static bool TryParse(std::string_view s, std::shared_ptr<IntV6>& value);
    friend bool operator==(const IntV6&, const IntV6&) = default;
};

// Separator ",": V1 the first part as written, V2 an int32 when a second part is there.
struct StringIntV2 {
    std::string V1;
    std::int32_t V2 = 0;

    static bool TryParse(std::string_view s, std::shared_ptr<StringIntV2>& value);
    friend bool operator==(const StringIntV2&, const StringIntV2&) = default;
};

// Separator ",": at least two parts, each a decimal number.
struct RandomValue {
    platform::fix64::Fix64 Min;
    platform::fix64::Fix64 Max;

    static bool TryParse(std::string_view s, std::shared_ptr<RandomValue>& value);
    friend bool operator==(const RandomValue&, const RandomValue&) = default;
};

// Base value, growth factor per level, growth factor per battle level. Separator "^"; factors
// that are not given stay 0, not 1.
struct GrowableValue {
    platform::fix64::Fix64 BV;
    platform::fix64::Fix64 GF;
    platform::fix64::Fix64 GF2;

    static bool TryParse(std::string_view s, std::shared_ptr<GrowableValue>& value);
    friend bool operator==(const GrowableValue&, const GrowableValue&) = default;
};

// A host name or address and a port. Separator ":".
struct Address {
    std::string IP;
    std::int32_t Port = 0;

    static bool TryParse(std::string_view s, std::shared_ptr<Address>& value);
    friend bool operator==(const Address&, const Address&) = default;
};

void from_json(const nlohmann::ordered_json& json, IntV2& value);
void from_json(const nlohmann::ordered_json& json, IntV3& value);
void from_json(const nlohmann::ordered_json& json, IntV4& value);
void from_json(const nlohmann::ordered_json& json, IntV6& value);
void from_json(const nlohmann::ordered_json& json, StringIntV2& value);
void from_json(const nlohmann::ordered_json& json, RandomValue& value);
void from_json(const nlohmann::ordered_json& json, GrowableValue& value);
void from_json(const nlohmann::ordered_json& json, Address& value);

class RandomValueExtension {
public:
    // A whole number drawn uniformly from [floor(Min), floor(Max)) (floor(Min) when they are
    // equal) with random, or with a new clock-seeded generator when random is null; zero when
    // value is absent. A range with Max below Min is logged as an error and gives floor(Min).
    static platform::fix64::Fix64 RandomValue(const DIDadezazev::RandomValue* value,
                                              platform::random::Random* random = nullptr);
    static platform::fix64::Fix64 RandomValue(const std::shared_ptr<DIDadezazev::RandomValue>& value,
                                              platform::random::Random* random = nullptr) {
        return RandomValue(value.get(), random);
    }
};

class GrowableValueExtension {
public:
    // (BV x GF^(level - 1)) x GF2^(battle_level - 1), each power a chain of Fix64 products in that
    // order; a level of 1 or below contributes one. Zero when value is absent.
    static platform::fix64::Fix64 Value(const GrowableValue* value, std::int32_t level,
                                        std::int32_t battle_level);
    static platform::fix64::Fix64 Value(const std::shared_ptr<GrowableValue>& value, std::int32_t level,
                                        std::int32_t battle_level) {
        return Value(value.get(), level, battle_level);
    }
};

class AddressExtension {
public:
    // The host part of a URL: IP alone for the ports 0, 80, 443 and 8080, else "IP:Port".
    // "" when address is absent.
    static std::string ToUrl(const Address* address);
    static std::string ToUrl(const std::shared_ptr<Address>& address) { return ToUrl(address.get()); }
};

}  // namespace DIDadezazev
