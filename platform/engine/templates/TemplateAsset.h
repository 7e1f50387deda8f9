#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/templates/Template.h"

namespace platform::engine {

// A template (scene, window, unit ...): the JSON tree of named objects with their components,
// ready to instantiate.
class TemplateAsset : public Asset {
public:
    static constexpr const char* KindName = "template";
    TemplateAsset(std::string name, platform::engine::Template value)
        : Asset(std::move(name)), _template(std::move(value)) {}

    const platform::engine::Template& GetTemplate() const { return _template; }
    const nlohmann::ordered_json& Root() const { return _template.Root(); }

    static bool Accepts(std::string_view type);
    static std::shared_ptr<TemplateAsset> Decode(const AssetArchiveEntry& entry, std::string& error);

private:
    platform::engine::Template _template;
};

}  // namespace platform::engine
