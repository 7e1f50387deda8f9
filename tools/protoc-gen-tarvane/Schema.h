#pragma once

#include <google/protobuf/descriptor.h>

#include <string>
#include <vector>

namespace DIDadezazev::Tools {

namespace pb = google::protobuf;

// The classes of a file in declaration order, each followed by its nested classes (map entry
// records are no classes).
std::vector<const pb::Descriptor*> AllMessages(const pb::FileDescriptor* file);
std::vector<const pb::Descriptor*> NestedMessages(const pb::Descriptor* message);
// Every enumeration of the file: top-level ones first, then the nested ones class by class.
std::vector<const pb::EnumDescriptor*> AllEnums(const pb::FileDescriptor* file);
bool HasTypesScope(const pb::Descriptor* message);

// The expression that yields a class's or an enumeration's descriptor.
std::string DescriptorExpression(const pb::Descriptor* message);
std::string EnumDescriptorExpression(const pb::EnumDescriptor* enumeration);

}  // namespace DIDadezazev::Tools
