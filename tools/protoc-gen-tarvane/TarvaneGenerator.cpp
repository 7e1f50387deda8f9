/*
 * Turns one schema file into four C++ files: a header and source for its classes, and a second
 * pair for their state walks. Options and schema are checked before the first output is opened, so
 * a rejected file produces nothing. Each text is built whole in memory, then copied to the stream
 * protoc supplies.
 */
#include "TarvaneGenerator.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include <memory>
#include <utility>
#include <vector>

#include "HeaderGenerator.h"
#include "Names.h"
#include "SourceGenerator.h"
#include "StateWordsGenerator.h"

namespace DIDadezazev::Tools {

namespace {

namespace pb = google::protobuf;

void write_file(pb::compiler::GeneratorContext* context, const std::string& name, const std::string& text) {
    std::unique_ptr<pb::io::ZeroCopyOutputStream> stream(context->Open(name));
    std::size_t written = 0;
    void* buffer;
    int size;
    while (written < text.size() && stream->Next(&buffer, &size)) {
        const std::size_t chunk = std::min(text.size() - written, static_cast<std::size_t>(size));
        std::memcpy(buffer, text.data() + written, chunk);
        written += chunk;
        // Next() counts its whole buffer as written, so the unused tail must be handed back or it
        // would end up in the output. With 100 bytes left and a buffer of 8192, 8092 are returned.
        if (chunk < static_cast<std::size_t>(size))
            stream->BackUp(static_cast<int>(static_cast<std::size_t>(size) - chunk));
    }
}

}  // namespace

bool TarvaneGenerator::check_supported(const pb::FileDescriptor* file, std::string* error) {
    if (file->syntax() != pb::FileDescriptor::SYNTAX_PROTO3) {
        *error = file->name() + ": only proto3 schema files are supported";
        return false;
    }
    if (DottedNamespace(file).empty()) {
        *error = file->name() + ": a class namespace (option csharp_namespace or a package) is required";
        return false;
    }
    return true;
}

bool TarvaneGenerator::Generate(const pb::FileDescriptor* file, const std::string& parameter,
                                pb::compiler::GeneratorContext* context, std::string* error) const {
    std::vector<std::pair<std::string, std::string>> options;
    pb::compiler::ParseGeneratorParameter(parameter, &options);
    std::string prefix;
    // A repeated prefix keeps the last value, and without one it stays empty.
    for (const auto& [key, value] : options) {
        if (key == "prefix") {
            prefix = value;
        } else {
            *error = "unknown parameter " + key;
            return false;
        }
    }
    if (!check_supported(file, error)) return false;
    const std::string base = OutputBase(file, prefix);
    write_file(context, base + ".h", GenerateHeader(file, prefix));
    write_file(context, base + ".cpp", GenerateSource(file, prefix));
    // The walk header includes base + ".h", so both pairs must be named from the same prefix.
    const std::string words = StateWordsBase(file, prefix);
    write_file(context, words + ".h", GenerateStateWordsHeader(file, prefix));
    write_file(context, words + ".cpp", GenerateStateWordsSource(file, prefix));
    return true;
}

}  // namespace DIDadezazev::Tools
