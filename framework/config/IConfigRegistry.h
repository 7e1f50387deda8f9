#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigClass.h"

namespace DIDadezazev {

// One registered configuration table: its resource path and the record class it holds.
struct ConfigRegistration {
    std::string Path;
    ConfigClass Class;
};

// Which tables the configuration module loads, in loading order.
class IConfigRegistry {
public:
    virtual ~IConfigRegistry() = default;
    virtual const std::vector<ConfigRegistration>& GetRegisteredConfig() const = 0;
    const std::vector<ConfigRegistration>& RegisteredConfigList() const { return GetRegisteredConfig(); }
};

}  // namespace DIDadezazev
