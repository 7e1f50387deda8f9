/*
 * Builds a linked tree of descriptors from constant info tables and answers lookups on it by name
 * or number. Build starts the work: the file descriptor resolves its dependencies, then creates
 * its messages and enums, and each message creates its own fields, oneofs and nested types in
 * turn. Children keep references to the file and pointers to their parent, so names flow downwards
 * and a parent's own names must be set before its children are made. Messages, fields and files
 * also keep a reference to their info table, which therefore has to outlive them.
 */
#include "platform/proto/Descriptor.h"

#include <cctype>

namespace platform::proto {

namespace {

// The cast matters in these helpers: the cctype functions have undefined behaviour for negative
// values other than EOF, which a plain char can hold for non-ASCII bytes.
bool is_alnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool is_lower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
char to_lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char to_upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The value name without the leading enumeration name; the whole name when it does not start with it.
std::string_view strip_enum_prefix(std::string_view enum_name, std::string_view value_name) {
    std::string prefix;
    for (char c : enum_name)
        if (c != '_') prefix += to_lower(c);
    // The two counters advance separately because underscores in the value name use up no prefix
    // character. For "BattleCamp" and "BattleCamp_Camp_1" all 10 prefix characters match with
    // position at 10, the underscore is skipped, and "Camp_1" is returned.
    std::size_t matched = 0, position = 0;
    for (; matched < prefix.size() && position < value_name.size(); ++position) {
        if (value_name[position] == '_') continue;
        if (to_lower(value_name[position]) != prefix[matched++]) return value_name;
    }
    // The value name ran out before the whole prefix was matched, so nothing is stripped.
    if (matched < prefix.size()) return value_name;
    while (position < value_name.size() && value_name[position] == '_')
        ++position;
    // A value named just like its enumeration keeps its full name, since stripping would leave an
    // empty string.
    if (position == value_name.size()) return value_name;
    return value_name.substr(position);
}

std::string pascal_case(std::string_view text) {
    std::string result;
    // Starting as if after a separator makes the first letter upper case.
    char previous = '_';
    for (char current : text) {
        if (!is_alnum(current)) {
            previous = current;
            continue;
        }
        // A letter after a separator or digit starts a new word. After a lower-case letter the
        // case is kept, so existing humps survive; after an upper-case one it is lowered, so
        // "InPVE" becomes "InPve".
        if (!is_alnum(previous) || is_digit(previous))
            result += to_upper(current);
        else if (is_lower(previous))
            result += current;
        else
            result += to_lower(current);
        // Holds the source character, not the converted one; otherwise the "E" in "PVE" would
        // follow a lowered "v" and stay upper case.
        previous = current;
    }
    return result;
}

std::string join_name(std::string_view scope, std::string_view name) {
    // An empty package or namespace adds no leading dot.
    if (scope.empty()) return std::string(name);
    std::string joined(scope);
    joined += '.';
    joined += name;
    return joined;
}

}  // namespace

std::string EnumDisplayName(std::string_view enum_name, std::string_view value_name) {
    return pascal_case(strip_enum_prefix(enum_name, value_name));
}

EnumDescriptor::EnumDescriptor(const EnumInfo& info, const FileDescriptor& file,
                               const MessageDescriptor* containing_type)
    : _name(info.name), _full_name(info.full_name), _file(file), _containing_type(containing_type) {
    _values.reserve(info.value_count);
    for (std::size_t i = 0; i < info.value_count; ++i) {
        const EnumValueInfo& value = info.values[i];
        _values.push_back({value.name, EnumDisplayName(_name, value.name), value.number});
    }
}

const EnumValueDescriptor* EnumDescriptor::FindValueByNumber(std::int32_t number) const {
    for (const EnumValueDescriptor& value : _values)
        if (value.number == number) return &value;
    // Null means no member has the number; NameOf and DisplayNameOf turn that into decimal text.
    return nullptr;
}

const EnumValueDescriptor* EnumDescriptor::FindValueByName(std::string_view name) const {
    for (const EnumValueDescriptor& value : _values)
        if (value.name == name) return &value;
    return nullptr;
}

std::string EnumDescriptor::NameOf(std::int32_t number) const {
    const EnumValueDescriptor* value = FindValueByNumber(number);
    return value ? value->name : std::to_string(number);
}

std::string EnumDescriptor::DisplayNameOf(std::int32_t number) const {
    const EnumValueDescriptor* value = FindValueByNumber(number);
    return value ? value->display_name : std::to_string(number);
}

// Members are initialised in their declaration order, and the full class name reads the class
// name, so that one must stay declared first. A message "Inner" nested in "BattleLinkPathGroup"
// gets the class name "BattleLinkPathGroup.Types.Inner", while its schema name is joined without
// "Types".
MessageDescriptor::MessageDescriptor(const MessageInfo& info, const FileDescriptor& file,
                                     const MessageDescriptor* containing_type, std::int32_t index)
    : _info(info),
      _name(info.name),
      _full_name(join_name(containing_type ? containing_type->FullName() : file.Package(), info.name)),
      _class_name(containing_type ? containing_type->ClassName() + ".Types." + info.class_name
                                  : info.class_name),
      _class_full_name(join_name(file.ClassNamespace(), _class_name)),
      _index(index),
      _file(file),
      _containing_type(containing_type) {
    // Each field stores a reference to this message, which stays valid because messages cannot be
    // copied and are held through unique_ptr.
    _fields.reserve(info.field_count);
    for (std::size_t i = 0; i < info.field_count; ++i)
        _fields.emplace_back(info.fields[i], *this);
    for (std::size_t i = 0; i < info.oneof_count; ++i)
        _oneofs.emplace_back(info.oneofs[i]);
    // Runs in the body, when this message's names are complete, because the nested constructors
    // read them through the parent pointer.
    for (std::size_t i = 0; i < info.nested_message_count; ++i)
        _nested_types.push_back(std::make_unique<MessageDescriptor>(info.nested_messages[i], file, this,
                                                                    static_cast<std::int32_t>(i)));
    for (std::size_t i = 0; i < info.nested_enum_count; ++i)
        _enum_types.push_back(std::make_unique<EnumDescriptor>(info.nested_enums[i], file, this));
}

const FieldDescriptor* MessageDescriptor::FindFieldByNumber(std::int32_t number) const {
    for (const FieldDescriptor& field : _fields)
        if (field.Number() == number) return &field;
    return nullptr;
}

const FieldDescriptor* MessageDescriptor::FindFieldByName(std::string_view name) const {
    for (const FieldDescriptor& field : _fields)
        if (field.Name() == name) return &field;
    return nullptr;
}

const FieldDescriptor* MessageDescriptor::FindFieldByPropertyName(std::string_view property_name) const {
    for (const FieldDescriptor& field : _fields)
        if (field.PropertyName() == property_name) return &field;
    return nullptr;
}

std::vector<std::string_view> MessageDescriptor::PropertyNames() const {
    std::vector<std::string_view> names;
    names.reserve(_fields.size());
    for (const FieldDescriptor& field : _fields)
        names.push_back(field.PropertyName());
    // The views point at the text in the info table, not at copies held by the descriptor.
    return names;
}

std::unique_ptr<const FileDescriptor> FileDescriptor::Build(const FileInfo& info) {
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<const FileDescriptor>(new FileDescriptor(info));
}

FileDescriptor::FileDescriptor(const FileInfo& info)
    : _info(info), _name(info.name), _package(info.package), _class_namespace(info.class_namespace) {
    // Dependency accessors are called during construction, unlike the type accessors of fields,
    // which run only when MessageType or EnumType is called.
    for (std::size_t i = 0; i < info.dependency_count; ++i)
        _dependencies.push_back(&info.dependencies[i]());
    for (std::size_t i = 0; i < info.message_count; ++i)
        _message_types.push_back(std::make_unique<MessageDescriptor>(info.messages[i], *this, nullptr,
                                                                     static_cast<std::int32_t>(i)));
    for (std::size_t i = 0; i < info.enum_count; ++i)
        _enum_types.push_back(std::make_unique<EnumDescriptor>(info.enums[i], *this, nullptr));
}

// Searches top-level messages only, by name without the package; nested ones are reached through
// NestedTypes of their parent.
const MessageDescriptor* FileDescriptor::FindMessageTypeByName(std::string_view name) const {
    for (const auto& message : _message_types)
        if (message->Name() == name) return message.get();
    return nullptr;
}

const EnumDescriptor* FileDescriptor::FindEnumTypeByName(std::string_view name) const {
    for (const auto& enumeration : _enum_types)
        if (enumeration->Name() == name) return enumeration.get();
    return nullptr;
}

}  // namespace platform::proto
