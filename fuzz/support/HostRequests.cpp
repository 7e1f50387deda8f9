/*
 * Filters the full message list down to the requests worth sending to the host, and maps a class
 * to its place in that list.
 */
#include "fuzz/support/HostRequests.h"

#include <algorithm>

#include "fuzz/support/MessageClasses.h"

namespace DIDadezazev::Fuzz {

namespace {
bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

bool IsServerToServer(const platform::proto::MessageDescriptor& type) {
    return starts_with(type.Name(), "B2L_") || starts_with(type.Name(), "L2B_");
}

const std::vector<const platform::proto::MessageDescriptor*>& HostRequestClasses() {
    static const std::vector<const platform::proto::MessageDescriptor*> classes = [] {
        std::vector<const platform::proto::MessageDescriptor*> list;
        // Nested types are left out even if their name fits, as are classes of other namespaces.
        // The sorted order carries over, so a new request class shifts the indices of those after
        // it.
        for (const auto* type : MessageClasses())
            if (type->ContainingType() == nullptr &&
                type->File().ClassNamespace() == "DIDadezazev.Protocol" &&
                (starts_with(type->Name(), "C2S_") || IsServerToServer(*type)))
                list.push_back(type);
        return list;
    }();
    return classes;
}

int HostRequestIndex(const platform::proto::MessageDescriptor& type) {
    const auto& classes = HostRequestClasses();
    // Compares addresses, so only the registered descriptor object itself is found.
    const auto found = std::find(classes.begin(), classes.end(), &type);
    return found == classes.end() ? -1 : static_cast<int>(found - classes.begin());
}

}  // namespace DIDadezazev::Fuzz
