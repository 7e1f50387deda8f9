/*
 * Holds two implementations of the same messages against each other. WireOracle turns the
 * registered descriptors into dynamic types, RandomFiller writes into a message of such a type
 * through reflection, and CompareWithOurs finds the matching class by full name and takes the
 * content through bytes, text and storage form. JsonTextEquals and StripUnknownFields even out the
 * differences that are allowed between the two sides. Messages from NewStock depend on the pool
 * and factory inside their WireOracle, so it has to outlive them.
 */
#pragma once

// The stock protocol-buffers runtime as the reference for our encoding: the descriptors of every
// registered schema file are loaded into a DynamicMessage pool, random messages are made there,
// and their bytes, text form and content are compared with ours.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/proto/Descriptor.h"
#include "platform/proto/Message.h"
#include "platform/proto/Registry.h"
#include "platform/text/Base64.h"

namespace platform::proto::oracle {

namespace pb = google::protobuf;

class WireOracle {
public:
    WireOracle() : _factory(&_pool) {
        // Files have to come after the files they import, since BuildFile fails when a dependency
        // is not in the pool yet.
        for (const FileDescriptor* file : Registry::Files()) {
            std::string bytes;
            pb::FileDescriptorProto proto;
            if (!platform::text::TryDecodeBase64(file->SerializedDescriptor(), bytes) ||
                !proto.ParseFromString(bytes)) {
                // A bad file is recorded and passed over, so the remaining ones are still tried.
                _errors.push_back(file->Name() + ": serialized descriptor does not parse");
                continue;
            }
            if (!_pool.BuildFile(proto))
                _errors.push_back(file->Name() + ": serialized descriptor does not build");
        }
    }

    const std::vector<std::string>& Errors() const { return _errors; }
    const pb::DescriptorPool& Pool() const { return _pool; }

    // Gives null for a name that is not in the pool, which includes a file that failed to build.
    const pb::FileDescriptor* File(const std::string& name) const { return _pool.FindFileByName(name); }

    // Every class of a file, nested ones included (map entries are no classes).
    static std::vector<const pb::Descriptor*> Classes(const pb::FileDescriptor* file) {
        std::vector<const pb::Descriptor*> classes;
        for (int i = 0; i < file->message_type_count(); ++i)
            add_class(file->message_type(i), classes);
        return classes;
    }

    // The prototype belongs to the factory; New() makes an empty message of the same type, which
    // the caller owns.
    std::unique_ptr<pb::Message> NewStock(const pb::Descriptor* type) {
        return std::unique_ptr<pb::Message>(_factory.GetPrototype(type)->New());
    }

    // A failed conversion gives the status in angle brackets. That is no JSON, so the comparison
    // that parses it fails instead of passing on an empty text.
    static std::string StockJson(const pb::Message& message) {
        std::string json;
        // The default options leave out plain fields at their default value and write enum values
        // by name, so our ToString has to do the same to match.
        pb::util::JsonPrintOptions options;
        const auto status = pb::util::MessageToJsonString(message, &json, options);
        return status.ok() ? json : "<" + status.ToString() + ">";
    }

    // Same fields, maps compared as sets, not-a-number equal to itself, unknown fields included.
    static bool StockEquals(const pb::Message& a, const pb::Message& b, std::string* report) {
        // The differencer keeps just a pointer to the comparator, so the comparator is declared
        // first and outlives it. The report string has to be set before Compare, which fills it
        // while it runs.
        pb::util::DefaultFieldComparator comparator;
        comparator.set_treat_nan_as_equal(true);
        pb::util::MessageDifferencer differencer;
        differencer.set_field_comparator(&comparator);
        differencer.ReportDifferencesToString(report);
        return differencer.Compare(a, b);
    }

private:
    // Adds a type before the types nested in it, at any depth. The order is fixed by the schema,
    // which keeps the sequence of random messages stable for a given seed.
    static void add_class(const pb::Descriptor* type, std::vector<const pb::Descriptor*>& classes) {
        // A map field brings a nested entry type with it, which would otherwise be listed and then
        // have no class to compare with.
        if (type->options().map_entry()) return;
        classes.push_back(type);
        for (int i = 0; i < type->nested_type_count(); ++i)
            add_class(type->nested_type(i), classes);
    }

