#include "SourceGenerator.h"

#include <google/protobuf/descriptor.pb.h>

#include <set>
#include <vector>

#include "CodeWriter.h"
#include "FieldModel.h"
#include "Names.h"
#include "Schema.h"

namespace DIDadezazev::Tools {

namespace {

const std::string kProto = "::platform::proto::";
const std::string kWire = "::platform::proto::wire::";
const std::string kFields = "::platform::proto::fields::";

std::string number_text(std::uint32_t value) {
    return std::to_string(value);
}

std::string base64(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = (static_cast<unsigned char>(bytes[i]) << 16) |
                               (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                               static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            text += alphabet[(group >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string table_prefix(const pb::Descriptor* message) {
    return FlatName(message);
}

std::string oneof_case(const FieldModel& field) {
    const pb::OneofDescriptor* oneof = field.field->real_containing_oneof();
    return Cat("_", oneof->name(), "_case");
}
std::string oneof_value(const pb::Descriptor* message, const FieldModel& field) {
    return Cat(FlatName(message), "::", OneofName(field.field->real_containing_oneof()),
               "OneofCase::", field.property);
}

// --- descriptor tables ---

void write_enum_values(CodeWriter& out, const pb::EnumDescriptor* enumeration, const std::string& table) {
    out.Line(Cat("constexpr ", kProto, "EnumValueInfo ", table, "[] = {"));
    out.Indent();
    for (int i = 0; i < enumeration->value_count(); ++i)
        out.Line(Cat("{", CppString(enumeration->value(i)->name()), ", ",
                     std::to_string(enumeration->value(i)->number()), "},"));
    out.Outdent();
    out.Line("};");
}

std::string enum_info(const pb::EnumDescriptor* enumeration, const std::string& table) {
    return Cat("{", CppString(enumeration->name()), ", ", CppString(enumeration->full_name()), ", ", table,
               ", ", std::to_string(enumeration->value_count()), "}");
}

std::string enum_table_name(const pb::EnumDescriptor* enumeration) {
    if (!enumeration->containing_type()) return Cat("kEnumValues_", enumeration->name());
    return Cat("kEnumValues_", FlatName(enumeration->containing_type()), "_", enumeration->name());
}

std::string field_info(const pb::Descriptor* message, const FieldModel& field) {
    const std::string cls = QualifiedName(message);
    std::string message_type = "nullptr", enum_type = "nullptr", set_string = "nullptr",
                get_string = "nullptr";
    const pb::FieldDescriptor* value =
        field.field->is_map() ? field.field->message_type()->map_value() : field.field;
    if (value->message_type()) message_type = Cat("&", QualifiedName(value->message_type()), "::Descriptor");
    if (value->enum_type())
        enum_type = Cat("[]() -> const ", kProto, "EnumDescriptor& { return ",
                        EnumDescriptorExpression(value->enum_type()), "; }");
    if (field.is_string && (field.shape == FieldShape::Singular || field.shape == FieldShape::OneofMember)) {
        const bool oneof = field.shape == FieldShape::OneofMember;
        set_string = Cat(
            "[](", kProto, "Message& message, std::string value) { static_cast<", cls, "&>(message).",
            oneof ? "Set" + field.property + "(std::move(value))" : field.property + " = std::move(value)",
            "; }");
        get_string =
            Cat("[](const ", kProto, "Message& message) -> const std::string& { return static_cast<const ",
                cls, "&>(message).", field.property, oneof ? "()" : "", "; }");
    }
    const std::string label = field.shape == FieldShape::Map        ? "Map"
                              : field.shape == FieldShape::Repeated ? "Repeated"
                                                                    : "Singular";
    const int oneof_index =
        field.field->real_containing_oneof() ? field.field->real_containing_oneof()->index() : -1;
    return Cat("{", CppString(field.field->name()), ", ", CppString(field.property), ", ",
               CppString(field.field->json_name()), ", ", std::to_string(field.field->number()), ", ", kProto,
               "FieldType::", field.runtime_type, ", ", kProto, "FieldLabel::", label, ", ", kProto,
               "FieldType::", field.runtime_key_type, ", ", message_type, ", ", enum_type, ", ",
               std::to_string(oneof_index), ", ", set_string, ", ", get_string, "}");
}

// Writes the tables of a message and its nested classes (nested first) and returns its MessageInfo.
std::string write_message_tables(CodeWriter& out, const pb::Descriptor* message) {
    const std::string prefix = table_prefix(message);
    const std::string cls = QualifiedName(message);
    std::vector<std::string> nested_infos;
    for (const pb::Descriptor* nested : NestedMessages(message))
        nested_infos.push_back(write_message_tables(out, nested));
    std::string fields = "nullptr", oneofs = "nullptr", nested = "nullptr", enums = "nullptr";
    if (message->field_count() > 0) {
        fields = Cat("kFields_", prefix);
        out.Line(Cat("constexpr ", kProto, "FieldInfo ", fields, "[] = {"));
        out.Indent();
        for (const FieldModel& field : BuildFieldModels(message))
            out.Line(Cat(field_info(message, field), ","));
        out.Outdent();
        out.Line("};");
    }
    if (message->real_oneof_decl_count() > 0) {
        oneofs = Cat("kOneofs_", prefix);
        std::string names;
        for (int i = 0; i < message->real_oneof_decl_count(); ++i)
            names += Cat(CppString(message->oneof_decl(i)->name()), ", ");
        out.Line(Cat("constexpr const char* ", oneofs, "[] = {", names, "};"));
    }
    if (!nested_infos.empty()) {
        nested = Cat("kNested_", prefix);
        out.Line(Cat("constexpr ", kProto, "MessageInfo ", nested, "[] = {"));
        out.Indent();
        for (const std::string& info : nested_infos)
            out.Line(Cat(info, ","));
        out.Outdent();
        out.Line("};");
    }
    if (message->enum_type_count() > 0) {
        for (int i = 0; i < message->enum_type_count(); ++i)
            write_enum_values(out, message->enum_type(i), enum_table_name(message->enum_type(i)));
        enums = Cat("kEnums_", prefix);
        out.Line(Cat("constexpr ", kProto, "EnumInfo ", enums, "[] = {"));
        out.Indent();
        for (int i = 0; i < message->enum_type_count(); ++i)
            out.Line(Cat(enum_info(message->enum_type(i), enum_table_name(message->enum_type(i))), ","));
        out.Outdent();
        out.Line("};");
    }
    out.Line();
    const std::string parser =
        Cat("[]() -> const ", kProto, "MessageParser& { return ", cls, "::Parser(); }");
    const std::string create =
        Cat("[]() -> std::shared_ptr<", kProto, "Message> { return ", kProto, "MakeMessage<", cls, ">(); }");
    return Cat("{", CppString(message->name()), ", ", CppString(message->name()), ", ", fields, ", ",
               std::to_string(message->field_count()), ", ", oneofs, ", ",
               std::to_string(message->real_oneof_decl_count()), ", ", nested, ", ",
               std::to_string(nested_infos.size()), ", ", enums, ", ",
               std::to_string(message->enum_type_count()), ", ", parser, ", ", create, "}");
}

void write_serialized_descriptor(CodeWriter& out, const pb::FileDescriptor* file) {
    pb::FileDescriptorProto proto;
    file->CopyTo(&proto);
    std::string bytes;
    proto.SerializeToString(&bytes);
    const std::string text = base64(bytes);
    out.Line("constexpr char kSerializedDescriptor[] =");
    out.Indent();
    for (std::size_t i = 0; i < text.size(); i += 100)
        out.Line(CppString(text.substr(i, 100)));
    out.Line(";");
    out.Outdent();
}

void write_file_tables(CodeWriter& out, const pb::FileDescriptor* file) {
    std::vector<std::string> infos;
    for (int i = 0; i < file->message_type_count(); ++i)
        infos.push_back(write_message_tables(out, file->message_type(i)));
    std::string messages = "nullptr", enums = "nullptr", dependencies = "nullptr";
    if (!infos.empty()) {
        messages = "kMessages";
        out.Line(Cat("constexpr ", kProto, "MessageInfo kMessages[] = {"));
        out.Indent();
        for (const std::string& info : infos)
            out.Line(Cat(info, ","));
        out.Outdent();
        out.Line("};");
    }
    if (file->enum_type_count() > 0) {
        for (int i = 0; i < file->enum_type_count(); ++i)
            write_enum_values(out, file->enum_type(i), enum_table_name(file->enum_type(i)));
        enums = "kEnums";
        out.Line(Cat("constexpr ", kProto, "EnumInfo kEnums[] = {"));
        out.Indent();
        for (int i = 0; i < file->enum_type_count(); ++i)
            out.Line(Cat(enum_info(file->enum_type(i), enum_table_name(file->enum_type(i))), ","));
        out.Outdent();
        out.Line("};");
    }
    if (file->dependency_count() > 0) {
        dependencies = "kDependencies";
        out.Line(Cat("constexpr const ", kProto, "FileDescriptor& (*const kDependencies[])() = {"));
        out.Indent();
        for (int i = 0; i < file->dependency_count(); ++i)
            out.Line(Cat("&", QualifiedReflection(file->dependency(i)), "::Descriptor,"));
        out.Outdent();
        out.Line("};");
    }
    write_serialized_descriptor(out, file);
    out.Line(Cat("constexpr ", kProto, "FileInfo kFile = {", CppString(file->name()), ", ",
                 CppString(file->package()), ", ", CppString(DottedNamespace(file)),
                 ", kSerializedDescriptor, ", dependencies, ", ", std::to_string(file->dependency_count()),
                 ", ", messages, ", ", std::to_string(infos.size()), ", ", enums, ", ",
                 std::to_string(file->enum_type_count()), "};"));
    out.Line();
    out.Line(Cat("[[maybe_unused]] const bool kRegistered = ", kProto, "Registry::AddFile(&",
                 QualifiedReflection(file), "::Descriptor);"));
}

// --- class operations ---

void write_lifecycle(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    out.Line(Cat(name, "::", name, "() = default;"));
    out.Line();
    out.Line(Cat(name, "::", name, "(const ", name, "& other) : ", kProto, "Message(other) {"));
    out.Indent();
    for (const FieldModel& field : fields)
        out.Line(Cat(field.storage, " = ", kFields, "DeepCopy(other.", field.storage, ");"));
    for (int i = 0; i < message->real_oneof_decl_count(); ++i) {
        const std::string member = Cat("_", message->oneof_decl(i)->name(), "_case");
        out.Line(Cat(member, " = other.", member, ";"));
    }
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat(name, "::", name, "(", name, "&& other) noexcept = default;"));
    out.Line();
    out.Line(Cat(name, "& ", name, "::operator=(const ", name, "& other) {"));
    out.Indent();
    out.Line(Cat("if (this != &other) *this = ", name, "(other);"));
    out.Line("return *this;");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat(name, "& ", name, "::operator=(", name, "&& other) noexcept = default;"));
    out.Line(Cat(name, "::~", name, "() = default;"));
    out.Line();
    out.Line(Cat("const ", kProto, "MessageParserT<", name, ">& ", name, "::Parser() {"));
    out.Indent();
    out.Line(Cat("static const ", kProto, "MessageParserT<", name, "> parser;"));
    out.Line("return parser;");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("const ", kProto, "MessageDescriptor& ", name, "::Descriptor() { return ",
                 DescriptorExpression(message), "; }"));
    out.Line(Cat("const ", kProto, "MessageDescriptor& ", name,
                 "::GetDescriptor() const { return Descriptor(); }"));
    out.Line();
    out.Line(Cat("std::shared_ptr<", name, "> ", name, "::Clone() const { return ", kProto, "MakeMessage<",
                 name, ">(*this); }"));
    out.Line(
        Cat("std::shared_ptr<", kProto, "Message> ", name, "::clone_message() const { return Clone(); }"));
    out.Line();
}

void write_oneof_operations(CodeWriter& out, const pb::Descriptor* message,
                            const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    for (int i = 0; i < message->real_oneof_decl_count(); ++i) {
        const pb::OneofDescriptor* oneof = message->oneof_decl(i);
        out.Line(Cat("void ", name, "::Clear", OneofName(oneof), "() {"));
        out.Indent();
        for (const FieldModel& field : fields) {
            if (field.field->real_containing_oneof() != oneof) continue;
            out.Line(Cat(field.storage, " = ", field.member_type, "{};"));
        }
        out.Line(Cat("_", oneof->name(), "_case = ", OneofName(oneof), "OneofCase::None;"));
        out.Outdent();
        out.Line("}");
        out.Line();
        for (const FieldModel& field : fields) {
            if (field.field->real_containing_oneof() != oneof) continue;
            out.Line(Cat("void ", name, "::Set", field.property, "(", field.value_type, " value) {"));
            out.Indent();
            out.Line(Cat("Clear", OneofName(oneof), "();"));
            if (field.is_message) out.Line("if (!value) return;");
            out.Line(Cat(field.storage, " = std::move(value);"));
            out.Line(Cat(oneof_case(field), " = ", oneof_value(message, field), ";"));
            out.Outdent();
            out.Line("}");
            out.Line();
        }
    }
}

void write_merge(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    out.Line(Cat("void ", name, "::MergeFrom(const ", name, "& other) {"));
    out.Indent();
    for (const FieldModel& field : fields) {
        if (field.shape != FieldShape::OneofMember) {
            out.Line(Cat(kFields, "MergeField(", field.storage, ", other.", field.storage, ");"));
            continue;
        }
        out.Line(Cat("if (other.", oneof_case(field), " == ", oneof_value(message, field), ") {"));
        out.Indent();
        if (field.is_message) {
            out.Line(Cat("if (", oneof_case(field), " != ", oneof_value(message, field), ") Set",
                         field.property, "(", kProto, "MakeMessage<", field.message_class, ">());"));
            out.Line(Cat(field.storage, "->MergeFrom(*other.", field.storage, ");"));
        } else {
            out.Line(Cat("Set", field.property, "(other.", field.storage, ");"));
        }
        out.Outdent();
        out.Line("}");
    }
    out.Line("_unknown_fields.MergeFrom(other._unknown_fields);");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("void ", name, "::MergeFrom(const std::shared_ptr<", name, ">& other) {"));
    out.Indent();
    out.Line("if (other) MergeFrom(*other);");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("void ", name, "::merge_same_class(const ", kProto,
                 "Message& other) { MergeFrom(static_cast<const ", name, "&>(other)); }"));
    out.Line();
}

void write_equality(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    out.Line(Cat("bool ", name, "::Equals(const ", name, "& other) const {"));
    out.Indent();
    out.Line("if (this == &other) return true;");
    for (int i = 0; i < message->real_oneof_decl_count(); ++i) {
        const std::string member = Cat("_", message->oneof_decl(i)->name(), "_case");
        out.Line(Cat("if (", member, " != other.", member, ") return false;"));
    }
    for (const FieldModel& field : fields)
        out.Line(Cat("if (!", kFields, "FieldEquals(", field.storage, ", other.", field.storage,
                     ")) return false;"));
    out.Line("return _unknown_fields == other._unknown_fields;");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("bool ", name, "::Equals(const std::shared_ptr<", name,
                 ">& other) const { return other && Equals(*other); }"));
    out.Line(Cat("bool ", name, "::equals_same_class(const ", kProto,
                 "Message& other) const { return Equals(static_cast<const ", name, "&>(other)); }"));
    out.Line();
    out.Line(Cat("std::int32_t ", name, "::GetHashCode() const {"));
    out.Indent();
    out.Line("std::int32_t hash = 1;");
    for (const FieldModel& field : fields) {
        if (field.shape == FieldShape::OneofMember)
            out.Line(Cat("if (", oneof_case(field), " == ", oneof_value(message, field), ") hash ^= ", kProto,
                         "ValueHash(", field.storage, ");"));
        else
            out.Line(Cat(kFields, "HashField(hash, ", field.storage, ");"));
    }
    for (int i = 0; i < message->real_oneof_decl_count(); ++i)
        out.Line(Cat("hash ^= static_cast<std::int32_t>(_", message->oneof_decl(i)->name(), "_case);"));
    out.Line("if (!_unknown_fields.Empty()) hash ^= _unknown_fields.GetHashCode();");
    out.Line("return hash;");
    out.Outdent();
    out.Line("}");
    out.Line();
}

