/*
 * Turns an archive entry of type "json" into a shared template asset named after the entry; text
 * that fails to parse gives null, with error filled.
 */
#include "platform/engine/templates/TemplateAsset.h"

namespace platform::engine {

bool TemplateAsset::Accepts(std::string_view type) {
    return type == "json";
}

std::shared_ptr<TemplateAsset> TemplateAsset::Decode(const AssetArchiveEntry& entry, std::string& error) {
    Template parsed;
    if (!Template::TryParse(entry.Text(), parsed, error, entry.Name)) return nullptr;
    return std::make_shared<TemplateAsset>(entry.Name, std::move(parsed));
}

}  // namespace platform::engine
