#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/core/BaseModule.h"

namespace DIDadezazev {

// The class name without namespaces or template arguments ("DIDadezazev::StorageManager" ->
// "StorageManager").
std::string ShortTypeName(const std::type_info& type);

// A module type as a value: its key in a module table, its short name for logs, and how to add
// one beside a given component. Lets a registration be chosen at run time (start-up tables filled
// by higher layers) while the tables stay keyed by C++ type.
struct ModuleFactory {
    std::type_index Type = typeid(void);
    std::string Name;
    std::function<BaseModule&(CSBehaviour& beside)> Create;

    explicit operator bool() const { return static_cast<bool>(Create); }

    template <class S>
    static ModuleFactory Of() {
        return {typeid(S), ShortTypeName(typeid(S)),
                [](CSBehaviour& beside) -> BaseModule& { return beside.Create<S>(); }};
    }
};

}  // namespace DIDadezazev
