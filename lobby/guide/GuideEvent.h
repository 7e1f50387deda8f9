#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DIDadezazev {

// The kinds of tutorial trigger. The numbers are those of the guide-step table.
enum class GuideTriggerType : std::int32_t {
    ExecuteEnd = 0,
    LifeDurationUseUp = 1,
    GuideStepEnd = 2,
    ButtonClicked = 3,
    EnterLevel = 4,
    UnitDeath = 5,
    Merge = 6,
    WaveBegan = 7,
    EnableMerge = 8,
    ExitLevel = 9,
    EnableOpenPVETreasure = 10,
    OpenPVETreasure = 11,
    EnableOpenPVPTreasure = 12,
    OpenPVPTreasure = 13,
    WaveBeganAndCardUseEqual = 14,
    PVEWaveLevel = 15,
    PVPPlayTimes = 16,
    MainTabOpen_Battle = 17,
    MainTabOpen_Card = 18,
    MainTabOpen_Shop = 19,
    ToggleSelected = 20,
};

enum class GuideStepType : std::int32_t { Execute = 0, Began = 1, End = 2 };

enum class GuideStepStatus : std::int32_t { Unexecuted = 0, Running = 1, Completed = 2 };

// The member name of a trigger kind; a number outside the table prints as that number.
std::string GuideTriggerTypeName(GuideTriggerType type);

// One trigger: posted by the battle, the flow states and the windows, or configured on a step.
// Posters build a new event for every post.
struct GuideEvent {
    GuideTriggerType TriggerType = GuideTriggerType::ExecuteEnd;
    std::optional<std::string> Param;

    GuideEvent() = default;
    explicit GuideEvent(GuideTriggerType trigger_type) : TriggerType(trigger_type) {}
    GuideEvent(GuideTriggerType trigger_type, std::string param)
        : TriggerType(trigger_type), Param(std::move(param)) {}

    // Same kind, and equal parameters (absent equals absent), or both absent or empty.
    bool IsTrigger(const GuideEvent& other) const;
};

}  // namespace DIDadezazev
