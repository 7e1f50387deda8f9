#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigTables.h"
#include "framework/core/Module.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

// The configuration tables: the tables of the registry in the framework's context, loaded at
// start-up through the resources module, answer typed lookups until clean-up (see ConfigTables).
class ConfigManager : public Module<Framework> {
public:
    // The loaded tables as the rules read them (battle, progression).
    const IConfigSource& Tables() const { return _config_dict_dict; }

    template <class T>
    std::shared_ptr<const T> Config(std::int32_t id) const {
        return _config_dict_dict.Config<T>(id);
    }
    template <class T>
    std::shared_ptr<const T> Config(std::string_view id) const {
        return _config_dict_dict.Config<T>(id);
    }
    template <class T>
    std::vector<std::shared_ptr<const T>> ConfigList() const {
        return _config_dict_dict.ConfigList<T>();
    }
    template <class T>
    std::shared_ptr<const T> SingleConfig() const {
        return _config_dict_dict.SingleConfig<T>();
    }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    std::optional<std::string> load_text(const std::string& path) const;

    ConfigTables _config_dict_dict;
};

}  // namespace DIDadezazev
