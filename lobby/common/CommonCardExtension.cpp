/*
 * Works out how far a card is from its next upgrade and draws it as a text and a bar. The level
 * comes from the player's resource entry, the price from the battle property configuration, and
 * the amount owned from the entry of the resource that pays for it. The widgets are written
 * through one helper, so text and bar change together or not at all.
 */
#include "lobby/common/CommonCardExtension.h"

#include <algorithm>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

namespace {
// Either widget may be null, so a window can show the text without a bar or the bar without a
// text.
void show(platform::engine::Text* text, const std::string& value, platform::engine::RectTransform* fill,
          float width) {
    if (text != nullptr) text->SetText(value);
    // Only the width changes: the bar keeps the height its template gave it.
    if (fill != nullptr) fill->SetSizeDelta({width, fill->SizeDelta().y});
}
}  // namespace

// Only unwraps the manager's tables; the other overload does the work and can be called with any
// IConfigSource.
void CommonCardExtension::SetUpGradeProgress(Common::PlayerData& player_data, std::int32_t resource_id,
                                             const ConfigManager& config_manager,
                                             platform::engine::Text* progress_text,
                                             platform::engine::RectTransform* fill, float full_width) {
    SetUpGradeProgress(player_data, resource_id, config_manager.Tables(), progress_text, fill, full_width);
}

void CommonCardExtension::SetUpGradeProgress(Common::PlayerData& player_data, std::int32_t resource_id,
                                             const IConfigSource& config,
                                             platform::engine::Text* progress_text,
                                             platform::engine::RectTransform* fill, float full_width) {
    const auto resource_config = config.Config<TarvaneResourceConfig>(resource_id);
    if (resource_config == nullptr) return;
    const auto entry = Progression::CommonExtension::EnsureGetValue(player_data.ResourceDict, resource_id);
    // Tested before the price lookup, so a card at its top level shows as full whether or not a
    // price exists for that level.
    if (entry->Level >= resource_config->MaxLevel) {
        show(progress_text, MaxLevelText, fill, full_width);
        return;
    }
    std::int32_t cost_id = 0;
    std::int32_t need = 0;
    if (!Battle::BattlePropertyConfigExtension::TryFindUpgradeInfo(*resource_config, entry->Level, config,
                                                                   cost_id, need))
        return;
    // A price of 0 or less is shown like the top level, which also keeps the division below from
    // having a zero divisor.
    if (need <= 0) {
        show(progress_text, MaxLevelText, fill, full_width);
        return;
    }
    const std::int32_t have =
        Progression::CommonExtension::EnsureGetValue(player_data.ResourceDict, cost_id)->Count;
    // Only the bar is clamped, not the text. With need 50 and a full width of 200, having 30 gives
    // "30/50" and width 120, while having 80 gives "80/50" and width 200.
    const float ratio = std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
    show(progress_text, platform::text::Format("{0}/{1}", have, need), fill, ratio * full_width);
}

}  // namespace DIDadezazev
