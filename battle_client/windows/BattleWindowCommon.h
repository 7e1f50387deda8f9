/*
 * Small helpers for the battle windows: reading the level's control flags, switching widgets on or
 * off without a null check at the call, and the screen factor.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/context/BattleContext.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev::BattleWindowCommon {

// The level flags that switch battle controls off.
constexpr std::int32_t kModuleRobot = 1;
constexpr std::int32_t kModulePause = 2;
constexpr std::int32_t kModuleQuit = 4;

// The flags add up as bits: 6 is pause plus quit. Without a battle or level the answer is 0, which
// switches nothing off.
inline std::int32_t CloseModuleValue(const Battle::BattleContext* context) {
    if (context == nullptr || !context->Battle || !context->Battle->BattleLevel) return 0;
    return context->Battle->BattleLevel->CloseModuleValue;
}

// Acts on the whole object that carries the component, not on the component alone.
inline void SetActive(platform::engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

inline void SetActive(platform::engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// 0 on screens at least 1.75 : 1, rising to 1 at 4 : 3 and below.
float WideFactor(float screen_width, float screen_height);

}  // namespace DIDadezazev::BattleWindowCommon
