/*
 * Holds the mask over a scene change: on_init opens it and waits for the fade-in, on_cleanup fades
 * it out, waits and closes it. Both coroutines look the mask up through the handle again after
 * each suspension, since the window may be destroyed while they wait.
 */
#include "lobby/scene/TarvaneCommonLoadingScene.h"

#include "framework/ui/UIManager.h"
#include "lobby/scene/TarvaneCommonLoadingMask.h"

namespace DIDadezazev {

Routine TarvaneCommonLoadingScene::on_init(ParamList) {
    UIManager* ui = Framework() ? Framework()->UIManager() : nullptr;
    auto* mask =
        ui ? ui->OpenWindow<TarvaneCommonLoadingMask>(TarvaneCommonLoadingMask::WindowPath, UILayer::Block)
           : nullptr;
    _loading_mask = platform::engine::Handle<TarvaneCommonLoadingMask>(mask);
    // Without a mask the load goes on uncovered; the handle stays empty, so on_cleanup skips the
    // fade and waits a single frame.
    if (mask == nullptr) co_return;
    mask->Appear();
    // The mask window is activated by its open at the next delayed-call tick; a mask destroyed
    // meanwhile ends the wait.
    while (TarvaneCommonLoadingMask* live = _loading_mask.Get()) {
        if (live->IsAppearFinished()) break;
        co_await platform::engine::NextFrame();
    }
}

Routine TarvaneCommonLoadingScene::on_cleanup() {
    if (TarvaneCommonLoadingMask* mask = _loading_mask.Get()) {
        mask->Disappear();
        while (TarvaneCommonLoadingMask* live = _loading_mask.Get()) {
            if (live->IsDisappearFinished()) break;
            co_await platform::engine::NextFrame();
        }
        // The loop also ends when the mask is gone, so the handle is resolved once more before
        // closing.
        if (TarvaneCommonLoadingMask* live = _loading_mask.Get()) live->Close();
    }
    _loading_mask = {};
    co_await platform::engine::NextFrame();
}

}  // namespace DIDadezazev
