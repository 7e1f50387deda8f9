#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/WindowUI.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

class RizeMainMapResourceUI;

// A medal-road reward that offers several rewards: shows them side by side, each as a card tile,
// and hands the chosen index back to the opener. Closing without a choice claims nothing.
class RizeMianMapChooseRewardUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_MapChooseReward";

    using ClaimReward = std::function<void(std::int32_t, std::int32_t)>;

    void Init() {}
    void Show(std::int32_t reward_id, const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
              ClaimReward claim_reward);
    using WindowUI::Show;

    const std::vector<RizeMainMapResourceUI*>& Items() const { return _items; }

protected:
    void on_create() override;

private:
    void on_claim_reward(std::int32_t reward_id, std::int32_t index);

    platform::engine::Transform* _content = nullptr;
    std::int32_t _reward_id = 0;
    ClaimReward _claim_reward;
    std::vector<RizeMainMapResourceUI*> _items;
};

}  // namespace DIDadezazev
