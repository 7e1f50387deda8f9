#pragma once

#include <memory>

#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/Graphic.h"

namespace platform::engine {
class Animator;
}

namespace DIDadezazev {

// A chest icon placed on an existing object of another window: the chest picture of a chest row
// and an "available" or "none" animation state.
class RizeMainChestUI : public BaseUI {
public:
    static constexpr const char* Atlas = "CommonAtlas";

    void Init(const std::shared_ptr<const TarvaneTreasureChestConfig>& config);
    void Refresh(bool available);
    platform::engine::Image* Icon() const { return _icon; }

protected:
    void on_create() override;

private:
    platform::engine::Image* _icon = nullptr;
    platform::engine::Animator* _animator = nullptr;
};

}  // namespace DIDadezazev
