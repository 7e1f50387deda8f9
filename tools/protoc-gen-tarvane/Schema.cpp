/*
 * Lists the messages and enumerations of a schema file in a fixed order and builds the C++
 * expressions that find their descriptors at run time. The lookups go by position, so the order
 * and filtering here must match the tables that SourceGenerator.cpp writes; both take nested
 * classes from NestedMessages.
 */
#include "Schema.h"

#include <google/protobuf/descriptor.pb.h>

#include "CodeWriter.h"
#include "Names.h"

namespace DIDadezazev::Tools {

namespace {

void add_with_nested(const pb::Descriptor* message, std::vector<const pb::Descriptor*>& out) {
    out.push_back(message);
    for (const pb::Descriptor* nested : NestedMessages(message))
        add_with_nested(nested, out);
}

int nested_index(const pb::Descriptor* message) {
    // Counts among the filtered siblings instead of using index(): if a map entry record comes
    // first, the class after it has index() 1 but sits at 0 in the nested table. The message must
    // have a containing type.
    const std::vector<const pb::Descriptor*> siblings = NestedMessages(message->containing_type());
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == message) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<const pb::Descriptor*> NestedMessages(const pb::Descriptor* message) {
    std::vector<const pb::Descriptor*> nested;
    // protobuf adds a nested record for each map field; skipping it here keeps it out of the other
    // lists too.
    for (int i = 0; i < message->nested_type_count(); ++i)
        if (!message->nested_type(i)->options().map_entry()) nested.push_back(message->nested_type(i));
    return nested;
}

std::vector<const pb::Descriptor*> AllMessages(const pb::FileDescriptor* file) {
    std::vector<const pb::Descriptor*> messages;
    for (int i = 0; i < file->message_type_count(); ++i)
        add_with_nested(file->message_type(i), messages);
    return messages;
}

std::vector<const pb::EnumDescriptor*> AllEnums(const pb::FileDescriptor* file) {
    std::vector<const pb::EnumDescriptor*> enums;
    for (int i = 0; i < file->enum_type_count(); ++i)
        enums.push_back(file->enum_type(i));
    for (const pb::Descriptor* message : AllMessages(file))
        for (int i = 0; i < message->enum_type_count(); ++i)
            enums.push_back(message->enum_type(i));
    return enums;
}

bool HasTypesScope(const pb::Descriptor* message) {
    // A message whose only nested types are map entry records, with no enumerations, gets no
    // scope.
    return message->enum_type_count() > 0 || !NestedMessages(message).empty();
}

std::string DescriptorExpression(const pb::Descriptor* message) {
    // For the third message of common.proto in namespace Game this yields
    // `*::Game::CommonReflection::Descriptor().MessageTypes()[2]`. A nested class goes through its
    // parent's Descriptor().
    if (!message->containing_type())
        return Cat("*", QualifiedReflection(message->file()), "::Descriptor().MessageTypes()[",
                   std::to_string(message->index()), "]");
    return Cat("*", QualifiedName(message->containing_type()), "::Descriptor().NestedTypes()[",
               std::to_string(nested_index(message)), "]");
}

std::string EnumDescriptorExpression(const pb::EnumDescriptor* enumeration) {
    // index() is enough here, because the enumeration tables leave nothing out.
    if (!enumeration->containing_type())
        return Cat("*", QualifiedReflection(enumeration->file()), "::Descriptor().EnumTypes()[",
                   std::to_string(enumeration->index()), "]");
    return Cat("*", QualifiedName(enumeration->containing_type()), "::Descriptor().EnumTypes()[",
               std::to_string(enumeration->index()), "]");
}

}  // namespace DIDadezazev::Tools
