/*
 * Keeps one process-wide index from names to message descriptors and fills it on demand.
 * Registration only stores a function; the next lookup calls it and walks the file, its
 * dependencies and their nested types. One mutex guards all of this state, and the class, parser
 * and creation lookups reach it through FindMessageType. The property helpers do not use the index
 * but go through the message's own descriptor.
 */
#include "platform/proto/Registry.h"

#include <mutex>
#include <unordered_map>

#include "platform/proto/Descriptor.h"
#include "platform/proto/Message.h"

namespace platform::proto {

namespace {

// The lists and the map hold plain pointers, so the descriptors that the sources return must stay
// alive as long as lookups are made.
struct State {
    std::mutex mutex;
    std::vector<Registry::DescriptorSource> sources;
    std::size_t built = 0;  // sources already indexed
    std::vector<const FileDescriptor*> files;
    std::unordered_map<std::string, const MessageDescriptor*> by_name;
};

// Built on the first call, so registration works during static initialization whatever order the
// source files are initialized in.
State& state() {
    static State instance;
    return instance;
}

// Enters the message under both names. emplace keeps an existing entry, so the first message
// indexed under a name wins.
void index_message(State& registry, const MessageDescriptor& message) {
    registry.by_name.emplace(message.FullName(), &message);
    registry.by_name.emplace(message.ClassFullName(), &message);
    for (const auto& nested : message.NestedTypes())
        index_message(registry, *nested);
}

// Files are told apart by address, so one imported by several others is indexed once. Dependencies
// go first and therefore stand earlier in the list. The file itself is recorded only after them,
// so the recursion relies on imports without cycles.
void add_file(State& registry, const FileDescriptor& file) {
    for (const FileDescriptor* known : registry.files)
        if (known == &file) return;
    for (const FileDescriptor* dependency : file.Dependencies())
        add_file(registry, *dependency);
    registry.files.push_back(&file);
    for (const auto& message : file.MessageTypes())
        index_message(registry, *message);
}

// Builds the descriptors of files registered since the last lookup. Called with the lock held.
State& indexed() {
    State& registry = state();
    while (registry.built < registry.sources.size())
        add_file(registry, registry.sources[registry.built++]());
    return registry;
}

}  // namespace

bool Registry::AddFile(DescriptorSource source) {
    State& registry = state();
    std::lock_guard lock(registry.mutex);
    registry.sources.push_back(source);
    return true;
}

// Returns a copy made under the lock, so later registrations do not disturb the caller's list.
std::vector<const FileDescriptor*> Registry::Files() {
    std::lock_guard lock(state().mutex);
    return indexed().files;
}

// Takes the lock itself, so the methods that build on it call it without holding the lock.
const MessageDescriptor* Registry::FindMessageType(std::string_view full_name) {
    std::lock_guard lock(state().mutex);
    const State& registry = indexed();
    const auto found = registry.by_name.find(std::string(full_name));
    return found == registry.by_name.end() ? nullptr : found->second;
}

const MessageDescriptor* Registry::FindClass(std::string_view class_namespace, std::string_view class_name) {
    if (class_namespace.empty()) return FindMessageType(class_name);
    std::string full_name(class_namespace);
    full_name += '.';
    full_name += class_name;
    const MessageDescriptor* found = FindMessageType(full_name);
    // The index also holds schema names, so a hit must match by class name. The namespace check
    // then refuses a name that was split at another dot than the end of the file's namespace. With
    // an empty namespace neither check is made.
    if (!found || found->ClassFullName() != full_name || found->File().ClassNamespace() != class_namespace)
        return nullptr;
    return found;
}

const MessageParser* Registry::FindParser(std::string_view class_namespace, std::string_view class_name) {
    const MessageDescriptor* found = FindClass(class_namespace, class_name);
    return found ? &found->Parser() : nullptr;
}

std::shared_ptr<Message> Registry::CreateMessage(std::string_view full_name) {
    const MessageDescriptor* found = FindMessageType(full_name);
    return found ? found->CreateMessage() : nullptr;
}

std::shared_ptr<Message> Registry::Clone(const Message& message) {
    return message.Clone();
}

// An unknown property, or one that is not a singular string, leaves the message untouched.
bool Registry::TrySetStringProperty(Message& message, std::string_view property_name, std::string value) {
    const FieldDescriptor* field = message.GetDescriptor().FindFieldByPropertyName(property_name);
    if (!field || !field->IsSingularString()) return false;
    field->SetString(message, std::move(value));
    return true;
}

bool Registry::TryGetStringProperty(const Message& message, std::string_view property_name,
                                    std::string& value) {
    const FieldDescriptor* field = message.GetDescriptor().FindFieldByPropertyName(property_name);
    if (!field || !field->IsSingularString()) return false;
    // Written only on success; after a false result value still holds what the caller put there.
    value = field->GetString(message);
    return true;
}

}  // namespace platform::proto
