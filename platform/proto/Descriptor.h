#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::proto {

class Message;
class MessageParser;
class MessageDescriptor;
class EnumDescriptor;
class FileDescriptor;

enum class FieldType {
    Double,
    Float,
    Int64,
    UInt64,
    Int32,
    Fixed64,
    Fixed32,
    Bool,
    String,
    Message,
    Bytes,
    UInt32,
    Enum,
    SFixed32,
    SFixed64,
    SInt32,
    SInt64,
};

enum class FieldLabel { Singular, Repeated, Map };

// Constant tables the generated code writes; the descriptors below are built from them once, on
// first use.
struct EnumValueInfo {
    const char* name;
    std::int32_t number;
};
struct EnumInfo {
    const char* name;
    const char* full_name;
    const EnumValueInfo* values;
    std::size_t value_count;
};
struct FieldInfo {
    const char* name;
    const char* property_name;
    const char* json_name;
    std::int32_t number;
    FieldType type;  // for a map: the value type
    FieldLabel label;
    FieldType map_key_type;
    const MessageDescriptor& (*message_type)();
    const EnumDescriptor& (*enum_type)();
    std::int32_t oneof_index;  // -1 outside a oneof
    // Present for singular string fields.
    void (*set_string)(Message& message, std::string value);
    const std::string& (*get_string)(const Message& message);
};
struct MessageInfo {
    const char* name;
    const char* class_name;  // "Inner" for a nested class, as written in its scope
    const FieldInfo* fields;
    std::size_t field_count;
    const char* const* oneofs;
    std::size_t oneof_count;
    const MessageInfo* nested_messages;
    std::size_t nested_message_count;
    const EnumInfo* nested_enums;
    std::size_t nested_enum_count;
    const MessageParser& (*parser)();
    std::shared_ptr<Message> (*create)();
};
struct FileInfo {
    const char* name;
    const char* package;
    const char* class_namespace;        // dotted, "DIDadezazev.Common"
    const char* serialized_descriptor;  // the standard file-descriptor record, base64
    const FileDescriptor& (*const* dependencies)();
    std::size_t dependency_count;
    const MessageInfo* messages;
    std::size_t message_count;
    const EnumInfo* enums;
    std::size_t enum_count;
};

// The display name of an enumeration member: the schema name without the enumeration's name
// (matched ignoring case and underscores) and the underscore after it, in Pascal case
// (`Result_AlreadyInPVE` -> `AlreadyInPve`, `BattleCamp_Camp_1` -> `Camp1`).
std::string EnumDisplayName(std::string_view enum_name, std::string_view value_name);

struct EnumValueDescriptor {
    std::string name;
    std::string display_name;
    std::int32_t number;
};

class EnumDescriptor {
public:
    EnumDescriptor(const EnumInfo& info, const FileDescriptor& file,
                   const MessageDescriptor* containing_type);

    const std::string& Name() const { return _name; }
    const std::string& FullName() const { return _full_name; }
    const FileDescriptor& File() const { return _file; }
    const MessageDescriptor* ContainingType() const { return _containing_type; }
    const std::vector<EnumValueDescriptor>& Values() const { return _values; }
    // The first member declared with the number (aliases share numbers).
    const EnumValueDescriptor* FindValueByNumber(std::int32_t number) const;
    const EnumValueDescriptor* FindValueByName(std::string_view name) const;
    // The schema name, or the number as decimal text when no member has it.
    std::string NameOf(std::int32_t number) const;
    // The display name, or the number as decimal text when no member has it.
    std::string DisplayNameOf(std::int32_t number) const;

private:
    std::string _name;
    std::string _full_name;
    const FileDescriptor& _file;
    const MessageDescriptor* _containing_type;
    std::vector<EnumValueDescriptor> _values;
};

class FieldDescriptor {
public:
    FieldDescriptor(const FieldInfo& info, const MessageDescriptor& containing_type)
        : _info(info), _containing_type(containing_type) {}

