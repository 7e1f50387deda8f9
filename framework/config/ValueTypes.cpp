/*
 * Reads the compound values from two forms: separated text through the TryParse methods and JSON
 * objects through from_json. The text side builds a fresh record and hands it over only when the
 * parse has succeeded; otherwise the caller gets false and a null pointer. The JSON side writes
 * straight into the caller's record and throws on a bad member, so fields read before it stay set.
 * The unnamed-namespace helpers hold the rules both sides share among their types.
 */
#include "framework/config/ValueTypes.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/text/JsonInteger.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

namespace {

using platform::fix64::Fix64;
using Json = nlohmann::ordered_json;

// parts[0] must read; each later part up to fields.size() must read when present.
template <std::size_t N>
bool parse_int_fields(std::string_view s, std::int32_t* const (&fields)[N]) {
    if (s.empty()) return false;
    const std::vector<std::string_view> parts = platform::text::Split(s, ',');
    // Numbers are collected here first, so a failed part leaves the target fields untouched. With
    // three fields, "5,7" gives 5, 7 and 0, "5,x" fails, and "5,7,9,x" succeeds because the fourth
    // part is not looked at.
    std::int32_t values[N] = {};
    for (std::size_t i = 0; i < N && i < parts.size(); ++i)
        if (!platform::text::TryParseInt32(parts[i], values[i])) return false;
    for (std::size_t i = 0; i < N; ++i)
        *fields[i] = values[i];
    return true;
}

// The pointers in fields must point into record, because the copy of record made after parsing is
// what the caller receives. The reset comes first, so a failed parse also drops a record the
// caller passed in.
template <class T, std::size_t N>
bool parse_int_record(std::string_view s, std::shared_ptr<T>& value, std::int32_t* const (&fields)[N],
                      T& record) {
    value.reset();
    if (!parse_int_fields(s, fields)) return false;
    value = std::make_shared<T>(record);
    return true;
}

// The number passes through a float, so digits beyond its precision are lost before the
// conversion: 16777217 arrives as 16777216. On failure value is left alone.
bool parse_fix64(std::string_view text, Fix64& value) {
    float number = 0;
    if (!platform::text::TryParseFloat(text, number)) return false;
    value = Fix64(number);
    return true;
}

// ---- JSON members ----

// The member named so, or else the first whose name differs only in letter case; null if none.
const Json* member(const Json& json, std::string_view name) {
    // A JSON null in place of the whole record throws here too, while a null member only leaves
    // its field as it was.
    if (!json.is_object())
        throw ValueTypeJsonError("a value record must be a JSON object, not " +
                                 std::string(json.type_name()));
    const auto exact = json.find(name);
    // An exact match settles the search even when it is null: with "v1" set to 3 and "V1" set to
    // null, V1 counts as absent.
    if (exact != json.end()) return exact->is_null() ? nullptr : &*exact;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (platform::text::EqualsIgnoreCaseAscii(it.key(), name)) return it->is_null() ? nullptr : &*it;
    return nullptr;
}

// Because this never returns, the read overloads can go straight on to the conversion after their
// check.
[[noreturn]] void wrong_member(std::string_view name, std::string_view expected, const Json& found) {
    throw ValueTypeJsonError("member " + std::string(name) + " must be " + std::string(expected) + ", not " +
                             found.dump());
}

// An absent or null member returns before the field is touched, so the record's default value
// stays. The two overloads below keep the same rule.
void read(const Json& json, std::string_view name, std::int32_t& field) {
    const Json* found = member(json, name);
    if (found == nullptr) return;
    if (!platform::text::TryReadJsonInteger(*found, field)) wrong_member(name, "a 32-bit integer", *found);
}

void read(const Json& json, std::string_view name, std::string& field) {
    const Json* found = member(json, name);
    if (found == nullptr) return;
    if (!found->is_string()) wrong_member(name, "a string", *found);
    field = found->get<std::string>();
}

void read(const Json& json, std::string_view name, Fix64& field) {
    const Json* found = member(json, name);
    if (found == nullptr) return;
    if (!found->is_number()) wrong_member(name, "a number", *found);
    // Narrowed through float as in parse_fix64, so a value such as 0.1 carries the float's
    // rounding into the Fix64.
    field = Fix64(static_cast<float>(found->get<double>()));
}

}  // namespace

bool IntV2::TryParse(std::string_view s, std::shared_ptr<IntV2>& value) {
    IntV2 record;
    // The order of the pointers decides which part lands where: "3,4" gives V1 3 and V2 4. The
    // larger integer records work the same way.
    std::int32_t* const fields[] = {&record.V1, &record.V2};
    return parse_int_record(s, value, fields, record);
}

bool IntV3::TryParse(std::string_view s, std::shared_ptr<IntV3>& value) {
    IntV3 record;
    std::int32_t* const fields[] = {&record.V1, &record.V2, &record.V3};
    return parse_int_record(s, value, fields, record);
}