std::string number_of(const FieldModel& field) {
    return std::to_string(field.field->number());
}

// Both walks start by asking for the nested messages of this one, so that their loads overlap
// instead of waiting for each other (the records of a battle are spread over the heap).
void write_prefetches(CodeWriter& out, const std::vector<FieldModel>& fields) {
    for (const FieldModel& field : fields)
        if (field.shape == FieldShape::Singular &&
            field.field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE)
            out.Line(Cat(kWire, "Prefetch(", field.storage, ");"));
}

bool is_scalar(const FieldModel& field) {
    return field.shape == FieldShape::Singular && !field.is_message && !field.is_string &&
           field.runtime_type != "Bytes";
}

// A run of scalar fields shares one room check and keeps the front in a local while it writes.
void write_scalar_run(CodeWriter& out, const std::vector<const FieldModel*>& run) {
    std::string room;
    for (const FieldModel* field : run)
        room += Cat(room.empty() ? "" : " + ", kWire, "TaggedRoom<", field->codec, ">()");
    out.Line("{");
    out.Indent();
    out.Line(Cat("std::uint8_t* pos = writer.Front(", room, ");"));
    for (const FieldModel* field : run)
        out.Line(Cat("pos = ", kWire, "PutFieldReverse<", field->codec, ", ", number_of(*field), ">(pos, ",
                     field->storage, ");"));
    out.Line("writer.SetFront(pos);");
    out.Outdent();
    out.Line("}");
}

