#pragma once

#include <memory>
#include <vector>

#include "framework/config/IConfigRegistry.h"

namespace DIDadezazev {

// The 24 built-in tables. The list stays open: the root behaviour appends the battle-map table
// (BattleMapRegistration) as the last entry.
class ConfigRegistry : public IConfigRegistry {
public:
    ConfigRegistry();

    // Open for additions.
    std::vector<ConfigRegistration>& RegisteredConfigList() { return _registered_config_list; }
    const std::vector<ConfigRegistration>& GetRegisteredConfig() const override {
        return _registered_config_list;
    }

    static ConfigRegistration BattleMapRegistration();
    // The registry the game loads: the built-in tables followed by the battle-map table.
    static std::shared_ptr<ConfigRegistry> CreateFull();

private:
    std::vector<ConfigRegistration> _registered_config_list;
};

}  // namespace DIDadezazev