    // Has to stand before _factory: members are destroyed in reverse order, so the factory goes
    // while the descriptors it uses still exist.
    pb::DescriptorPool _pool;
    pb::DynamicMessageFactory _factory;
    std::vector<std::string> _errors;
};

// Fills stock messages with random content: every field kind, extremes, unnamed enum numbers,
// multi-byte text, nested messages, lists, maps (distinct keys) and unknown fields.
class RandomFiller {
public:
    // The content is drawn from this one generator, so a draw added or removed anywhere changes
    // what follows it.
    explicit RandomFiller(std::uint32_t seed) : _random(seed) {}

    // Sets the ordinary fields first and the oneofs in a second pass. Setting the members of a
    // oneof in turn would clear the one before and favour the last, so one member is picked evenly
    // instead. Nested messages come back here with a greater depth, which shortens their lists and
    // ends the recursion.
    void Fill(pb::Message& message, int depth) {
        const pb::Descriptor* type = message.GetDescriptor();
        const pb::Reflection* reflection = message.GetReflection();
        for (int i = 0; i < type->field_count(); ++i) {
            const pb::FieldDescriptor* field = type->field(i);
            if (field->containing_oneof() || chance(3)) continue;
            // Asked before is_repeated, because a map field is repeated as well, and add_value
            // would let keys occur twice.
            if (field->is_map())
                fill_map(message, field, depth);
            else if (field->is_repeated())
                for (int n = count(depth); n > 0; --n)
                    add_value(message, field, depth);
            else
                set_value(message, field, depth);
        }
        for (int i = 0; i < type->oneof_decl_count(); ++i) {
            const pb::OneofDescriptor* oneof = type->oneof_decl(i);
            // One time in four no member is set, so the empty case is tried too.
            if (chance(4)) continue;
            set_value(message, oneof->field(below(oneof->field_count())), depth);
        }
        if (chance(3)) add_unknown_fields(*reflection->MutableUnknownFields(&message), type, depth);
    }

private:
    bool chance(int one_in) { return below(one_in) == 0; }
    // Gives 0 to limit - 1. The limit has to be positive, as the remainder by 0 is undefined.
    int below(int limit) { return static_cast<int>(_random() % static_cast<std::uint32_t>(limit)); }
    // Up to four elements at depths 0 and 1, up to two at depths 2 and 3, and none deeper, so that
    // types containing themselves do not grow without end.
    int count(int depth) { return depth > 3 ? 0 : below(depth > 1 ? 3 : 5); }