// The forward write's fields in the opposite order: unknown fields (written last) first.
void write_reverse(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    out.Line(Cat("void ", name, "::InternalWriteReverse(", kProto, "ReverseWriter& writer) const {"));
    out.Indent();
    write_prefetches(out, fields);
    out.Line("_unknown_fields.WriteReverse(writer);");
    std::vector<const FieldModel*> run;
    const auto flush = [&] {
        if (run.size() == 1)
            out.Line(Cat(kWire, "WriteFieldReverse<", run[0]->codec, ", ", number_of(*run[0]), ">(writer, ",
                         run[0]->storage, ");"));
        else if (!run.empty())
            write_scalar_run(out, run);
        run.clear();
    };
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        const FieldModel& field = *it;
        if (is_scalar(field)) {
            run.push_back(&field);
            continue;
        }
        flush();
        switch (field.shape) {
            case FieldShape::Singular:
                out.Line(Cat(kWire, "WriteFieldReverse<", field.codec, ", ", number_of(field), ">(writer, ",
                             field.storage, ");"));
                break;
            case FieldShape::Repeated:
                out.Line(Cat(kWire, "WriteRepeatedReverse<", field.codec, ", ", number_of(field),
                             ">(writer, ", field.storage, ");"));
                break;
            case FieldShape::Map:
                out.Line(Cat(kWire, "WriteMapReverse<", field.key_codec, ", ", field.codec, ", ",
                             number_of(field), ">(writer, ", field.storage, ");"));
                break;
            case FieldShape::OneofMember:
                out.Line(Cat("if (", oneof_case(field), " == ", oneof_value(message, field), ") ", kWire,
                             "WriteOneofFieldReverse<", field.codec, ", ", number_of(field), ">(writer, ",
                             field.storage, ");"));
                break;
        }
    }
    flush();
    out.Outdent();
    out.Line("}");
    out.Line();
}

