#pragma once

#include <google/protobuf/descriptor.h>

#include <string>

namespace DIDadezazev::Tools {

// "Common.proto" -> "<prefix>/Common.words"
std::string StateWordsBase(const google::protobuf::FileDescriptor* file, const std::string& prefix);

// The state walks of a schema file's classes: one `AppendStateWords(words, message)` per class
// that appends every field, as platform/proto/StateWords.h lays out, for hashing whole states.
std::string GenerateStateWordsHeader(const google::protobuf::FileDescriptor* file, const std::string& prefix);
std::string GenerateStateWordsSource(const google::protobuf::FileDescriptor* file, const std::string& prefix);

}  // namespace DIDadezazev::Tools
