#pragma once

#include <google/protobuf/descriptor.h>

#include <string>

namespace DIDadezazev::Tools {

// The source of one schema file: descriptor tables, the reflection holder, every class's
// operations, and the registration of the file.
std::string GenerateSource(const google::protobuf::FileDescriptor* file, const std::string& prefix);

}  // namespace DIDadezazev::Tools
