/*
 * Looks up a dictionary entry and creates it when the key is new; the returned pointer shares the
 * stored object, so callers' edits reach the player.
 */
#include "progression/CommonExtension.h"

namespace DIDadezazev::Progression {

std::shared_ptr<Common::ResourceData> CommonExtension::EnsureGetValue(ResourceDict& map, std::int32_t key) {
    if (const auto* found = map.Find(key)) return *found;
    auto entry = std::make_shared<Common::ResourceData>();
    entry->Id = key;
    map.Set(key, entry);
    return entry;
}

// Type must match the key, because auto_prepare_group picks its card queue by Type.
std::shared_ptr<Common::PrepareData> CommonExtension::EnsureGetValue(PrepareDict& map, std::int32_t key) {
    if (const auto* found = map.Find(key)) return *found;
    auto entry = std::make_shared<Common::PrepareData>();
    entry->Type = static_cast<Common::ResourceType>(key);
    map.Set(key, entry);
    return entry;
}

}  // namespace DIDadezazev::Progression