void write_size_and_write(CodeWriter& out, const pb::Descriptor* message,
                          const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    out.Line(Cat("std::int32_t ", name, "::CalculateSize() const {"));
    out.Indent();
    write_prefetches(out, fields);
    out.Line("std::size_t size = 0;");
    for (const FieldModel& field : fields) {
        switch (field.shape) {
            case FieldShape::Singular:
                out.Line(Cat("size += ", kWire, "SizeField<", field.codec, ", ", number_of(field), ">(",
                             field.storage, ");"));
                break;
            case FieldShape::Repeated:
                out.Line(Cat("size += ", kWire, "SizeRepeated<", field.codec, ", ", number_of(field), ">(",
                             field.storage, ");"));
                break;
            case FieldShape::Map:
                out.Line(Cat("size += ", kWire, "SizeMap<", field.key_codec, ", ", field.codec, ", ",
                             number_of(field), ">(", field.storage, ");"));
                break;
            case FieldShape::OneofMember:
                out.Line(Cat("if (", oneof_case(field), " == ", oneof_value(message, field),
                             ") size += ", kWire, "SizeOneofField<", field.codec, ", ", number_of(field),
                             ">(", field.storage, ");"));
                break;
        }
    }
    out.Line("size += _unknown_fields.CalculateSize();");
    out.Line("_cached_size = static_cast<std::int32_t>(size);");
    out.Line("return _cached_size;");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("void ", name, "::InternalWriteTo(", kProto, "Writer& writer) const {"));
    out.Indent();
    write_prefetches(out, fields);
    for (const FieldModel& field : fields) {
        switch (field.shape) {
            case FieldShape::Singular:
                out.Line(Cat(kWire, "WriteField<", field.codec, ", ", number_of(field), ">(writer, ",
                             field.storage, ");"));
                break;
            case FieldShape::Repeated:
                out.Line(Cat(kWire, "WriteRepeated<", field.codec, ", ", number_of(field), ">(writer, ",
                             field.storage, ");"));
                break;
            case FieldShape::Map:
                out.Line(Cat(kWire, "WriteMap<", field.key_codec, ", ", field.codec, ", ", number_of(field),
                             ">(writer, ", field.storage, ");"));
                break;
            case FieldShape::OneofMember:
                out.Line(Cat("if (", oneof_case(field), " == ", oneof_value(message, field), ") ", kWire,
                             "WriteOneofField<", field.codec, ", ", number_of(field), ">(writer, ",
                             field.storage, ");"));
                break;
        }
    }
    out.Line("_unknown_fields.WriteTo(writer);");
    out.Outdent();
    out.Line("}");
    out.Line();
    write_reverse(out, message, fields);
}

