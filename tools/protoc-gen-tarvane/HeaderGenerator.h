#pragma once

#include <google/protobuf/descriptor.h>

#include <string>

namespace DIDadezazev::Tools {

// The header of one schema file: enumerations, `Types` scopes, the reflection holder and the classes.
std::string GenerateHeader(const google::protobuf::FileDescriptor* file, const std::string& prefix);

}  // namespace DIDadezazev::Tools
