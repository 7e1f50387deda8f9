#pragma once

#include <string>
#include <vector>

namespace DIDadezazev {

// One registered configuration table: its resource path and the record class it holds.
struct ConfigRegistration {
    std::string Path;
    std::string ClassName;
};

class IConfigRegistry {
public:
    virtual ~IConfigRegistry() = default;
    virtual std::vector<ConfigRegistration>& RegisteredConfigList() = 0;
};

// The built-in tables. The root behaviour appends the battle-map table (BattleMapRegistration)
// as the last entry.
class ConfigRegistry : public IConfigRegistry {
public:
    std::vector<ConfigRegistration>& RegisteredConfigList() override { return _registered_config_list; }

    static ConfigRegistration BattleMapRegistration() { return {"Config/Common/BattleMap", "BattleMap"}; }

private:
    std::vector<ConfigRegistration> _registered_config_list;
};

}  // namespace DIDadezazev
