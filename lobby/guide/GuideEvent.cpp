/*
 * Compares posted tutorial triggers with those configured on steps and gives trigger kinds
 * readable names, which GuideManager uses in its log.
 */
#include "lobby/guide/GuideEvent.h"

#include <array>

namespace DIDadezazev {

namespace {
// The position is the enum number: entry 6, Merge, is GuideTriggerType 6. A kind added to the enum
// needs its name at the same position here.
constexpr std::array<const char*, 21> kTriggerNames = {"ExecuteEnd",
                                                       "LifeDurationUseUp",
                                                       "GuideStepEnd",
                                                       "ButtonClicked",
                                                       "EnterLevel",
                                                       "UnitDeath",
                                                       "Merge",
                                                       "WaveBegan",
                                                       "EnableMerge",
                                                       "ExitLevel",
                                                       "EnableOpenPVETreasure",
                                                       "OpenPVETreasure",
                                                       "EnableOpenPVPTreasure",
                                                       "OpenPVPTreasure",
                                                       "WaveBeganAndCardUseEqual",
                                                       "PVEWaveLevel",
                                                       "PVPPlayTimes",
                                                       "MainTabOpen_Battle",
                                                       "MainTabOpen_Card",
                                                       "MainTabOpen_Shop",
                                                       "ToggleSelected"};

bool absent_or_empty(const std::optional<std::string>& param) {
    return !param || param->empty();
}
}  // namespace

std::string GuideTriggerTypeName(GuideTriggerType type) {
    const auto index = static_cast<std::int32_t>(type);
    // A kind may be cast from any table number, so both ends are checked before indexing: 20 gives
    // ToggleSelected, 21 gives "21" and -1 gives "-1".
    if (index >= 0 && index < static_cast<std::int32_t>(kTriggerNames.size())) return kTriggerNames[index];
    return std::to_string(index);
}

bool GuideEvent::IsTrigger(const GuideEvent& other) const {
    if (TriggerType != other.TriggerType) return false;
    if (Param == other.Param) return true;
    // Reached when the parameters differ as optionals. An absent one and an empty text still
    // match, so a post without a parameter fits a step configured with empty text, while "3"
    // against an absent one does not.
    return absent_or_empty(Param) && absent_or_empty(other.Param);
}

}  // namespace DIDadezazev