// The key a field is read under on the wire (a packable list's packed form, as writers put it).
std::uint32_t wire_tag(const FieldModel& field) {
    return field.shape == FieldShape::Repeated && field.packable ? field.packed_tag : field.tag;
}

// Fields with one-byte keys chain to the key most likely next without the loop's dispatch: a list
// of records or a map to its own key, then the next field in declaration order (the order of the
// writes). A miss costs one compare before the loop reads the key as usual.
bool chainable(const FieldModel& field) {
    return field.shape != FieldShape::OneofMember && wire_tag(field) < 0x80;
}

std::vector<std::vector<std::uint32_t>> chain_keys(const std::vector<FieldModel>& fields) {
    std::vector<std::vector<std::uint32_t>> keys(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!chainable(fields[i])) continue;
        if (fields[i].shape == FieldShape::Map ||
            (fields[i].shape == FieldShape::Repeated && !fields[i].packable))
            keys[i].push_back(wire_tag(fields[i]));
        if (i + 1 < fields.size() && chainable(fields[i + 1])) keys[i].push_back(wire_tag(fields[i + 1]));
    }
    return keys;
}

std::string label_of(std::uint32_t tag) {
    return Cat("read_", number_text(tag));
}

void write_case(CodeWriter& out, std::uint32_t tag, const std::string& read,
                const std::vector<std::uint32_t>& next, const std::set<std::uint32_t>& targets) {
    out.Line(Cat("case ", number_text(tag), ":"));
    if (targets.count(tag)) out.Line(Cat(label_of(tag), ":"));
    out.Indent();
    out.Line(Cat("if (!", read, ") return false;"));
    for (const std::uint32_t key : next)
        out.Line(Cat("if (reader.TryTake(", number_text(key), ")) goto ", label_of(key), ";"));
    out.Line("break;");
    out.Outdent();
}

