#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Common.msg.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

class BattleMainSettleItem;

// The idle reward window: how long rewards have accrued, the PVE-stone rate of the best wave and
// the rewards so far (refreshed about once a second); claims them plainly or doubled after a
// rewarded video.
class RizeMainPveIdleRewardInfoUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattlePveIdle/PveIdle_ConfirmationReward";

    class RewardCell : public BaseUI {
    public:
        void Refresh(const std::shared_ptr<Common::RewardData>& reward);
        platform::engine::Text* CountText() const { return _count_text; }

    protected:
        void on_create() override;

    private:
        platform::engine::Image* _icon_image = nullptr;
        platform::engine::Text* _count_text = nullptr;
        platform::engine::Transform* _card_transform = nullptr;
        platform::engine::Transform* _ohter_transform = nullptr;
        BattleMainSettleItem* _card = nullptr;
    };

    // The rate label for a wave row: "+{0}/min", or "+{0}/h" below one stone a minute.
    static std::string StoneRateText(const TarvaneBattleWaveConfig* wave);

    platform::engine::Text* TimeText() const { return _time_text; }
    platform::engine::Text* StoneText() const { return _pve_stone_text; }
    const std::vector<RewardCell*>& Cells() const { return _cell_list; }
    bool NoRewardShown() const;

protected:
    void on_create() override;
    void on_open() override { refresh(); }
    void on_tick(float dt) override;

private:
    void refresh();
    void on_claim();
    void on_ad_claim();
    void check_claim(const std::function<void()>& callback);
    void claim(Common::ClaimType claim_type, int retry_times);
    void on_claimed(const std::shared_ptr<Common::PlayerData>& before,
                    const std::shared_ptr<Protocol::S2C_ClaimPVEIdleReward>& reply);
    bool has_reward_now() const;

    platform::engine::Text* _time_text = nullptr;
    platform::engine::Text* _pve_stone_text = nullptr;
    platform::engine::Transform* _reward_cell_template = nullptr;
    std::vector<RewardCell*> _cell_list;
    std::shared_ptr<Common::SchedulerFloat> _refresh_scheduler;
    platform::engine::Transform* _not_have_reward_transform = nullptr;
};

// A plain list of rewards as icon-and-count cells; closes on the first touch after one second.
class RizeMainPveIdleGetRewardUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattlePveIdle/PveIdle_GetReward";

    class Cell : public BaseUI {
    public:
        void Refresh(const std::shared_ptr<Common::RewardData>& reward);

    protected:
        void on_create() override;

    private:
        platform::engine::Image* _icon_image = nullptr;
        platform::engine::Text* _count_text = nullptr;
    };

    void Init(const std::vector<std::shared_ptr<Common::RewardData>>& reward_list);
    bool EnableClose() const { return _enable_close; }
    std::size_t CellCount() const { return _cell_list.size(); }
    void Update(float dt) override;

protected:
    void on_create() override;
    void on_open() override;

private:
    std::vector<Cell*> _cell_list;
    platform::engine::Transform* _cell_template = nullptr;
    bool _enable_close = false;
};

}  // namespace DIDadezazev
