#pragma once

#include "framework/core/Module.h"
#include "framework/core/ModuleFactory.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

// Holds the game's services by type. Its submodule table is the subsystem table: a subsystem is
// found from the start of its registration and ticked once its start-up has ended.
class SubsystemContainer : public Module<DIDadezazev::Framework> {
public:
    template <class T>
    Routine RegisterSubsystem(ParamList param_list = {}) {
        return register_submodule<T>(std::move(param_list));
    }
    Routine RegisterSubsystem(ModuleFactory factory, ParamList param_list = {}) {
        return register_submodule(std::move(factory), std::move(param_list));
    }
    template <class T>
    Routine DeregisterSubsystem() {
        return deregister_submodule<T>();
    }

    template <class T>
    T* Subsystem() const {
        return submodule<T>();
    }
    template <class T>
    bool TryGetSubsystem(T*& subsystem) const {
        subsystem = submodule<T>();
        return subsystem != nullptr;
    }

    // The first registered subsystem that implements the interface I: how a lower layer reaches a
    // service the layers above implement, without naming the implementation.
    template <class I>
    I* Service() const {
        for (BaseModule* subsystem : Submodules())
            if (I* service = dynamic_cast<I*>(subsystem)) return service;
        return nullptr;
    }
    template <class I>
    bool TryGetService(I*& service) const {
        service = Service<I>();
        return service != nullptr;
    }

    DIDadezazev::Framework* Framework() const { return main_module(); }
};

// The service I registered on the framework's subsystem container, or none (no framework, no
// container yet, or nothing registered that implements I).
template <class I>
I* FindService(const Framework* framework) {
    DIDadezazev::SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Service<I>() : nullptr;
}

}  // namespace DIDadezazev
