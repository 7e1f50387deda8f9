/*
 * Fills the module's tables at start-up from the registry in the framework's context and drops
 * them at clean-up. Parsing is left to the table holder, which calls back into load_text to turn
 * each resource path into text through the resources module. Without a framework or a registry the
 * module starts with no tables.
 */
#include "framework/config/ConfigManager.h"

#include "framework/resources/ResourcesManager.h"
#include "platform/engine/assets/Assets.h"

namespace DIDadezazev {

using platform::engine::NextFrame;
using platform::engine::TextAsset;

// Every table is read within this one call, before the modules registered later start.
Routine ConfigManager::on_init(ParamList param_list) {
    (void)param_list;
    // A table left from an earlier start would make its record class count as registered twice.
    _config_dict_dict.Clear();
    const Framework* framework = main_module();
    if (framework != nullptr && framework->Context().ConfigRegistry != nullptr)
        _config_dict_dict.Load(*framework->Context().ConfigRegistry,
                               [this](const std::string& path) { return load_text(path); });
    co_await NextFrame();
}

Routine ConfigManager::on_cleanup() {
    _config_dict_dict.Clear();
    co_await NextFrame();
}

std::optional<std::string> ConfigManager::load_text(const std::string& path) const {
    DIDadezazev::ResourcesManager* resources = main_module() ? main_module()->ResourcesManager() : nullptr;
    if (resources == nullptr) return std::nullopt;
    std::shared_ptr<TextAsset> asset = resources->LoadResource<TextAsset>(path);
    if (asset == nullptr) return std::nullopt;
    return std::string(asset->Text());
}

}  // namespace DIDadezazev
