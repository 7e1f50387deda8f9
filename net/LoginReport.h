#pragma once

#include <string>

namespace DIDadezazev {

// Who learns the account id of a successful login (the analytics above the network), found in the
// subsystem container by this interface.
class ILoginReport {
public:
    virtual ~ILoginReport() = default;
    virtual void ReportLogin(const std::string& uuid) = 0;
};

}  // namespace DIDadezazev
