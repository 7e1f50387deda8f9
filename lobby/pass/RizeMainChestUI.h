#pragma once

#include <memory>

#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/ui/BaseUI.h"

namespace platform::engine {
class Animator;
class Image;
}  // namespace platform::engine

namespace DIDadezazev {

// A chest picture that glows while it can be taken: the picture "reward_box_<level + 1>" of
// "CommonAtlas", and the states "CommonChest_Available" / "CommonChest_None".
class RizeMainChestUI : public BaseUI {
public:
    void Init(const std::shared_ptr<const TarvaneTreasureChestConfig>& config);
    void Refresh(bool available);

protected:
    void on_create() override;

private:
    platform::engine::Image* _image = nullptr;
    platform::engine::Animator* _animator = nullptr;
};

}  // namespace DIDadezazev
