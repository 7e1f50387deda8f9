#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/subsystem/Subsystem.h"
#include "lobby/common/LobbyServices.h"
#include "platform/random/Random.h"
#include "platform/services/AdMediationService.h"
#include "services/ads/AdsTypes.h"

namespace DIDadezazev {

// Rewarded videos and interstitials through the ad-mediation service: one load task per
// configured unit, loaded ahead of need and again after each use or failure, and a randomly
// chosen loaded unit shown on request with the music paused while it is on screen. A task in the
// None state loads again once the seconds it has spent in None in all reach its attempts since its
// last success: about a second after each failure of a unit that keeps failing. The lobby finds it
// by its rewarded-video interface.
class AdsManager : public Subsystem,
                   public IRewardedVideo,
                   private platform::services::AdMediationService::Listener {
public:
    // A manager torn down without its clean-up must not stay subscribed.
    ~AdsManager() override { deregister_callback(); }

    class AdsTask {
    public:
        AdsConfigItem ConfigItem;
        AdsTaskStatus Status = AdsTaskStatus::None;
        std::int32_t LoadAttemptTimes = 0;
        // Seconds spent in None since the task was created; never reset.
        float EscapeTime = 0.0f;
        bool TriggerReward = false;
        std::function<void(bool)> AdsClosedCallback;

        void StartLoad();
        void OnLoaded();
        void Reset();
        void OnClose();
        void OnTriggerReward() { TriggerReward = true; }
    };

    bool TryShowRewardedVideo(std::function<void(bool)> ads_closed_callback) override;
    bool TryShowInterstitial(std::function<void(bool)> ads_closed_callback);
    bool IsRewardedVideoLoaded() const override { return any_loaded(AdsType::RewardedVideo); }
    bool IsInterstitialLoaded() const { return any_loaded(AdsType::Interstitial); }
    void ShowDebugger();

    // The tasks by unit key, in insertion order.
    const std::vector<std::pair<std::string, std::shared_ptr<AdsTask>>>& Tasks() const {
        return _ads_task_dict;
    }
    std::shared_ptr<AdsTask> FindTask(const std::string& key) const;
    // Draws the index of the unit to show from [0, count); the engine's random source by default.
    std::function<std::int32_t(std::int32_t count)> RandomRange;

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_tick(float dt) override;

private:
    void register_callback();
    void deregister_callback();
    void on_ads_sdk_initialized();
    bool try_show(AdsType kind, std::shared_ptr<AdsTask>& shown);
    bool show(AdsType kind, std::function<void(bool)> ads_closed_callback);
    bool any_loaded(AdsType kind) const;
    void on_task_event(const char* text, const std::string& key, void (AdsTask::*effect)());
    void load_configuration();

    void OnInitialized() override { on_ads_sdk_initialized(); }
    void OnInterstitialLoaded(const std::string& key) override;
    void OnInterstitialLoadFailed(const std::string& key) override;
    void OnInterstitialDisplayFailed(const std::string& key) override;
    void OnInterstitialHidden(const std::string& key) override;
    void OnRewardedLoaded(const std::string& key) override;
    void OnRewardedLoadFailed(const std::string& key) override;
    void OnRewardedDisplayFailed(const std::string& key) override;
    void OnRewardedDisplayed(const std::string& key) override;
    void OnRewardedClicked(const std::string& key) override;
    void OnRewardedHidden(const std::string& key) override;
    void OnRewardedReward(const std::string& key) override;

    std::vector<std::pair<std::string, std::shared_ptr<AdsTask>>> _ads_task_dict;
    AdsPluginConfiguration _ads_plugin_configuration;
    platform::random::Random _random;
    bool _subscribed = false;
};

}  // namespace DIDadezazev
