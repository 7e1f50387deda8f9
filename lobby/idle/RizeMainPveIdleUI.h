#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/sharedata/ActionList.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "lobby/widgets/LobbyGradesBoxUI.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

namespace CommonConst {
// The key in CommonStorage.TimestampDict of the server time of the last automatic idle pop-up.
constexpr std::int32_t C_Timestamp_PopupPveIdle = 1;
}  // namespace CommonConst

// The PveIdle tab's panel: the idle reward box (three looks), the explore button, the PVE chest
// bar and the battle-pass bar. Showing the tab may pop the idle reward window up by itself, at
// most once every 30 minutes.
class RizeMainPveIdleUI : public LobbyTabPanel {
public:
    static constexpr int C_EmptyIndex = 0;
    static constexpr int C_NormalIndex = 1;
    static constexpr int C_FullIndex = 2;
    static constexpr std::int64_t PopupIntervalMs = 1'800'000;
    static constexpr std::int64_t FullDayMs = 86'400'000;

    void InitReminder(SetTabReminder set_reminder) override { SetReminderAction = std::move(set_reminder); }
    void Refresh() override;
    void Show() override;
    void OnScreenSizeChanged(platform::engine::RectTransform* content, float width, float height) override;

    // The reward box look now shown (-1 before the first refresh).
    int RewardLook() const { return _reward_look; }
    // The automatic pop-up check (run a tick after Show).
    void CheckAutoPopup();

    RizeMainPveGradesBoxUI* GradesBox() const { return _grades_box; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void on_refresh(const CommonShareData::PlayerDataPtr& player_data);
    void refresh_reward_display(int index);
    void on_claim_clicked();
    void on_explore_clicked();

    std::array<platform::engine::Button*, 3> _reward_button_list{};
    platform::engine::Text* _explore_progress = nullptr;
    std::shared_ptr<CommonShareData> _data;
    std::shared_ptr<Common::PlayerData> _player_data;
    platform::engine::RectTransform* _bg = nullptr;
    platform::engine::RectTransform* _anim_rt = nullptr;
    RizeMainPveGradesBoxUI* _grades_box = nullptr;
    Action<CommonShareData::PlayerDataPtr> _listener;
    int _reward_look = -1;
};

}  // namespace DIDadezazev
