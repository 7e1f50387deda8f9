#pragma once

#include <memory>

#include "framework/ui/WindowUI.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Image;
}

namespace DIDadezazev {

// The black full-screen mask behind which scenes change: it fades in almost at once and fades
// out slowly. It survives the clean-up of the old scene's windows; the loading scene closes it.
class TarvaneCommonLoadingMask : public WindowUI {
public:
    static constexpr const char* WindowPath = "Common/CommonLoadingMask";
    static constexpr float AppearSeconds = 0.01f;
    static constexpr float DisappearSeconds = 0.1f;

    void Appear();
    void Disappear();
    bool IsAppearFinished() const;
    bool IsDisappearFinished() const;
    // The mask's current alpha (0 when there is no mask image).
    float Alpha() const;

    // Once per rendered frame, apart from the framework's ticks.
    void Update(float dt) override;

protected:
    void on_create() override;

private:
    std::shared_ptr<Common::SchedulerFloat> _appear_scheduler;
    std::shared_ptr<Common::SchedulerFloat> _disappear_scheduler;
    platform::engine::Image* _mask = nullptr;
};

}  // namespace DIDadezazev