    // Serves the 32-bit fields too, whose callers cut the value to its low 32 bits: the minimum
    // then becomes 0 and the maximum -1, or 0xffffffff when unsigned.
    std::int64_t any_int64() {
        switch (below(6)) {
            case 0:
                return 0;
            case 1:
                return below(100);
            case 2:
                // Gives -1 to -100; without the - 1 this case could give 0 again.
                return -below(100) - 1;
            case 3:
                return std::numeric_limits<std::int64_t>::min();
            case 4:
                return std::numeric_limits<std::int64_t>::max();
            default:
                return static_cast<std::int64_t>((static_cast<std::uint64_t>(_random()) << 32) | _random());
        }
    }
    double any_double() {
        switch (below(7)) {
            case 0:
                return 0;
            case 1:
                // Eighths are exact in binary, so these values have a short decimal form.
                return below(1000) / 8.0;
            case 2:
                return -1.5e10;
            case 3:
                return std::numeric_limits<double>::quiet_NaN();
            case 4:
                return std::numeric_limits<double>::infinity();
            case 5:
                // The smallest value above zero, which must not be taken for a zero and left out.
                return std::numeric_limits<double>::denorm_min();
            default:
                // A draw reaches about 4.29e9, so the result lies between about -6.7e8 and 7.6e8,
                // mostly with a long fraction.
                return (static_cast<double>(_random()) - 2e9) / 3.0;
        }
    }
    float any_float() {
        switch (below(7)) {
            case 0:
                return 0;
            case 1:
                return static_cast<float>(below(1000)) / 8.0f;
            case 2:
                // Has no exact binary form, so its digits depend on whether it is printed as a
                // float or as a double.
                return 0.1f;
            case 3:
                return std::numeric_limits<float>::quiet_NaN();
            case 4:
                return -std::numeric_limits<float>::infinity();
            case 5:
                return std::numeric_limits<float>::denorm_min();
            default:
                return static_cast<float>(_random()) / 7.0f - 1e8f;
        }
    }
    // The pieces include characters that JSON has to escape and UTF-8 sequences of two, three and
    // four bytes. They are added whole, so the text stays valid UTF-8, as a string field requires.
    std::string any_text() {
        static const char* const pieces[] = {
            "a", "Z", "0", " ", "\"", "\\", "\n", "\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "_", "{"};
        std::string text;
        // Takes up to seven pieces. The 12 below is the length of the table and has to change with
        // it.
        for (int n = below(8); n > 0; --n)
            text += pieces[below(12)];
        return text;
    }
    // Takes any octet, zero and broken UTF-8 included, so it suits bytes fields and unknown data
    // but not string fields.
    std::string any_bytes() {
        std::string bytes;
        for (int n = below(8); n > 0; --n)
            bytes += static_cast<char>(below(256));
        return bytes;
    }
    int any_enum(const pb::EnumDescriptor* type) {
        // One time in five gives 50 or -3 without looking at the declared values, as an open enum
        // has to keep a number it has no name for.
        if (chance(5)) return chance(2) ? 50 : -3;
        return type->value(below(type->value_count()))->number();
    }

    // Sets a field that is not repeated, map keys and values included. The C++ type merges int32,
    // sint32 and sfixed32 into one case; the wire form still follows the declared type of the
    // field.
    void set_value(pb::Message& message, const pb::FieldDescriptor* field, int depth) {
        const pb::Reflection* r = message.GetReflection();
        using F = pb::FieldDescriptor;
        switch (field->cpp_type()) {
            case F::CPPTYPE_INT32:
                r->SetInt32(&message, field, static_cast<std::int32_t>(any_int64()));
                break;
            case F::CPPTYPE_INT64:
                r->SetInt64(&message, field, any_int64());
                break;
            case F::CPPTYPE_UINT32:
                r->SetUInt32(&message, field, static_cast<std::uint32_t>(any_int64()));
                break;
            case F::CPPTYPE_UINT64:
                r->SetUInt64(&message, field, static_cast<std::uint64_t>(any_int64()));
                break;
            case F::CPPTYPE_DOUBLE:
                r->SetDouble(&message, field, any_double());
                break;
            case F::CPPTYPE_FLOAT:
                r->SetFloat(&message, field, any_float());
                break;
            case F::CPPTYPE_BOOL:
                r->SetBool(&message, field, chance(2));
                break;
            case F::CPPTYPE_ENUM:
                // SetEnumValue takes a plain number, which a value without a name needs; SetEnum
                // would want a value descriptor.
                r->SetEnumValue(&message, field, any_enum(field->enum_type()));
                break;
            case F::CPPTYPE_STRING:
                // Text and bytes share one C++ type, so the declared type decides which content is
                // allowed.
                r->SetString(&message, field, field->type() == F::TYPE_BYTES ? any_bytes() : any_text());
                break;
            case F::CPPTYPE_MESSAGE: {
                // This call alone makes the field present. One time in three, and from depth 4 on,
                // the message stays empty, which tests that present but empty survives.
                pb::Message* nested = r->MutableMessage(&message, field);
                if (depth < 4 && !chance(3)) Fill(*nested, depth + 1);
                break;
            }
        }
    }

    // Appends one element with the Add calls, since the Set calls of set_value reject a repeated
    // field.
    void add_value(pb::Message& message, const pb::FieldDescriptor* field, int depth) {
        const pb::Reflection* r = message.GetReflection();
        using F = pb::FieldDescriptor;
        switch (field->cpp_type()) {
            case F::CPPTYPE_INT32:
                r->AddInt32(&message, field, static_cast<std::int32_t>(any_int64()));
                break;
            case F::CPPTYPE_INT64:
                r->AddInt64(&message, field, any_int64());
                break;
            case F::CPPTYPE_UINT32:
                r->AddUInt32(&message, field, static_cast<std::uint32_t>(any_int64()));
                break;
            case F::CPPTYPE_UINT64:
                r->AddUInt64(&message, field, static_cast<std::uint64_t>(any_int64()));
                break;
            case F::CPPTYPE_DOUBLE:
                r->AddDouble(&message, field, any_double());
                break;
            case F::CPPTYPE_FLOAT:
                r->AddFloat(&message, field, any_float());
                break;
            case F::CPPTYPE_BOOL:
                r->AddBool(&message, field, chance(2));
                break;
            case F::CPPTYPE_ENUM:
                r->AddEnumValue(&message, field, any_enum(field->enum_type()));
                break;
            case F::CPPTYPE_STRING:
                r->AddString(&message, field, field->type() == F::TYPE_BYTES ? any_bytes() : any_text());
                break;
            case F::CPPTYPE_MESSAGE: {
                pb::Message* nested = r->AddMessage(&message, field);
                if (depth < 4) Fill(*nested, depth + 1);
                break;
            }
        }
    }

    // Reflection shows a map as a list of entry messages, each with a key and a value field. A key
    // drawn twice is dropped without a new draw, so the map may end up with fewer entries than
    // were counted out.
    void fill_map(pb::Message& message, const pb::FieldDescriptor* field, int depth) {
        const pb::FieldDescriptor* key_field = field->message_type()->map_key();
        const pb::FieldDescriptor* value_field = field->message_type()->map_value();
        // Holds the bytes of each entry while just its key is set, which tells keys of any type
        // apart. The value has to be set after that check, or it would become part of the bytes
        // compared.
        std::set<std::string> keys;
        for (int n = count(depth); n > 0; --n) {
            pb::Message* entry = message.GetReflection()->AddMessage(&message, field);
            set_value(*entry, key_field, depth);
            // Keys stay distinct: a repeated key is a case of its own.
            const std::string key = entry->SerializeAsString();
            if (!keys.insert(key).second) {
                // The entry was appended just above, so the last one is the one to remove.
                message.GetReflection()->RemoveLast(&message, field);
                continue;
            }
            set_value(*entry, value_field, depth);
            if (value_field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE)
                entry->GetReflection()->MutableMessage(entry, value_field);
        }
    }

    // Numbers the class does not declare, one wire type each.
    void add_unknown_fields(pb::UnknownFieldSet& unknown, const pb::Descriptor* type, int depth) {
        // The number only rises, by 1 to 40 and then past the declared ones, so each round has a
        // number of its own.
        int number = 1;
        for (int n = 1 + below(3); n > 0; --n) {
            number += 1 + below(40);
            while (type->FindFieldByNumber(number))
                ++number;
            // Writes one or two values of the same kind under one number, so repeated unknown
            // fields occur as well.
            const int values = 1 + below(2);
            // Kind 4, the group, can be drawn up to depth 2.
            const int kind = below(depth > 2 ? 4 : 5);
            for (int v = 0; v < values; ++v) {
                switch (kind) {
                    case 0:
                        unknown.AddVarint(number, static_cast<std::uint64_t>(any_int64()));
                        break;
                    case 1:
                        unknown.AddFixed32(number, _random());
                        break;
                    case 2:
                        unknown.AddFixed64(number, static_cast<std::uint64_t>(any_int64()));
                        break;
                    case 3:
                        unknown.AddLengthDelimited(number, any_bytes());
                        break;
                    default:
                        // A group holds a field set of its own, so the 1 in it does not clash with
                        // field 1 of the class.
                        unknown.AddGroup(number)->AddVarint(1, below(1000));
                        break;
                }
            }
        }
    }

    std::mt19937 _random;
};

// JSON texts equal, numbers compared as single-precision values (the two writers print floats
// with different digits).
inline bool JsonTextEquals(const nlohmann::json& a, const nlohmann::json& b) {
    // Comes before the type check because the JSON library gives 1 and 1.0 different types. 0.1
    // and 0.10000000149011612 become the same float and count as equal; finer differences between
    // doubles are left to the binary comparison.
    if (a.is_number() && b.is_number()) {
        const auto fa = static_cast<float>(a.get<double>()), fb = static_cast<float>(b.get<double>());
        return fa == fb || (a.get<double>() == b.get<double>());
    }
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // With equal sizes, finding every key of a in b shows that the key sets are the same. The
        // order of keys does not count, while that of array elements below does.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !JsonTextEquals(value, b[key])) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!JsonTextEquals(a[i], b[i])) return false;
        return true;
    }
    // Strings, booleans and null are compared exactly. The JSON mapping writes 64-bit integers as
    // strings, so they lose nothing here.
    return a == b;
}

// Clears unknown fields at every level, map values included.
inline void StripUnknownFields(pb::Message& message) {
    const pb::Reflection* reflection = message.GetReflection();
    reflection->MutableUnknownFields(&message)->Clear();
    const pb::Descriptor* type = message.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const pb::FieldDescriptor* field = type->field(i);
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        // A map field counts as repeated too: its entries are messages, and the next call reaches
        // the values through them.
        if (field->is_repeated()) {
            for (int k = 0; k < reflection->FieldSize(message, field); ++k)
                StripUnknownFields(*reflection->MutableRepeatedMessage(&message, field, k));
        } else if (reflection->HasField(message, field)) {
            // Done just for a field that is present, because MutableMessage would create an absent
            // one and so change the content.
            StripUnknownFields(*reflection->MutableMessage(&message, field));
        }
    }
}

// Runs one stock message through our class both ways; returns what differed (empty when nothing).
inline std::string CompareWithOurs(const pb::Message& stock) {
    // Returns at the first check that fails, with the type name in front. The order matters:
    // our_bytes, made from the first parse, feeds the later binary checks.
    const std::string name = stock.GetDescriptor()->full_name();
    const MessageDescriptor* ours_type = Registry::FindMessageType(name);
    if (!ours_type) return name + ": no class registered";
    const std::string stock_bytes = stock.SerializeAsString();

    std::string error;
    const std::shared_ptr<Message> ours = ours_type->CreateMessage();
    if (!ours->TryMergeFrom(stock_bytes, &error)) return name + ": our parse failed: " + error;
    const std::string our_bytes = ours->SerializeToString();
    if (static_cast<std::size_t>(ours->CalculateSize()) != our_bytes.size())
        return name + ": size differs from bytes";

    // The two byte strings are not compared directly, since the format does not fix the order of
    // map entries. The stock runtime reads our bytes back instead, and the contents are compared.
    std::unique_ptr<pb::Message> back(stock.New());
    if (!back->ParseFromString(our_bytes)) return name + ": stock parse of our bytes failed";
    std::string report;
    if (!WireOracle::StockEquals(stock, *back, &report)) return name + ": content changed: " + report;

    const std::shared_ptr<Message> again = ours_type->CreateMessage();
    if (!again->TryMergeFrom(our_bytes, &error)) return name + ": our parse of our bytes failed: " + error;
    // Equal messages also have to give equal hash codes, or they could not be found again in a
    // hashed container.
    if (!again->Equals(*ours) || again->GetHashCode() != ours->GetHashCode())
        return name + ": reparse not equal";
    const std::shared_ptr<Message> copy = ours->Clone();
    if (!copy->Equals(*ours) || copy->SerializeToString() != our_bytes) return name + ": clone not equal";

    // The false turns exceptions off: text that is no JSON gives a discarded value, so the
    // mismatch is reported with the type name and both texts.
    const auto stock_text = nlohmann::json::parse(WireOracle::StockJson(stock), nullptr, false);
    const auto our_text = nlohmann::json::parse(ours->ToString(), nullptr, false);
    if (!JsonTextEquals(stock_text, our_text))
        return name + ": text form differs:\n ours   " + ours->ToString() + "\n stock  " +
               WireOracle::StockJson(stock);

    // The storage form keeps everything but the unknown fields.
    std::unique_ptr<pb::Message> known(stock.New());
    // Works on a copy, as stock is const and has to keep its unknown fields.
    known->CopyFrom(stock);
    StripUnknownFields(*known);
    const std::shared_ptr<Message> expected = ours_type->CreateMessage();
    // The stripped content is read into our class, so that the two sides can be compared with
    // Equals.
    if (!expected->TryMergeFrom(known->SerializeAsString(), &error)) return name + ": parse failed: " + error;
    const std::shared_ptr<Message> loaded = ours_type->CreateMessage();
    // Goes through text and back, so what is read is the written document, not the tree in memory.
    // ordered_json keeps the keys in the order written, where plain json would sort them.
    const auto document = nlohmann::ordered_json::parse(ours->ToStorageJson().dump());
    if (!loaded->TryReadStorageJson(document, &error)) return name + ": storage form does not read: " + error;
    if (!loaded->Equals(*expected))
        return name + ": storage form changed the content:\n loaded   " + loaded->ToString() +
               "\n expected " + expected->ToString() + "\n document " + document.dump();
    return {};
}

}  // namespace platform::proto::oracle
