#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Animator;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class CommonShareData;
class ConfigManager;

// Unlocks the next battle pass row early for diamonds. The window closes after every confirm; the
// reply is handled without it and runs the unlock callback, which checks its own window.
class RizeMainPayAdvanceUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_SkipLevel";
    static constexpr const char* LackDiamondText = "You need more diamonds!";

    void Init(std::shared_ptr<Common::BattlePassRewardData> battle_pass_reward_data,
              std::int32_t pay_advance_id, std::int32_t max_unlock_index,
              std::function<void()> unlock_callback);
    // The confirm button; true when the request was sent.
    bool pay_unlock_advance();
    platform::engine::Text* PriceText() const { return _price_text; }

protected:
    void on_create() override;

private:
    std::shared_ptr<CommonShareData> _common_data;
    ConfigManager* _config_manager = nullptr;
    std::shared_ptr<Common::BattlePassRewardData> _battle_pass_reward_data;
    platform::engine::Text* _price_text = nullptr;
    std::int32_t _pay_advance_id = 0;
    std::int32_t _max_unlock_index = 0;
    std::shared_ptr<const TarvaneBattlePassConfig> _current_battle_pass_config;
    std::function<void()> _unlock_callback;
};

// The unlock notice: plays for 2200 ms and closes itself (common and VIP templates).
class RizeMainPayAdvanceUnlockUI : public WindowUI {
public:
    static constexpr const char* CommonPath = "RizeMain/RizeMain_BattlePass_CommonUnlockNotice";
    static constexpr const char* VipPath = "RizeMain/RizeMain_BattlePass_VIPUnlockNotice";
    static constexpr const char* UnlockingState = "RizeMain_BattlePass_CommonUnlockNotice_Unlocking";
    static constexpr std::int64_t ShowMilliseconds = 2200;

protected:
    void on_create() override;
    void on_open() override;

private:
    platform::engine::Animator* _animator = nullptr;
};

// A notice that closes itself once its animation has played through.
class RizeMainVIPUnlockUI : public WindowUI {
protected:
    void on_create() override;
    void on_open() override;
    void Update(float dt) override;

private:
    platform::engine::Animator* _animator = nullptr;
};

// One decorative sprite of the battle pass pattern.
class RizeMainVIPEffectUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_VIPEffect";
    void Init() {}
};

}  // namespace DIDadezazev
