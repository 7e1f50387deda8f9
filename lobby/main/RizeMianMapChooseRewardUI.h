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

class RizeMianMapChooseRewardUI;

// How one choice is shown: the medal road's own choice item when it is linked in, else the simple
// item below (owner, parent, reward id, index, resource row, choice callback).
using MapChoiceItemFactory = std::function<BaseUI*(
    RizeMianMapChooseRewardUI&, platform::engine::Transform*, std::int32_t, std::int32_t,
    std::shared_ptr<const TarvaneResourceConfig>, std::function<void(std::int32_t, std::int32_t)>)>;
void SetMapChoiceItemFactory(MapChoiceItemFactory factory);

// A medal-road reward that offers several rewards: shows them side by side and hands the chosen
// index back to the opener. Closing without a choice claims nothing.
class RizeMianMapChooseRewardUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_MapChooseReward";
    static constexpr const char* ChoiceItemPath = "RizeMain/RizeMain_MapChoiceItem";

    using ClaimReward = std::function<void(std::int32_t, std::int32_t)>;

    void Init() {}
    void Show(std::int32_t reward_id, const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
              ClaimReward claim_reward);
    using WindowUI::Show;

    // A child UI of class T spawned from a template under parent; owned by this window.
    template <class T>
    T* CreateChoice(const std::string& prefab_path, platform::engine::Transform* parent) {
        return create_ui<T>(prefab_path, parent);
    }
    const std::vector<BaseUI*>& Items() const { return _items; }

protected:
    void on_create() override;

private:
    void on_claim_reward(std::int32_t reward_id, std::int32_t index);

    platform::engine::Transform* _content = nullptr;
    std::int32_t _reward_id = 0;
    ClaimReward _claim_reward;
    std::vector<BaseUI*> _items;
};

// The simple choice item: the resource's icon and name on a button.
class RizeMainMapChoiceItemUI : public BaseUI {
public:
    void Show(std::int32_t reward_id, std::int32_t index,
              const std::shared_ptr<const TarvaneResourceConfig>& config,
              std::function<void(std::int32_t, std::int32_t)> claim_reward);
    using BaseUI::Show;
    std::int32_t Index() const { return _index; }
    void Click();

protected:
    void on_create() override;

private:
    std::int32_t _reward_id = 0;
    std::int32_t _index = 0;
    std::function<void(std::int32_t, std::int32_t)> _claim_reward;
};

}  // namespace DIDadezazev
