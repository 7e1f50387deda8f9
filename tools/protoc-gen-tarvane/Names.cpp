/*
 * Derives the identifiers, namespaces and paths of the generated code from protobuf descriptors.
 * PascalCase is the base for property, oneof, namespace and reflection names, while message and
 * enumeration names keep their schema spelling. The qualified forms join CppNamespace with
 * FlatName, TypesStructName or ReflectionClassName, so a declaration and the references to it
 * agree only while both go through these functions. Nothing is kept between calls except one
 * constant set of names.
 */
#include "Names.h"

#include <google/protobuf/descriptor.pb.h>

#include <cctype>
#include <set>

namespace DIDadezazev::Tools {

namespace {

// The cast matters: std::isdigit is undefined for negative values, which a plain char above 127
// can be.
bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
char to_upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Members every generated class declares; a property may not take these names.
const std::set<std::string>& reserved_members() {
    // Matched exactly and after PascalCase, so a field `clone` becomes `Clone` and then `Clone_`.
    // A member added to the generated classes needs its name here too.
    static const std::set<std::string> names = {"Types",
                                                "Descriptor",
                                                "Parser",
                                                "Equals",
                                                "ToString",
                                                "GetHashCode",
                                                "WriteTo",
                                                "Clone",
                                                "CalculateSize",
                                                "MergeFrom",
                                                "TryMergeFrom",
                                                "Serialize",
                                                "SerializeToString",
                                                "ToStorageJson",
                                                "TryReadStorageJson",
                                                "SalvageStorageJson",
                                                "GetDescriptor",
                                                "CachedSize",
                                                "UnknownFields",
                                                "MutableUnknownFields",
                                                "InternalWriteTo",
                                                "InternalMergeFrom",
                                                "WriteText",
                                                "WriteStorageJson",
                                                "ReadStorageJson"};
    return names;
}

std::string strip_proto(const std::string& name) {
    const std::string suffix = ".proto";
    // The strict size test keeps the subtraction from wrapping and leaves a name that is just
    // ".proto" whole.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Moves past the inserted text so that it is not searched again. `from` must not be empty,
        // since it would match at every position and the loop would not end.
        position += to.size();
    }
    return text;
}

}  // namespace

std::string PascalCase(std::string_view name) {
    std::string result;
    bool capitalize = true;
    for (char c : name) {
        if (c == '_') {
            capitalize = true;
        } else if (is_digit(c)) {
            // A digit has no case, but the letter after it starts a new word: `skill_1a` gives
            // `Skill1A`.
            result += c;
            capitalize = true;
        } else {
            // Letters inside a word keep their case, so `playerID` gives `PlayerID`.
            result += capitalize ? to_upper(c) : c;
            capitalize = false;
        }
    }
    return result;
}

std::string PropertyName(const pb::FieldDescriptor* field) {
    std::string name = PascalCase(field->name());
    // C++ does not let a data member share its class's name when the class has declared
    // constructors, so field `skill` of message `Skill` becomes `Skill_`.
    if (name == field->containing_type()->name() || reserved_members().count(name) != 0) name += "_";
    return name;
}

std::string OneofName(const pb::OneofDescriptor* oneof) {
    return PascalCase(oneof->name());
}

std::string OneofStorageName(const pb::FieldDescriptor* field) {
    // Keeps the schema spelling: `skill_id` is stored in `_skill_id`, apart from its property name
    // `SkillId`.
    return "_" + field->name();
}

std::string DottedNamespace(const pb::FileDescriptor* file) {
    // An explicit option is taken as written, without PascalCase.
    if (file->options().has_csharp_namespace()) return file->options().csharp_namespace();
    std::string dotted;
    std::string part;
    // The added dot closes the last part inside the loop: `game.battle_log` gives
    // `Game.BattleLog`. An empty package gives an empty string.
    for (char c : file->package() + ".") {
        if (c != '.') {
            part += c;
            continue;
        }
        if (!dotted.empty()) dotted += '.';
        dotted += PascalCase(part);
        part.clear();
    }
    return dotted;
}

std::string CppNamespace(const pb::FileDescriptor* file) {
    return replace_all(DottedNamespace(file), ".", "::");
}

std::string ReflectionClassName(const pb::FileDescriptor* file) {
    std::string base = strip_proto(file->name());
    const std::size_t slash = base.rfind('/');
    // Directories play no part in the name: `common/battle_log.proto` gives `BattleLogReflection`.
    if (slash != std::string::npos) base = base.substr(slash + 1);
    return PascalCase(base) + "Reflection";
}

std::string FlatName(const pb::Descriptor* message) {
    // Recurses through TypesStructName up to the top-level message, so C inside B inside A becomes
    // `A_Types_B_Types_C`.
    if (!message->containing_type()) return message->name();
    return TypesStructName(message->containing_type()) + "_" + message->name();
}

std::string TypesStructName(const pb::Descriptor* message) {
    return FlatName(message) + "_Types";
}

std::string QualifiedName(const pb::Descriptor* message) {
    return "::" + CppNamespace(message->file()) + "::" + FlatName(message);
}

std::string QualifiedName(const pb::EnumDescriptor* enumeration) {
    const std::string scope = "::" + CppNamespace(enumeration->file()) + "::";
    if (!enumeration->containing_type()) return scope + enumeration->name();
    // Unlike nested messages, a nested enumeration is a real member of the `Types` struct, hence
    // "::" rather than "_" before its name.
    return scope + TypesStructName(enumeration->containing_type()) + "::" + enumeration->name();
}

std::string QualifiedReflection(const pb::FileDescriptor* file) {
    return "::" + CppNamespace(file) + "::" + ReflectionClassName(file);
}

std::string OutputBase(const pb::FileDescriptor* file, const std::string& prefix) {
    // Directories of the schema path are kept and the caller adds the final extension, as
    // GenerateSource does with ".h".
    const std::string base = strip_proto(file->name()) + ".msg";
    return prefix.empty() ? base : prefix + "/" + base;
}

std::string CppString(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Only quotes and backslashes are escaped, so the text must not contain line breaks.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace DIDadezazev::Tools
