#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::proto {

class FileDescriptor;
class Message;
class MessageDescriptor;
class MessageParser;

// Every generated schema file registers itself here when the program starts, so that classes can
// be found by name at run time (message ids map to class names).
class Registry {
public:
    using DescriptorSource = const FileDescriptor& (*)();

    // Called by the generated code; descriptors are built on the first lookup.
    static bool AddFile(DescriptorSource source);
    static std::vector<const FileDescriptor*> Files();

    // By schema full name ("Common.PlayerData") or class full name ("DIDadezazev.Common.PlayerData").
    static const MessageDescriptor* FindMessageType(std::string_view full_name);
    // By class name inside a class namespace ("DIDadezazev.Protocol", "C2S_Login").
    static const MessageDescriptor* FindClass(std::string_view class_namespace, std::string_view class_name);
    static const MessageParser* FindParser(std::string_view class_namespace, std::string_view class_name);
    static std::shared_ptr<Message> CreateMessage(std::string_view full_name);

    static std::shared_ptr<Message> Clone(const Message& message);
    // Sets the singular text property of that name; false when the class has none.
    static bool TrySetStringProperty(Message& message, std::string_view property_name, std::string value);
    static bool TryGetStringProperty(const Message& message, std::string_view property_name,
                                     std::string& value);
};

}  // namespace platform::proto