void write_parse(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    const std::vector<std::vector<std::uint32_t>> next = chain_keys(fields);
    std::set<std::uint32_t> targets;
    for (const auto& keys : next)
        targets.insert(keys.begin(), keys.end());
    const std::vector<std::uint32_t> none;
    out.Line(Cat("bool ", name, "::InternalMergeFrom(", kProto, "Reader& reader) {"));
    out.Indent();
    out.Line("std::uint32_t tag = 0;");
    out.Line("while (reader.ReadTag(tag)) {");
    out.Indent();
    out.Line("switch (tag) {");
    out.Indent();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldModel& field = fields[i];
        switch (field.shape) {
            case FieldShape::Singular:
                write_case(out, field.tag, Cat(field.codec, "::Read(reader, ", field.storage, ")"), next[i],
                           targets);
                break;
            case FieldShape::Repeated:
                if (field.packable)
                    write_case(out, field.packed_tag,
                               Cat(kWire, "ReadPacked<", field.codec, ">(reader, ", field.storage, ")"),
                               next[i], targets);
                write_case(out, field.tag,
                           Cat(kWire, "ReadElement<", field.codec, ", ", number_text(field.tag), ">(reader, ",
                               field.storage, ")"),
                           field.packable ? none : next[i], targets);
                break;
            case FieldShape::Map:
                write_case(out, field.tag,
                           Cat(kWire, "ReadMapEntry<", field.key_codec, ", ", field.codec, ", ",
                               number_text(field.tag), ">(reader, ", field.storage, ")"),
                           next[i], targets);
                break;
            case FieldShape::OneofMember:
                out.Line(Cat("case ", number_text(field.tag), ": {"));
                out.Indent();
                if (field.is_message) {
                    out.Line(Cat("if (", oneof_case(field), " != ", oneof_value(message, field), ") Set",
                                 field.property, "(", kProto, "MakeMessage<", field.message_class, ">());"));
                    out.Line(Cat("if (!", field.codec, "::Read(reader, ", field.storage, ")) return false;"));
                } else {
                    out.Line(Cat(field.value_type, " value{};"));
                    out.Line(Cat("if (!", field.codec, "::Read(reader, value)) return false;"));
                    out.Line(Cat("Set", field.property, "(std::move(value));"));
                }
                out.Line("break;");
                out.Outdent();
                out.Line("}");
                break;
        }
    }
    out.Line("default:");
    out.Indent();
    out.Line("if (!reader.ReadUnknownField(tag, _unknown_fields)) return false;");
    out.Line("break;");
    out.Outdent();
    out.Outdent();
    out.Line("}");
    out.Outdent();
    out.Line("}");
    out.Line("return reader.Finished();");
    out.Outdent();
    out.Line("}");
    out.Line();
}

