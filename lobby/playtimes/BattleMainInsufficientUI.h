#pragma once

#include <cstdint>
#include <memory>

#include "framework/ui/WindowUI.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Button;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class CommonShareData;
class LobbyManager;

// The popup opened instead of a battle when no daily plays of that mode are left: watch a rewarded
// video for plays, pay diamonds for plays, or try anyway; with the video plays left, the price and
// the countdown to the next daily refill. The opener calls Init with the mode right after opening.
class BattleMainInsufficientUI : public WindowUI {
public:
    static constexpr const char* PvpWindowPath = "BattleMain/BattleMain_PVPRewardTimesNotice";
    static constexpr const char* PveWindowPath = "BattleMain/BattleMain_BattleInsufficientTimesNotice";
    static constexpr const char* AdLoadingText = "Ad Loading";
    static constexpr const char* NoMoreVideoText = "AD reward one more explore times!";
    static constexpr const char* DiamondNotEnoughText = "Diamond not enough!";
    static constexpr std::int64_t DaySeconds = 86400;

    void Init(bool is_pvp_popup);
    void Update(float dt) override;

    // Milliseconds from now to the start of the day after the last reset (never below 0).
    static std::int64_t RefillRemainingMilliseconds(std::int64_t last_reset_seconds, std::int64_t now_ms);

    platform::engine::Button* VideoButton() const { return _watch_video_button; }
    platform::engine::Button* PayButton() const { return _diamond_pay_button; }
    platform::engine::Text* VideoText() const { return _watch_video_text; }
    platform::engine::Text* PayText() const { return _pay_text; }
    platform::engine::Text* ContentText() const { return _content_text; }
    std::int32_t Price() const { return _price; }

protected:
    void on_create() override;

private:
    void on_refresh(const std::shared_ptr<Common::PlayerData>& player_data);
    void explore_ads_clicked();
    void diamond_pay_clicked();
    void play_clicked();
    void refresh_countdown();
    void show_video_count();
    // Static so it also serves the advert and payment replies that arrive after the window closed.
    static void enter_battle(LobbyManager* lobby, bool is_pvp);

    platform::engine::Button* _diamond_pay_button = nullptr;
    platform::engine::Button* _watch_video_button = nullptr;
    platform::engine::Text* _content_text = nullptr;
    platform::engine::Text* _watch_video_text = nullptr;
    platform::engine::Text* _pay_text = nullptr;
    std::int32_t _pve_times = 0;
    std::int32_t _pvp_times = 0;
    bool _is_pvp = false;
    std::shared_ptr<Common::BattleData> _battle_data;
    std::shared_ptr<CommonShareData> _data;
    std::int32_t _total_pvp_times = 0;
    std::int32_t _total_pve_times = 0;
    bool _ad_loaded = false;
    std::int32_t _remain_times = 0;
    std::int32_t _price = 0;
    bool _initialised = false;
};

}  // namespace DIDadezazev
