#pragma once

#include <google/protobuf/descriptor.h>

#include <string>
#include <string_view>

// How schema names become C++ names in the generated code.
namespace DIDadezazev::Tools {

namespace pb = google::protobuf;

// `inteval_type` -> `IntevalType`, `skill_1` -> `Skill1`: underscores dropped, the first letter,
// a letter after an underscore and a letter after a digit capitalised.
std::string PascalCase(std::string_view name);
// The property of a field; a name that would clash with the class or a generated member takes "_".
std::string PropertyName(const pb::FieldDescriptor* field);
std::string OneofName(const pb::OneofDescriptor* oneof);
// The private member that holds a oneof member's value.
std::string OneofStorageName(const pb::FieldDescriptor* field);

// Class namespace as written in the schema ("DIDadezazev.Common") and as C++ ("DIDadezazev::Common").
std::string DottedNamespace(const pb::FileDescriptor* file);
std::string CppNamespace(const pb::FileDescriptor* file);
// `CommonReflection`, `DrumlaneBiReflection`.
std::string ReflectionClassName(const pb::FileDescriptor* file);

// Identifiers at namespace scope: nested types are flattened (`BattleLinkPathGroup_Types_Inner`);
// the `Types` scope of a message is the struct `<Flat>_Types`.
std::string FlatName(const pb::Descriptor* message);
std::string TypesStructName(const pb::Descriptor* message);
// Fully qualified C++ names from the global scope ("::DIDadezazev::Common::PlayerData").
std::string QualifiedName(const pb::Descriptor* message);
std::string QualifiedName(const pb::EnumDescriptor* enumeration);
std::string QualifiedReflection(const pb::FileDescriptor* file);

// "Common.proto" -> "<prefix>/Common.msg"
std::string OutputBase(const pb::FileDescriptor* file, const std::string& prefix);

// Escapes text for a C++ string literal.
std::string CppString(std::string_view text);

}  // namespace DIDadezazev::Tools