void write_json_forms(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    const std::string name = FlatName(message);
    out.Line(Cat("void ", name, "::WriteText(", kProto, "TextWriter& writer) const {"));
    out.Indent();
    out.Line("writer.BeginObject();");
    for (const FieldModel& field : fields) {
        const std::string args = Cat("writer, ", CppString(field.field->name()), ", ",
                                     CppString(field.field->json_name()), ", ", field.storage);
        if (field.shape == FieldShape::OneofMember)
            out.Line(Cat("if (", oneof_case(field), " == ", oneof_value(message, field), ") ", kProto,
                         "text::WriteOneofField(", args, ");"));
        else
            out.Line(Cat(kProto, "text::WriteField(", args, ");"));
    }
    out.Line("writer.EndObject();");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("void ", name, "::WriteStorageJson(::nlohmann::ordered_json& json) const {"));
    out.Indent();
    for (const FieldModel& field : fields) {
        const std::string write =
            Cat(kProto, "storage::WriteMember(json, ", CppString(field.property), ", ", field.storage, ");");
        if (field.shape == FieldShape::OneofMember)
            out.Line(Cat("if (", oneof_case(field), " == ", oneof_value(message, field), ") ", write));
        else
            out.Line(write);
    }
    if (fields.empty()) out.Line("(void)json;");
    out.Outdent();
    out.Line("}");
    out.Line();
    out.Line(Cat("bool ", name, "::ReadStorageJson(const ::nlohmann::ordered_json& json, ", kProto,
                 "JsonReadContext& context) {"));
    out.Indent();
    out.Line("if (!json.is_object()) return context.Fail(\"expected an object\");");
    for (const FieldModel& field : fields) {
        if (field.shape != FieldShape::OneofMember) {
            out.Line(Cat("if (!", kProto, "storage::ReadMember(json, ", CppString(field.property), ", ",
                         field.storage, ", context)) return false;"));
            continue;
        }
        out.Line(Cat("if (const auto found = json.find(", CppString(field.property),
                     "); found != json.end() && !found->is_null()) {"));
        out.Indent();
        out.Line(Cat(field.value_type, " value{};"));
        out.Line(Cat("context.Enter(", CppString(field.property), ");"));
        out.Line(Cat("if (!", kProto, "storage::ReadValue(*found, value, context)) return false;"));
        out.Line("context.Leave();");
        out.Line(Cat("Set", field.property, "(std::move(value));"));
        out.Outdent();
        out.Line("}");
    }
    out.Line("return true;");
    out.Outdent();
    out.Line("}");
    out.Line();
}

