/*
 * Fades a black image in and out with two schedulers, of which at most one is set. Starting one
 * fade drops the other, so Update drives a single direction, and the finished query of the other
 * direction answers false. The owner starts a fade, then polls the matching query frame by frame
 * while Update advances it.
 */
#include "lobby/scene/TarvaneCommonLoadingMask.h"

#include "battle/common/CommonExtensionScheduler.h"
#include "platform/engine/canvas/Graphic.h"

namespace DIDadezazev {

namespace CommonExtension = Battle::CommonExtension;

void TarvaneCommonLoadingMask::on_create() {
    Property().DontCloseWhenCleanupScene = true;
    Property().UseCommonAnimation = false;
    _mask = find_component<platform::engine::Image>("Mask");
}

void TarvaneCommonLoadingMask::Appear() {
    _appear_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerFloat>(), AppearSeconds);
    _disappear_scheduler = nullptr;
}

void TarvaneCommonLoadingMask::Disappear() {
    _disappear_scheduler =
        CommonExtension::Init(std::make_shared<Common::SchedulerFloat>(), DisappearSeconds);
    _appear_scheduler = nullptr;
}

bool TarvaneCommonLoadingMask::IsAppearFinished() const {
    return _appear_scheduler && CommonExtension::IsArrived(_appear_scheduler);
}

bool TarvaneCommonLoadingMask::IsDisappearFinished() const {
    return _disappear_scheduler && CommonExtension::IsArrived(_disappear_scheduler);
}

float TarvaneCommonLoadingMask::Alpha() const {
    return _mask ? _mask->GetColor().a : 0.0f;
}

void TarvaneCommonLoadingMask::Update(float dt) {
    WindowUI::Update(dt);
    if (_appear_scheduler) {
        // A finished scheduler is not cleared here, because the finished queries need it to be
        // set.
        CommonExtension::Tick(_appear_scheduler, dt);
        if (_mask) _mask->SetColor({0.0f, 0.0f, 0.0f, CommonExtension::Percent(_appear_scheduler)});
    }
    if (_disappear_scheduler) {
        CommonExtension::Tick(_disappear_scheduler, dt);
        // Alpha runs against the progress: a quarter of the way through the fade-out it is 0.75.
        // The alpha reached by the fade-in is not taken into account.
        if (_mask) _mask->SetColor({0.0f, 0.0f, 0.0f, 1.0f - CommonExtension::Percent(_disappear_scheduler)});
    }
}

}  // namespace DIDadezazev
