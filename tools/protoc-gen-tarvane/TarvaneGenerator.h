#pragma once

#include <google/protobuf/compiler/code_generator.h>

#include <string>

namespace DIDadezazev::Tools {

// Writes `<prefix>/<File>.msg.h` and `.msg.cpp` per schema file. Parameter: "prefix=<folder>", the
// folder under the output directory (and the include prefix between generated files).
class TarvaneGenerator final : public google::protobuf::compiler::CodeGenerator {
public:
    bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                  google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;

private:
    static bool check_supported(const google::protobuf::FileDescriptor* file, std::string* error);
};

}  // namespace DIDadezazev::Tools
