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

// A record of numbers, text, number lists and small records, with few fields: its walk is
// defined in the header, so that the walks of the records holding it take it in without a call.
constexpr int kSmallFields = 12;

bool is_small(const pb::Descriptor* message, std::set<const pb::Descriptor*>& open) {
    if (message->field_count() > kSmallFields || !open.insert(message).second) return false;
    bool small = true;
    for (int i = 0; i < message->field_count() && small; ++i) {
        const pb::FieldDescriptor* field = message->field(i);
        if (field->is_map()) {
            small = field->message_type()->map_value()->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE;
            continue;
        }
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        small =
            !field->is_repeated() && !field->real_containing_oneof() && is_small(field->message_type(), open);
    }
    open.erase(message);
    return small;
}

bool is_small(const pb::Descriptor* message) {
    std::set<const pb::Descriptor*> open;
    return is_small(message, open);
}

// A small record's walk is always taken in: thousands of them in a state each saved a call.
std::string walk_prefix(const pb::Descriptor* message) {
    return is_small(message) ? "[[gnu::always_inline]] inline " : "";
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
// platform/proto/StateWords.h lays them out. The flag of unknown fields and the lengths are read
// into locals first (`locals`), and the contents that follow the block test those locals.
struct Block {
    std::vector<std::string> locals;
    std::vector<std::string> slots;
    std::vector<std::string> words;
};

std::string length_local(const FieldModel& field) {
    return Cat("length_", std::to_string(field.field->index()));
}

std::vector<std::string> presence_slots(const std::vector<FieldModel>& fields) {
    std::vector<std::string> slots = {Cat(kState, "HeaderSlot(unknown)")};
    int bit = 2;
    for (const FieldModel& field : fields) {
        if (field.shape != FieldShape::Singular || !field.is_message) continue;
        if (bit == 32) {
            slots.push_back("0");
            bit = 0;
        }
        slots.back() +=
            Cat(" | ", kState, "Present(message.", field.storage, ", ", std::to_string(bit++), ")");
    }
    return slots;
}

bool has_length(const FieldModel& field) {
    return field.shape == FieldShape::Repeated || field.shape == FieldShape::Map ||
           (field.shape == FieldShape::Singular &&
            field.field->cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING);
}

Block build_block(const std::vector<FieldModel>& fields) {
    Block block;
    block.locals.push_back("const bool unknown = !message.UnknownFields().Empty();");
    block.slots = presence_slots(fields);
    std::set<const pb::OneofDescriptor*> started;
    for (const FieldModel& field : fields) {
        const std::string member = Cat("message.", field.storage);
        if (field.shape == FieldShape::OneofMember) {
            const pb::OneofDescriptor* oneof = field.field->real_containing_oneof();
            if (started.insert(oneof).second)
                block.slots.push_back(
                    Cat(kState, "Slot(static_cast<std::int32_t>(message.", OneofName(oneof), "Case()))"));
        } else if (has_length(field)) {
            block.locals.push_back(
                Cat("const std::uint64_t ", length_local(field), " = ", kState, "Length(", member, ");"));
            block.slots.push_back(length_local(field));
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

// The room comes first, so that nothing read from the message has to outlive the call that may
// grow the buffer; the block's words go through a pointer that aliases no field of the message.
void write_block(CodeWriter& out, const Block& block) {
    const std::size_t slot_words = (block.slots.size() + 1) / 2;
    const std::size_t size = slot_words + block.words.size();
    out.Line(Cat("std::uint64_t* __restrict out = words.Room(", std::to_string(size), ");"));
    for (const std::string& local : block.locals)
        out.Line(local);
    for (std::size_t i = 0; i < slot_words; ++i) {
        std::string value = block.slots[2 * i];
        if (2 * i + 1 < block.slots.size())
            value = Cat("(", value, ") | (", block.slots[2 * i + 1], ") << 32");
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

std::string contents_signature(const pb::Descriptor* message) {
    return Cat("void AppendStateContents(", kWords, ", const ", QualifiedName(message), "& message)");
}

// A record without sub-records whose lists, maps or text are mostly empty: its walk tests all
// of them at once and leaves the rest to AppendStateContents, out of line.
bool has_rare_contents(const std::vector<FieldModel>& fields) {
    bool lengths = false;
    for (const FieldModel& field : fields) {
        if (field.shape == FieldShape::OneofMember ||
            (field.shape == FieldShape::Singular && field.is_message))
            return false;
        lengths = lengths || has_length(field);
    }
    return lengths;
}

bool has_rare_contents(const pb::Descriptor* message) {
    return has_rare_contents(BuildFieldModels(message));
}

// What follows the block: unknown fields, then each field's contents in declaration order.
// `test` is how a field's length is known: a local of the walk, or the field itself.
void write_contents(CodeWriter& out, const pb::Descriptor* message, const std::vector<FieldModel>& fields,
                    bool from_locals) {
    out.Line(Cat("if (", from_locals ? "unknown" : "!message.UnknownFields().Empty()",
                 ") words.AppendUnknownFields(message.UnknownFields());"));
    for (const FieldModel& field : fields) {
        const std::string member = Cat("message.", field.storage);
        if (field.shape == FieldShape::OneofMember)
            write_oneof_value(out, message, field);
        else if (has_length(field))
            out.Line(Cat("if (", from_locals ? length_local(field) : Cat(kState, "Length(", member, ")"),
                         " != 0) ", kState, "Contents(words, ", member, ");"));
        else if (field.is_message)
            out.Line(Cat("if (", member, ") AppendStateWords(words, *", member, ");"));
    }
}

void write_rare_contents_call(CodeWriter& out, const std::vector<FieldModel>& fields) {
    std::string any = "static_cast<std::uint64_t>(unknown)";
    for (const FieldModel& field : fields)
        if (has_length(field)) any += Cat(" | ", length_local(field));
    out.Line(Cat("if ((", any, ") != 0) AppendStateContents(words, message);"));
}

void write_walk(CodeWriter& out, const pb::Descriptor* message) {
    const std::vector<FieldModel> fields = BuildFieldModels(message);
    out.Line(Cat(walk_prefix(message), signature(message), " {"));
    out.Indent();
    write_prefetches(out, fields);
    write_block(out, build_block(fields));
    if (has_rare_contents(fields))
        write_rare_contents_call(out, fields);
    else
        write_contents(out, message, fields, true);
    out.Outdent();
    out.Line("}");
    out.Line();
}

void write_rare_contents(CodeWriter& out, const pb::Descriptor* message) {
    const std::vector<FieldModel> fields = BuildFieldModels(message);
    if (!has_rare_contents(fields)) return;
    out.Line(Cat(contents_signature(message), " {"));
    out.Indent();
    write_contents(out, message, fields, false);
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
    // The walks of the classes this file's fields hold.
    for (int i = 0; i < file->dependency_count(); ++i)
        out.Line(Cat("#include \"", header_name(file->dependency(i), prefix), "\""));
    out.Line();
    out.Line(Cat("namespace ", CppNamespace(file), " {"));
    out.Line();
    for (const pb::Descriptor* message : AllMessages(file)) {
        out.Line(Cat(walk_prefix(message), signature(message), ";"));
        if (has_rare_contents(message)) out.Line(Cat(contents_signature(message), ";"));
    }
    out.Line();
    for (const pb::Descriptor* message : AllMessages(file))
        if (is_small(message)) write_walk(out, message);
    out.Line(Cat("}  // namespace ", CppNamespace(file)));
    return out.Text();
}

std::string GenerateStateWordsSource(const pb::FileDescriptor* file, const std::string& prefix) {
    CodeWriter out;
    out.Line(Cat("// Generated by protoc-gen-tarvane from ", file->name(), ". Do not edit."));
    out.Line(Cat("#include \"", header_name(file, prefix), "\""));
    out.Line();
    out.Line(Cat("namespace ", CppNamespace(file), " {"));
    out.Line();
    for (const pb::Descriptor* message : AllMessages(file)) {
        if (!is_small(message)) write_walk(out, message);
        write_rare_contents(out, message);
    }
    out.Line(Cat("}  // namespace ", CppNamespace(file)));
    return out.Text();
}

}  // namespace DIDadezazev::Tools
