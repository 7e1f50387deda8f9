/*
 * Collects every registered message class, nested ones included, into one sorted list whose
 * positions serve as class numbers.
 */
#include "fuzz/support/MessageClasses.h"

#include <algorithm>

#include "platform/proto/Registry.h"

namespace DIDadezazev::Fuzz {

namespace {
void add_with_nested(const platform::proto::MessageDescriptor& type,
                     std::vector<const platform::proto::MessageDescriptor*>& list) {
    list.push_back(&type);
    for (const auto& nested : type.NestedTypes())
        add_with_nested(*nested, list);
}
}  // namespace

const std::vector<const platform::proto::MessageDescriptor*>& MessageClasses() {
    // Built at the first call and then kept, so a schema file registered later would not appear in
    // it.
    static const std::vector<const platform::proto::MessageDescriptor*> classes = [] {
        std::vector<const platform::proto::MessageDescriptor*> list;
        for (const platform::proto::FileDescriptor* file : platform::proto::Registry::Files())
            for (const auto& type : file->MessageTypes())
                add_with_nested(*type, list);
        // Sorting by full name makes the numbers independent of the order in which files were
        // registered. Adding or renaming a class can still shift them, and with them the meaning
        // of any stored index.
        std::sort(list.begin(), list.end(),
                  [](const auto* a, const auto* b) { return a->ClassFullName() < b->ClassFullName(); });
        return list;
    }();
    return classes;
}

int MessageClassIndex(const platform::proto::MessageDescriptor& type) {
    const auto& classes = MessageClasses();
    const auto found = std::find(classes.begin(), classes.end(), &type);
    return found == classes.end() ? -1 : static_cast<int>(found - classes.begin());
}

}  // namespace DIDadezazev::Fuzz