void write_class(CodeWriter& out, const pb::Descriptor* message) {
    const std::vector<FieldModel> fields = BuildFieldModels(message);
    out.Line(Cat("// ", message->full_name()));
    out.Line();
    write_lifecycle(out, message, fields);
    write_oneof_operations(out, message, fields);
    write_merge(out, message, fields);
    write_equality(out, message, fields);
    write_size_and_write(out, message, fields);
    write_parse(out, message, fields);
    write_json_forms(out, message, fields);
}

}  // namespace

std::string GenerateSource(const pb::FileDescriptor* file, const std::string& prefix) {
    CodeWriter out;
    out.Line(Cat("// Generated by protoc-gen-tarvane from ", file->name(), ". Do not edit."));
    out.Line(Cat("#include \"", OutputBase(file, prefix), ".h\""));
    out.Line();
    out.Line("#include <nlohmann/json.hpp>");
    out.Line();
    out.Line("#include \"platform/proto/Generated.h\"");
    out.Line();
    out.Line(Cat("namespace ", CppNamespace(file), " {"));
    out.Line();
    out.Line("namespace {");
    out.Line();
    write_file_tables(out, file);
    out.Line();
    out.Line("}  // namespace");
    out.Line();
    out.Line(Cat("const ", kProto, "FileDescriptor& ", ReflectionClassName(file), "::Descriptor() {"));
    out.Indent();
    out.Line(Cat("static const std::unique_ptr<const ", kProto, "FileDescriptor> file = ", kProto,
                 "FileDescriptor::Build(kFile);"));
    out.Line("return *file;");
    out.Outdent();
    out.Line("}");
    out.Line();
    for (const pb::EnumDescriptor* enumeration : AllEnums(file))
        out.Line(Cat("const ", kProto, "EnumDescriptor& ProtoEnumDescriptor(", QualifiedName(enumeration),
                     ") { return ", EnumDescriptorExpression(enumeration), "; }"));
    out.Line();
    for (const pb::Descriptor* message : AllMessages(file))
        write_class(out, message);
    out.Line(Cat("}  // namespace ", CppNamespace(file)));
    return out.Text();
}

}  // namespace DIDadezazev::Tools
