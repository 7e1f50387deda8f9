#pragma once

#include "framework/core/Module.h"
#include "framework/subsystem/SubsystemContainer.h"

namespace DIDadezazev {

// The base of every game service: a module held by the subsystem container.
class Subsystem : public Module<SubsystemContainer> {
public:
    SubsystemContainer* Container() const { return main_module(); }
    DIDadezazev::Framework* Framework() const { return main_module() ? main_module()->Framework() : nullptr; }
};

}  // namespace DIDadezazev
