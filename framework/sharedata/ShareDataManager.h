#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// One instance of each shared record type per process.
class ShareDataManager : public Module<Framework> {
public:
    // Replaces every shared record with a new one.
    void ResetAllData() {}
};

}  // namespace DIDadezazev
