#include "StateWordsGenerator.h"

#include <set>

#include "CodeWriter.h"
#include "FieldModel.h"
#include "Names.h"
#include "Schema.h"

namespace DIDadezazev::Tools {

namespace {

const std::string kWords = "::platform::proto::StateWords& words";
const std::string kState = "::platform::proto::state::";

std::string signature(const pb::Descriptor* message) {
    return Cat("void AppendStateWords(", kWords, ", const ", QualifiedName(message), "& message)");
}

// Singular message fields are asked for first, so that their loads overlap.
void write_prefetches(CodeWriter& out, const std::vector<FieldModel>& fields) {
    for (const FieldModel& field : fields)
        if (field.shape == FieldShape::Singular && field.is_message)
            out.Line(Cat("__builtin_prefetch(message.", field.storage, ".get());"));
}

bool is_wide(const FieldModel& field) {
    switch (field.field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT64:
        case pb::FieldDescriptor::CPPTYPE_UINT64:
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            return true;
        default:
            return false;
    }
}

// A message's block as expressions: its 32-bit slots and its 64-bit words, as
// platform/proto/StateWords.h lays them out.
struct Block {
    std::vector<std::string> slots;
    std::vector<std::string> words;
};

constexpr int kHeaderPresenceBits = 30;

std::vector<std::string> presence_slots(const std::vector<FieldModel>& fields) {
    std::vector<std::string> slots = {Cat(kState, "Header(message.UnknownFields())")};
    int bit = 2;
    for (const FieldModel& field : fields) {
        if (field.shape != FieldShape::Singular || !field.is_message) continue;
        if (bit == 32) {
            slots.push_back("0");
            bit = 0;
        }
        slots.back() += Cat(" | ", kState, "Present(message.", field.storage, ", ", std::to_string(bit++), ")");
    }
    return slots;
}

Block build_block(const std::vector<FieldModel>& fields) {
    Block block;
    block.slots = presence_slots(fields);
    std::set<const pb::OneofDescriptor*> started;
    for (const FieldModel& field : fields) {
        const std::string member = Cat("message.", field.storage);
        if (field.shape == FieldShape::OneofMember) {
            const pb::OneofDescriptor* oneof = field.field->real_containing_oneof();
            if (started.insert(oneof).second)
                block.slots.push_back(
                    Cat(kState, "Slot(static_cast<std::int32_t>(message.", OneofName(oneof), "Case()))"));
        } else if (field.shape != FieldShape::Singular ||
                   field.field->cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING) {
            block.slots.push_back(Cat(kState, "Length(", member, ")"));
        } else if (field.is_message) {
            continue;
        } else if (is_wide(field)) {
            block.words.push_back(Cat(kState, "Word(", member, ")"));
        } else {
            block.slots.push_back(Cat(kState, "Slot(", member, ")"));
        }
    }
    return block;
}

void write_block(CodeWriter& out, const Block& block) {
    const std::size_t slot_words = (block.slots.size() + 1) / 2;
    const std::size_t size = slot_words + block.words.size();
    out.Line(Cat("std::uint64_t* out = words.Room(", std::to_string(size), ");"));
    for (std::size_t i = 0; i < slot_words; ++i) {
        std::string value = block.slots[2 * i];
        if (2 * i + 1 < block.slots.size()) value = Cat("(", value, ") | (", block.slots[2 * i + 1], ") << 32");
        out.Line(Cat("out[", std::to_string(i), "] = ", value, ";"));
    }
    for (std::size_t i = 0; i < block.words.size(); ++i)
        out.Line(Cat("out[", std::to_string(slot_words + i), "] = ", block.words[i], ";"));
    out.Line(Cat("words.Advance(out + ", std::to_string(size), ");"));
}

// A oneof's member, where its first member is declared.
void write_oneof_value(CodeWriter& out, const pb::Descriptor* message, const FieldModel& field) {
    const std::string name = OneofName(field.field->real_containing_oneof());
    out.Line(Cat("if (message.", name, "Case() == ", QualifiedName(message), "::", name, "OneofCase::",
                 field.property, ") ", kState, "Value(words, message.", field.property, "());"));
}

// What follows the block: unknown fields, then each field's contents in declaration order.
void write_contents(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields) {
    out.Line("if (!message.UnknownFields().Empty()) words.AppendUnknownFields(message.UnknownFields());");
    for (const FieldModel& field : fields) {
        const std::string member = Cat("message.", field.storage);
        if (field.shape == FieldShape::OneofMember)
            write_oneof_value(out, message, field);
        else if (field.shape != FieldShape::Singular)
            out.Line(Cat(kState, "Contents(words, ", member, ");"));
        else if (field.field->cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING)
            out.Line(Cat(kState, "Octets(words, ", member, ");"));
        else if (field.is_message)
            out.Line(Cat("if (", member, ") AppendStateWords(words, *", member, ");"));
    }
}

void write_walk(CodeWriter& out, const pb::Descriptor* message) {
    const std::vector<FieldModel> fields = BuildFieldModels(message);
    out.Line(Cat(signature(message), " {"));
    out.Indent();
    write_prefetches(out, fields);
    write_block(out, build_block(fields));
    write_contents(out, message, fields);
    out.Outdent();
    out.Line("}");
    out.Line();
}

std::string header_name(const pb::FileDescriptor* file, const std::string& prefix) {
    return StateWordsBase(file, prefix) + ".h";
}

}  // namespace

std::string StateWordsBase(const pb::FileDescriptor* file, const std::string& prefix) {
    std::string base = OutputBase(file, prefix);
    base.resize(base.size() - std::string(".msg").size());
    return base + ".words";
}

std::string GenerateStateWordsHeader(const pb::FileDescriptor* file, const std::string& prefix) {
    CodeWriter out;
    out.Line(Cat("// Generated by protoc-gen-tarvane from ", file->name(), ". Do not edit."));
    out.Line("#pragma once");
    out.Line();
    out.Line("#include \"platform/proto/StateWords.h\"");
    out.Line(Cat("#include \"", OutputBase(file, prefix), ".h\""));
    out.Line();
    out.Line(Cat("namespace ", CppNamespace(file), " {"));
    out.Line();
    for (const pb::Descriptor* message : AllMessages(file))
        out.Line(Cat(signature(message), ";"));
    out.Line();
    out.Line(Cat("}  // namespace ", CppNamespace(file)));
    return out.Text();
}

std::string GenerateStateWordsSource(const pb::FileDescriptor* file, const std::string& prefix) {
    CodeWriter out;
    out.Line(Cat("// Generated by protoc-gen-tarvane from ", file->name(), ". Do not edit."));
    out.Line(Cat("#include \"", header_name(file, prefix), "\""));
    out.Line();
    // The walks of the classes this file's fields hold.
    for (int i = 0; i < file->dependency_count(); ++i)
        out.Line(Cat("#include \"", header_name(file->dependency(i), prefix), "\""));
    out.Line();
    out.Line(Cat("namespace ", CppNamespace(file), " {"));
    out.Line();
    for (const pb::Descriptor* message : AllMessages(file))
        write_walk(out, message);
    out.Line(Cat("}  // namespace ", CppNamespace(file)));
    return out.Text();
}

}  // namespace DIDadezazev::Tools
