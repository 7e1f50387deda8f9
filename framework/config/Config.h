#pragma once

namespace DIDadezazev {

// Base of every configuration record class. Records are shared read-only once their table is
// loaded; a lookup answers a null pointer for a record that is not there.
class Config {
public:
    virtual ~Config() = default;
};

}  // namespace DIDadezazev
