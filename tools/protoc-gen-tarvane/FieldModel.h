#pragma once

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <string>
#include <vector>

namespace DIDadezazev::Tools {

namespace pb = google::protobuf;

enum class FieldShape { Singular, Repeated, Map, OneofMember };

// What the generator needs to know of one field: its C++ types, its codecs and its keys.
struct FieldModel {
    const pb::FieldDescriptor* field = nullptr;
    FieldShape shape = FieldShape::Singular;
    std::string property;      // public member (or accessor of a oneof member)
    std::string storage;       // the member that holds the value
    std::string value_type;    // C++ type of one value (the element, the map value)
    std::string member_type;   // C++ type of the member
    std::string codec;         // codec of one value
    std::string key_type;      // maps only
    std::string key_codec;     // maps only
    std::string runtime_type;  // platform::proto::FieldType of one value
    std::string runtime_key_type;
    std::string initializer;       // default member initialiser, or empty
    std::string message_class;     // qualified class of a message value
    bool is_message = false;       // the value is a message
    bool is_string = false;        // the value is text
    bool packable = false;         // repeated scalar: written packed
    std::uint32_t tag = 0;         // key of one value with its own wire type
    std::uint32_t packed_tag = 0;  // key of the packed form
};

FieldModel BuildFieldModel(const pb::FieldDescriptor* field);
std::vector<FieldModel> BuildFieldModels(const pb::Descriptor* message);

}  // namespace DIDadezazev::Tools
