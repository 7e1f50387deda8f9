#pragma once

#include <cstdint>

#include "schemas/Common.msg.h"

namespace platform::engine {
class RectTransform;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class ConfigManager;
class IConfigSource;

// Unit-card steps shared by the card windows.
class CommonCardExtension {
public:
    static constexpr const char* MaxLevelText = "MaxLevel";

    // Shows how far the player's card is towards its next upgrade: "have/need" and a fill bar of
    // have / need of the full width ("MaxLevel" and a full bar at the top level). Leaves both
    // alone for a card without an upgrade cost (neither tower nor producer).
    static void SetUpGradeProgress(Common::PlayerData& player_data, std::int32_t resource_id,
                                   const ConfigManager& config_manager, platform::engine::Text* progress_text,
                                   platform::engine::RectTransform* fill, float full_width);
    static void SetUpGradeProgress(Common::PlayerData& player_data, std::int32_t resource_id,
                                   const IConfigSource& config, platform::engine::Text* progress_text,
                                   platform::engine::RectTransform* fill, float full_width);
};

}  // namespace DIDadezazev
