#include "lobby/guide/GuideWiring.h"

#include "battle_client/display/IBattleDisplayServices.h"
#include "battle_client/windows/BattleWindowHooks.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "lobby/GuideManager.h"

namespace DIDadezazev {

namespace {
GuideHooks& hooks() {
    static GuideHooks instance;
    return instance;
}

GuideManager* guide_manager() {
    Framework* framework = Framework::Instance();
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Subsystem<GuideManager>() : nullptr;
}
}  // namespace

void SetGuideHooks(GuideHooks value) {
    hooks() = std::move(value);
}
const GuideHooks& GetGuideHooks() {
    return hooks();
}

void ConnectGuideToBattle() {
    SetGuideTriggerSink([](std::int32_t trigger_type, const std::string& param) {
        if (GuideManager* guide = guide_manager())
            guide->AddTriggerEvent(GuideEvent(static_cast<GuideTriggerType>(trigger_type), param));
    });
    BattleWindowHooks window_hooks = GetBattleWindowHooks();
    window_hooks.HasMergeGuide = [] { return false; };
    SetBattleWindowHooks(std::move(window_hooks));
}

}  // namespace DIDadezazev