bool IntV4::TryParse(std::string_view s, std::shared_ptr<IntV4>& value) {
    IntV4 record;
    std::int32_t* const fields[] = {&record.V1, &record.V2, &record.V3, &record.V4};
    return parse_int_record(s, value, fields, record);
}

bool IntV6::TryParse(std::string_view s, std::shared_ptr<IntV6>& value) {
    IntV6 record;
    // A short text is accepted: "1,2" fills V1 and V2 and leaves V3 to V6 at 0.
    std::int32_t* const fields[] = {&record.V1, &record.V2, &record.V3, &record.V4, &record.V5, &record.V6};
    return parse_int_record(s, value, fields, record);
}

bool StringIntV2::TryParse(std::string_view s, std::shared_ptr<StringIntV2>& value) {
    value.reset();
    if (s.empty()) return false;
    const std::vector<std::string_view> parts = platform::text::Split(s, ',');
    auto record = std::make_shared<StringIntV2>();
    // The first part is taken without conversion, so only the second can fail: "sword" leaves V2
    // at 0, "sword,5" sets it to 5 and "sword,x" is refused. Indexing parts[0] relies on Split
    // giving at least one part.
    record->V1 = std::string(parts[0]);
    if (parts.size() > 1 && !platform::text::TryParseInt32(parts[1], record->V2)) return false;
    value = std::move(record);
    return true;
}

bool Address::TryParse(std::string_view s, std::shared_ptr<Address>& value) {
    value.reset();
    if (s.empty()) return false;
    const std::vector<std::string_view> parts = platform::text::Split(s, ':');
    auto record = std::make_shared<Address>();
    record->IP = std::string(parts[0]);
    // "host:90" gives port 90 and "host" leaves it 0; in "host:90:1" the third part is ignored.
    if (parts.size() > 1 && !platform::text::TryParseInt32(parts[1], record->Port)) return false;
    value = std::move(record);
    return true;
}

bool RandomValue::TryParse(std::string_view s, std::shared_ptr<RandomValue>& value) {
    value.reset();
    if (s.empty()) return false;
    const std::vector<std::string_view> parts = platform::text::Split(s, ',');
    auto record = std::make_shared<RandomValue>();
    // Both parts are required here: "3" alone fails, where a Max left at 0 would lie below Min.
    // The order of the two is not checked; RandomValueExtension handles a reversed range.
    if (parts.size() < 2 || !parse_fix64(parts[0], record->Min) || !parse_fix64(parts[1], record->Max))
        return false;
    value = std::move(record);
    return true;
}

bool GrowableValue::TryParse(std::string_view s, std::shared_ptr<GrowableValue>& value) {
    value.reset();
    if (s.empty()) return false;
    const std::vector<std::string_view> parts = platform::text::Split(s, '^');
    auto record = std::make_shared<GrowableValue>();
    Fix64* const fields[] = {&record->BV, &record->GF, &record->GF2};
    // "100^1.5" sets BV and GF and leaves GF2 at 0, which makes the computed value 0 from battle
    // level 2 on. The limit of 3 matches the size of fields, and a fourth part is not parsed.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
        if (!parse_fix64(parts[i], *fields[i])) return false;
    value = std::move(record);
    return true;
}

// The JSON library finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the record types. Members not named in them are ignored.
void from_json(const Json& json, IntV2& value) {
    read(json, "V1", value.V1);
    read(json, "V2", value.V2);
}

void from_json(const Json& json, IntV3& value) {
    read(json, "V1", value.V1);
    read(json, "V2", value.V2);
    read(json, "V3", value.V3);
}

void from_json(const Json& json, IntV4& value) {
    read(json, "V1", value.V1);
    read(json, "V2", value.V2);
    read(json, "V3", value.V3);
    read(json, "V4", value.V4);
}

void from_json(const Json& json, IntV6& value) {
    read(json, "V1", value.V1);
    read(json, "V2", value.V2);
    read(json, "V3", value.V3);
    read(json, "V4", value.V4);
    read(json, "V5", value.V5);
    read(json, "V6", value.V6);
}

void from_json(const Json& json, StringIntV2& value) {
    read(json, "V1", value.V1);
    read(json, "V2", value.V2);
}

// A missing Max is accepted here, unlike in the text form: a lone Min of 2 leaves Max at 0, and a
// later draw logs an error and gives 2.
void from_json(const Json& json, RandomValue& value) {
    read(json, "Min", value.Min);
    read(json, "Max", value.Max);
}

void from_json(const Json& json, GrowableValue& value) {
    read(json, "BV", value.BV);
    read(json, "GF", value.GF);
    read(json, "GF2", value.GF2);
}

void from_json(const Json& json, Address& value) {
    read(json, "IP", value.IP);
    // A port written as a JSON string, such as "80", throws; it has to be a number.
    read(json, "Port", value.Port);
}

}  // namespace DIDadezazev
