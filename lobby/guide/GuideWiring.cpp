/*
 * Links battle code to the tutorial through two hooks: triggers raised in battle are queued on the
 * guide manager, and battle windows can ask whether a merge hint hangs under the Block layer. Both
 * look up the framework at call time.
 */
#include "lobby/guide/GuideWiring.h"

#include "battle_client/display/IBattleDisplayServices.h"
#include "battle_client/windows/BattleWindowHooks.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/guide/GuideDirectUI.h"
#include "lobby/guide/GuideManager.h"

namespace DIDadezazev {

namespace {
GuideManager* guide_manager() {
    Framework* framework = Framework::Instance();
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Subsystem<GuideManager>() : nullptr;
}
}  // namespace

void ConnectGuideToBattle() {
    SetGuideTriggerSink([](std::int32_t trigger_type, const std::string& param) {
        if (GuideManager* guide = guide_manager())
            guide->AddTriggerEvent(GuideEvent(static_cast<GuideTriggerType>(trigger_type), param));
    });
    // The hooks are copied, changed in one field and stored back whole; starting from an empty set
    // would drop the others.
    BattleWindowHooks window_hooks = GetBattleWindowHooks();
    window_hooks.HasMergeGuide = [] {
        Framework* framework = Framework::Instance();
        UIManager* ui = framework ? framework->UIManager() : nullptr;
        return ui != nullptr && HasGuideMergeUI(ui->LayerRoot(UILayer::Block));
    };
    SetBattleWindowHooks(std::move(window_hooks));
}

}  // namespace DIDadezazev