    std::string_view Name() const { return _info.name; }
    std::string_view PropertyName() const { return _info.property_name; }
    std::string_view JsonName() const { return _info.json_name; }
    std::int32_t Number() const { return _info.number; }
    FieldType Type() const { return _info.type; }
    FieldLabel Label() const { return _info.label; }
    bool IsRepeated() const { return _info.label == FieldLabel::Repeated; }
    bool IsMap() const { return _info.label == FieldLabel::Map; }
    FieldType MapKeyType() const { return _info.map_key_type; }
    // The message type of a message field (for a map, of its values), else null.
    const MessageDescriptor* MessageType() const {
        return _info.message_type ? &_info.message_type() : nullptr;
    }
    const EnumDescriptor* EnumType() const { return _info.enum_type ? &_info.enum_type() : nullptr; }
    std::int32_t OneofIndex() const { return _info.oneof_index; }
    const MessageDescriptor& ContainingType() const { return _containing_type; }
    bool IsSingularString() const { return _info.set_string != nullptr; }
    void SetString(Message& message, std::string value) const { _info.set_string(message, std::move(value)); }
    const std::string& GetString(const Message& message) const { return _info.get_string(message); }

private:
    const FieldInfo& _info;
    const MessageDescriptor& _containing_type;
};

class MessageDescriptor {
public:
    MessageDescriptor(const MessageInfo& info, const FileDescriptor& file,
                      const MessageDescriptor* containing_type, std::int32_t index);
    MessageDescriptor(const MessageDescriptor&) = delete;
    MessageDescriptor& operator=(const MessageDescriptor&) = delete;

    // Schema name and full name ("PlayerData", "Common.PlayerData").
    const std::string& Name() const { return _name; }
    const std::string& FullName() const { return _full_name; }
    // Class name inside its class namespace ("PlayerData", "BattleLinkPathGroup.Types.Inner") and
    // with it ("DIDadezazev.Common.PlayerData").
    const std::string& ClassName() const { return _class_name; }
    const std::string& ClassFullName() const { return _class_full_name; }
    // Declaration index among the top-level messages of the file (or the nested ones of the parent).
    std::int32_t Index() const { return _index; }
    const FileDescriptor& File() const { return _file; }
    const MessageDescriptor* ContainingType() const { return _containing_type; }

    const std::vector<FieldDescriptor>& Fields() const { return _fields; }
    const FieldDescriptor* FindFieldByNumber(std::int32_t number) const;
    const FieldDescriptor* FindFieldByName(std::string_view name) const;
    const FieldDescriptor* FindFieldByPropertyName(std::string_view property_name) const;
    std::vector<std::string_view> PropertyNames() const;
    const std::vector<std::string>& Oneofs() const { return _oneofs; }
    const std::vector<std::unique_ptr<MessageDescriptor>>& NestedTypes() const { return _nested_types; }
    const std::vector<std::unique_ptr<EnumDescriptor>>& EnumTypes() const { return _enum_types; }

    const MessageParser& Parser() const { return _info.parser(); }
    std::shared_ptr<Message> CreateMessage() const { return _info.create(); }

private:
    const MessageInfo& _info;
    std::string _name;
    std::string _full_name;
    std::string _class_name;
    std::string _class_full_name;
    std::int32_t _index;
    const FileDescriptor& _file;
    const MessageDescriptor* _containing_type;
    std::vector<FieldDescriptor> _fields;
    std::vector<std::string> _oneofs;
    std::vector<std::unique_ptr<MessageDescriptor>> _nested_types;
    std::vector<std::unique_ptr<EnumDescriptor>> _enum_types;
};

class FileDescriptor {
public:
    static std::unique_ptr<const FileDescriptor> Build(const FileInfo& info);
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Package() const { return _package; }
    const std::string& ClassNamespace() const { return _class_namespace; }
    // The standard file-descriptor record of the schema file, as base64 text.
    std::string_view SerializedDescriptor() const { return _info.serialized_descriptor; }
    const std::vector<const FileDescriptor*>& Dependencies() const { return _dependencies; }
    const std::vector<std::unique_ptr<MessageDescriptor>>& MessageTypes() const { return _message_types; }
    const std::vector<std::unique_ptr<EnumDescriptor>>& EnumTypes() const { return _enum_types; }
    const MessageDescriptor* FindMessageTypeByName(std::string_view name) const;
    const EnumDescriptor* FindEnumTypeByName(std::string_view name) const;

private:
    explicit FileDescriptor(const FileInfo& info);

    const FileInfo& _info;
    std::string _name;
    std::string _package;
    std::string _class_namespace;
    std::vector<const FileDescriptor*> _dependencies;
    std::vector<std::unique_ptr<MessageDescriptor>> _message_types;
    std::vector<std::unique_ptr<EnumDescriptor>> _enum_types;
};

}  // namespace platform::proto
