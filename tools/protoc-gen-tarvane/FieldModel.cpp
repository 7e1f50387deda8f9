/*
 * Turns protobuf field descriptors into the type names, codec names and wire keys that generated
 * C++ is built from. The type of one value is first looked up as a row of strings, then wrapped
 * according to the field's shape: map, repeated, oneof member or singular. No state is kept
 * between calls. Each model borrows its descriptor by raw pointer, so the descriptors must outlive
 * the models.
 */
#include "FieldModel.h"

#include "Names.h"

namespace DIDadezazev::Tools {

namespace {

// The returns in value_kind fill this by position, so members and rows must keep the same order;
// swapping two strings would still compile.
struct ValueKind {
    std::string cpp_type;
    std::string codec;
    std::string runtime_type;
    std::uint32_t wire_type;
    std::string initializer;
};

// Fixed by the protobuf wire format; each fits the low three bits of a key.
constexpr std::uint32_t kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5;

ValueKind value_kind(const pb::FieldDescriptor* field) {
    const std::string wire = "::platform::proto::wire::";
    switch (field->type()) {
        case pb::FieldDescriptor::TYPE_DOUBLE:
            return {"double", wire + "DoubleCodec", "Double", kFixed64, "0"};
        case pb::FieldDescriptor::TYPE_FLOAT:
            return {"float", wire + "FloatCodec", "Float", kFixed32, "0"};
        case pb::FieldDescriptor::TYPE_INT64:
            return {"std::int64_t", wire + "Int64Codec", "Int64", kVarint, "0"};
        case pb::FieldDescriptor::TYPE_UINT64:
            return {"std::uint64_t", wire + "UInt64Codec", "UInt64", kVarint, "0"};
        case pb::FieldDescriptor::TYPE_INT32:
            return {"std::int32_t", wire + "Int32Codec", "Int32", kVarint, "0"};
        case pb::FieldDescriptor::TYPE_FIXED64:
            return {"std::uint64_t", wire + "Fixed64Codec", "Fixed64", kFixed64, "0"};
        case pb::FieldDescriptor::TYPE_FIXED32:
            return {"std::uint32_t", wire + "Fixed32Codec", "Fixed32", kFixed32, "0"};
        case pb::FieldDescriptor::TYPE_BOOL:
            return {"bool", wire + "BoolCodec", "Bool", kVarint, "false"};
        case pb::FieldDescriptor::TYPE_STRING:
            return {"std::string", wire + "StringCodec", "String", kLengthDelimited, ""};
        case pb::FieldDescriptor::TYPE_BYTES:
            return {"::platform::proto::ByteString", wire + "BytesCodec", "Bytes", kLengthDelimited, ""};
        case pb::FieldDescriptor::TYPE_UINT32:
            return {"std::uint32_t", wire + "UInt32Codec", "UInt32", kVarint, "0"};
        case pb::FieldDescriptor::TYPE_SFIXED32:
            return {"std::int32_t", wire + "SFixed32Codec", "SFixed32", kFixed32, "0"};
        case pb::FieldDescriptor::TYPE_SFIXED64:
            return {"std::int64_t", wire + "SFixed64Codec", "SFixed64", kFixed64, "0"};
        case pb::FieldDescriptor::TYPE_SINT32:
            return {"std::int32_t", wire + "SInt32Codec", "SInt32", kVarint, "0"};
        case pb::FieldDescriptor::TYPE_SINT64:
            return {"std::int64_t", wire + "SInt64Codec", "SInt64", kVarint, "0"};
        case pb::FieldDescriptor::TYPE_ENUM: {
            const std::string name = QualifiedName(field->enum_type());
            // The zero needs a cast because C++ does not convert an integer to an enum implicitly.
            return {name, wire + "EnumCodec<" + name + ">", "Enum", kVarint, "static_cast<" + name + ">(0)"};
        }
        case pb::FieldDescriptor::TYPE_MESSAGE:
        case pb::FieldDescriptor::TYPE_GROUP: {
            const std::string name = QualifiedName(field->message_type());
            return {"std::shared_ptr<" + name + ">", wire + "MessageCodec<" + name + ">", "Message",
                    kLengthDelimited, ""};
        }
    }
    // Reached only by a type value outside the cases above; the strings are then empty and the
    // wire type 0.
    return {};
}

// Field 5 holding a string gives 5 << 3 | 2 = 42. The cast comes before the shift because the
// largest field number, 2^29 - 1, would overflow a signed int.
std::uint32_t make_tag(int number, std::uint32_t wire_type) {
    return (static_cast<std::uint32_t>(number) << 3) | wire_type;
}

}  // namespace

FieldModel BuildFieldModel(const pb::FieldDescriptor* field) {
    FieldModel model;
    model.field = field;
    model.property = PropertyName(field);
    model.storage = model.property;
    // Must be tested before is_repeated(), which is also true for maps; otherwise a map would
    // become a list of its entry messages.
    if (field->is_map()) {
        const ValueKind key_kind = value_kind(field->message_type()->map_key());
        const ValueKind value = value_kind(field->message_type()->map_value());
        model.shape = FieldShape::Map;
        model.key_type = key_kind.cpp_type;
        model.key_codec = key_kind.codec;
        model.runtime_key_type = key_kind.runtime_type;
        model.value_type = value.cpp_type;
        model.codec = value.codec;
        model.runtime_type = value.runtime_type;
        // These flags describe the map's value, not the entry message that carries the pair.
        model.is_message = value.runtime_type == "Message";
        model.is_string = value.runtime_type == "String";
        if (model.is_message)
            model.message_class = QualifiedName(field->message_type()->map_value()->message_type());
        model.member_type =
            "::platform::proto::OrderedMap<" + key_kind.cpp_type + ", " + value.cpp_type + ">";
        // An entry travels as a nested message, so its key is length-delimited whatever the key
        // and value types are.
        model.tag = make_tag(field->number(), kLengthDelimited);
        return model;
    }
    const ValueKind kind = value_kind(field);
    model.value_type = kind.cpp_type;
    model.codec = kind.codec;
    model.runtime_type = kind.runtime_type;
    model.runtime_key_type = "Int32";
    model.is_message = kind.runtime_type == "Message";
    model.is_string = kind.runtime_type == "String";
    if (model.is_message) model.message_class = QualifiedName(field->message_type());
    model.tag = make_tag(field->number(), kind.wire_type);
    if (field->is_repeated()) {
        model.shape = FieldShape::Repeated;
        model.member_type = "::platform::proto::Repeated<" + kind.cpp_type + ">";
        // Numbers, bools and enums can share one packed block; strings, bytes and messages need a
        // key for each element. A repeated int32 with number 4 gets tag 32 and packed tag 34.
        model.packable = kind.wire_type != kLengthDelimited;
        model.packed_tag = make_tag(field->number(), kLengthDelimited);
    } else if (field->real_containing_oneof()) {
        // A proto3 optional field sits in a synthetic oneof, which real_containing_oneof()
        // ignores, so it takes the singular branch below.
        model.shape = FieldShape::OneofMember;
        model.member_type = kind.cpp_type;
        // The property name is taken by the accessor here, so the value needs a member name of its
        // own.
        model.storage = OneofStorageName(field);
        model.initializer = kind.initializer;
    } else {
        model.member_type = kind.cpp_type;
        model.initializer = kind.initializer;
    }
    return model;
}

// Models follow the declaration order in the schema, which need not be field number order.
std::vector<FieldModel> BuildFieldModels(const pb::Descriptor* message) {
    std::vector<FieldModel> models;
    for (int i = 0; i < message->field_count(); ++i)
        models.push_back(BuildFieldModel(message->field(i)));
    return models;
}

}  // namespace DIDadezazev::Tools
