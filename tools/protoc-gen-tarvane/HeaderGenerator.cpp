#include "HeaderGenerator.h"

#include "CodeWriter.h"
#include "FieldModel.h"
#include "Names.h"
#include "Schema.h"

namespace DIDadezazev::Tools {

namespace {

void write_enum_body(CodeWriter& out, const pb::EnumDescriptor* enumeration) {
    out.Line(Cat("enum ", enumeration->name(), " : std::int32_t {"));
    out.Indent();
    for (int i = 0; i < enumeration->value_count(); ++i) {
        const pb::EnumValueDescriptor* value = enumeration->value(i);
        out.Line(Cat(value->name(), " = ", std::to_string(value->number()), ","));
    }
    out.Outdent();
    out.Line("};");
}

void write_types_scope(CodeWriter& out, const pb::Descriptor* message) {
    out.Line(Cat("// ", message->name(), ".Types"));
    out.Line(Cat("struct ", TypesStructName(message), " {"));
    out.Indent();
    for (int i = 0; i < message->enum_type_count(); ++i)
        write_enum_body(out, message->enum_type(i));
    for (const pb::Descriptor* nested : NestedMessages(message))
        out.Line(Cat("using ", nested->name(), " = ", QualifiedName(nested), ";"));
    out.Outdent();
    out.Line("};");
    out.Line();
}

void write_oneof_declarations(CodeWriter& out, const pb::Descriptor* message,
                              const std::vector<FieldModel>& fields) {
    for (int i = 0; i < message->real_oneof_decl_count(); ++i) {
        const pb::OneofDescriptor* oneof = message->oneof_decl(i);
        const std::string name = OneofName(oneof);
        out.Line(Cat("enum class ", name, "OneofCase : std::int32_t {"));
        out.Indent();
        out.Line("None = 0,");
        for (int k = 0; k < oneof->field_count(); ++k)
            out.Line(
                Cat(PropertyName(oneof->field(k)), " = ", std::to_string(oneof->field(k)->number()), ","));
        out.Outdent();
        out.Line("};");
        out.Line(Cat(name, "OneofCase ", name, "Case() const { return _", oneof->name(), "_case; }"));
        out.Line(Cat("void Clear", name, "();"));
        for (const FieldModel& field : fields) {
            if (field.field->real_containing_oneof() != oneof) continue;
            out.Line(Cat("const ", field.value_type, "& ", field.property, "() const { return ",
                         field.storage, "; }"));
            out.Line(Cat("void Set", field.property, "(", field.value_type, " value);"));
        }
        out.Line();
    }
}

void write_members(CodeWriter& out, const std::vector<FieldModel>& fields) {
    for (const FieldModel& field : fields)
        out.Line(Cat("static constexpr std::int32_t ", field.property,
                     "FieldNumber = ", std::to_string(field.field->number()), ";"));
    if (!fields.empty()) out.Line();
    bool any = false;
    for (const FieldModel& field : fields) {
        if (field.shape == FieldShape::OneofMember) continue;
        const std::string init = field.initializer.empty() ? "" : " = " + field.initializer;
        out.Line(Cat(field.member_type, " ", field.storage, init, ";"));
        any = true;
    }
    if (any) out.Line();
}

void write_operations(CodeWriter& out, const std::string& name) {
    const std::string pointer = Cat("std::shared_ptr<", name, ">");
    out.Line(Cat(name, "();"));
    out.Line(Cat(name, "(const ", name, "& other);"));
    out.Line(Cat(name, "(", name, "&& other) noexcept;"));
    out.Line(Cat(name, "& operator=(const ", name, "& other);"));
    out.Line(Cat(name, "& operator=(", name, "&& other) noexcept;"));
    out.Line(Cat("~", name, "() override;"));
    out.Line();
    out.Line(Cat("static const ::platform::proto::MessageParserT<", name, ">& Parser();"));
    out.Line("static const ::platform::proto::MessageDescriptor& Descriptor();");
    out.Line();
    out.Line(Cat(pointer, " Clone() const;"));
    out.Line("using ::platform::proto::Message::MergeFrom;");
    out.Line(Cat("void MergeFrom(const ", name, "& other);"));
    out.Line(Cat("void MergeFrom(const ", pointer, "& other);"));
    out.Line("using ::platform::proto::Message::Equals;");
    out.Line(Cat("bool Equals(const ", name, "& other) const;"));
    out.Line(Cat("bool Equals(const ", pointer, "& other) const;"));
    out.Line();
    out.Line("std::int32_t GetHashCode() const override;");
    out.Line("std::int32_t CalculateSize() const override;");
    out.Line("const ::platform::proto::MessageDescriptor& GetDescriptor() const override;");
    out.Line("void InternalWriteTo(::platform::proto::Writer& writer) const override;");
    out.Line("void InternalWriteReverse(::platform::proto::ReverseWriter& writer) const override;");
    out.Line("bool InternalMergeFrom(::platform::proto::Reader& reader) override;");
    out.Line("void WriteText(::platform::proto::TextWriter& writer) const override;");
    out.Line("void WriteStorageJson(::nlohmann::ordered_json& json) const override;");
    out.Line(
        "bool ReadStorageJson(const ::nlohmann::ordered_json& json, ::platform::proto::JsonReadContext& "
        "context) "
        "override;");
}

void write_private(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    out.Outdent();
    out.Line("private:");
    out.Indent();
    out.Line("std::shared_ptr<::platform::proto::Message> clone_message() const override;");
    out.Line("bool equals_same_class(const ::platform::proto::Message& other) const override;");
    out.Line("void merge_same_class(const ::platform::proto::Message& other) override;");
    for (int i = 0; i < message->real_oneof_decl_count(); ++i) {
        const pb::OneofDescriptor* oneof = message->oneof_decl(i);
        out.Line();
        out.Line(Cat(OneofName(oneof), "OneofCase _", oneof->name(), "_case = ", OneofName(oneof),
                     "OneofCase::None;"));
        for (const FieldModel& field : fields) {
            if (field.field->real_containing_oneof() != oneof) continue;
            const std::string init = field.initializer.empty() ? "" : " = " + field.initializer;
            out.Line(Cat(field.member_type, " ", field.storage, init, ";"));
        }
    }
}

void write_class(CodeWriter& out, const pb::Descriptor* message) {
    const std::string name = FlatName(message);
    const std::vector<FieldModel> fields = BuildFieldModels(message);
    out.Line(Cat("// ", message->full_name()));
    out.Line(Cat("class ", name, " final : public ::platform::proto::Message {"));
    out.Line("public:");
    out.Indent();
    if (HasTypesScope(message)) {
        out.Line(Cat("using Types = ", TypesStructName(message), ";"));
        out.Line();
    }
    write_members(out, fields);
    write_operations(out, name);
    out.Line();
    write_oneof_declarations(out, message, fields);
    write_private(out, message, fields);
    out.Outdent();
    out.Line("};");
    out.Line();
}

}  // namespace

std::string GenerateHeader(const pb::FileDescriptor* file, const std::string& prefix) {
    CodeWriter out;
    const std::vector<const pb::Descriptor*> messages = AllMessages(file);
    out.Line(Cat("// Generated by protoc-gen-tarvane from ", file->name(), ". Do not edit."));
    out.Line("#pragma once");
    out.Line();
    out.Line("#include \"platform/proto/MessageTypes.h\"");
    for (int i = 0; i < file->dependency_count(); ++i)
        out.Line(Cat("#include \"", OutputBase(file->dependency(i), prefix), ".h\""));
    out.Line();
    out.Line(Cat("namespace ", CppNamespace(file), " {"));
    out.Line();
    for (const pb::Descriptor* message : messages)
        out.Line(Cat("class ", FlatName(message), ";"));
    if (!messages.empty()) out.Line();
    for (int i = 0; i < file->enum_type_count(); ++i) {
        write_enum_body(out, file->enum_type(i));
        out.Line();
    }
    for (const pb::Descriptor* message : messages)
        if (HasTypesScope(message)) write_types_scope(out, message);
    for (const pb::EnumDescriptor* enumeration : AllEnums(file))
        out.Line(Cat("const ::platform::proto::EnumDescriptor& ProtoEnumDescriptor(",
                     QualifiedName(enumeration), ");"));
    out.Line();
    out.Line(Cat("class ", ReflectionClassName(file), " {"));
    out.Line("public:");
    out.Indent();
    out.Line("static const ::platform::proto::FileDescriptor& Descriptor();");
    out.Outdent();
    out.Line("};");
    out.Line();
    for (const pb::Descriptor* message : messages)
        write_class(out, message);
    out.Line(Cat("}  // namespace ", CppNamespace(file)));
    return out.Text();
}

}  // namespace DIDadezazev::Tools
