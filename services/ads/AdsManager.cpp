/*
 * Drives ad units through a cycle of loading, loaded, showing and back to none. Initialization
 * reads the settings, subscribes to the mediation service and starts it; the service's initialized
 * event then creates one task per usable unit. Each tick first delivers queued service events,
 * which move tasks between states, and then starts loads for idle tasks. A show request picks a
 * loaded task and leaves a callback on it, which the closing event runs with the reward flag.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>

#include "framework/audio/AudioManager.h"
#include "framework/core/Environment.h"
#include "framework/core/Logger.h"
#include "platform/engine/assets/Resources.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::services::AdMediationService;
using platform::text::Format;

// ---- tasks ----

void AdsManager::AdsTask::StartLoad() {
    Logger::Log(Format("AdsSDK StartLoad: {0}, {1}", AdsTypeName(ConfigItem.AdsType), ConfigItem.Key));
    // Leaving None before the request keeps on_tick from starting a second load while this one is
    // pending.
    Status = AdsTaskStatus::Loading;
    ++LoadAttemptTimes;
    if (ConfigItem.AdsType == AdsType::Interstitial)
        AdMediationService::Instance().LoadInterstitial(ConfigItem.Key);
    else
        AdMediationService::Instance().LoadRewarded(ConfigItem.Key);
}

void AdsManager::AdsTask::OnLoaded() {
    Status = AdsTaskStatus::Loaded;
    // A success clears the attempt count, so after this ad is used the next load starts on the
    // following eligible tick without a wait.
    LoadAttemptTimes = 0;
    // Clears the flag left by the previous showing, which would otherwise report a reward for an
    // ad not yet watched.
    TriggerReward = false;
}

// Used for failed loads. The attempt count is kept, so the threshold tested in on_tick goes on
// rising.
void AdsManager::AdsTask::Reset() {
    Status = AdsTaskStatus::None;
}

void AdsManager::AdsTask::OnClose() {
    Status = AdsTaskStatus::None;
    if (AdsClosedCallback) {
        // The callback is moved out and the member cleared before the call, so it runs once per
        // showing, and one that touches this task again cannot destroy the function being
        // executed.
        auto callback = std::move(AdsClosedCallback);
        AdsClosedCallback = nullptr;
        callback(TriggerReward);
    }
}

// ---- start and stop ----

void AdsManager::load_configuration() {
    // Neither a missing asset nor a parse error stops initialization; both are only logged.
    std::string text;
    std::string error;
    if (!platform::engine::Resources::TryLoadText(Environment::AdsPluginConfigurationPath(), text)) {
        Logger::Log(std::string("AdsManager: no settings asset at ") +
                    Environment::AdsPluginConfigurationPath());
    } else if (!AdsPluginConfiguration::TryRead(text, _ads_plugin_configuration, error)) {
        Logger::Warning("AdsManager: settings asset does not parse: " + error);
    }
}

Routine AdsManager::on_init(ParamList) {
    _ads_task_dict.clear();
    load_configuration();
    // Subscribing comes before Initialize so that the initialized event, which creates the tasks,
    // has a listener.
    register_callback();
    AdMediationService::Instance().SetSdkKey(_ads_plugin_configuration.SDKKey);
    AdMediationService::Instance().Initialize();
    co_await platform::engine::NextFrame();
}

Routine AdsManager::on_cleanup() {
    deregister_callback();
    co_await platform::engine::NextFrame();
}

void AdsManager::register_callback() {
    if (_subscribed) return;
    AdMediationService::Instance().Subscribe(this);
    _subscribed = true;
}

void AdsManager::deregister_callback() {
    // Clean-up and the destructor both call this, so the flag makes the second call do nothing.
    if (!_subscribed) return;
    AdMediationService::Instance().Unsubscribe(this);
    _subscribed = false;
}

void AdsManager::on_ads_sdk_initialized() {
    Logger::Log("AdsSDK Initialized");
    for (const AdsConfigItem& item : _ads_plugin_configuration.ConfigItemList) {
        if (item.AdsPlatform != AdsPlatform::Android) continue;
        if (item.AdsType != AdsType::Interstitial && item.AdsType != AdsType::RewardedVideo) {
            Logger::Warning(Format("Not Support AdsType: {0}, Key={1}", AdsTypeName(item.AdsType), item.Key));
            continue;
        }
        auto task = std::make_shared<AdsTask>();
        task->ConfigItem = item;
        // A key listed twice keeps its first position but takes the later item. A repeated
        // initialized event likewise swaps in fresh tasks.
        const auto found = std::find_if(_ads_task_dict.begin(), _ads_task_dict.end(),
                                        [&](const auto& entry) { return entry.first == item.Key; });
        if (found != _ads_task_dict.end())
            found->second = task;
        else
            _ads_task_dict.emplace_back(item.Key, task);
    }
}

// ---- loading ----

void AdsManager::on_tick(float dt) {
    // The service's answers reach the manager here, on the main thread.
    AdMediationService::Instance().DeliverPending();
    // Runs after delivery, so tasks created or failed by those events are considered in the same
    // tick, and the list is not altered while it is being walked.
    for (const auto& [key, task] : _ads_task_dict) {
        if (task->Status != AdsTaskStatus::None) continue;
        task->EscapeTime += dt;
        // With ticks of 0.25 s the first load starts at once, since 0.25 >= 0. After one failure
        // the total must reach 1, three more idle ticks; after a second it must reach 2, another
        // four.
        if (task->EscapeTime >= static_cast<float>(task->LoadAttemptTimes)) task->StartLoad();
    }
}

// ---- showing ----

bool AdsManager::any_loaded(AdsType kind) const {
    // Looks at the task state alone. The service is asked only in try_show, so a show can still be
    // refused after this returned true.
    return std::any_of(_ads_task_dict.begin(), _ads_task_dict.end(), [&](const auto& entry) {
        return entry.second->ConfigItem.AdsType == kind && entry.second->Status == AdsTaskStatus::Loaded;
    });
}

std::shared_ptr<AdsManager::AdsTask> AdsManager::FindTask(const std::string& key) const {
    for (const auto& [task_key, task] : _ads_task_dict)
        if (task_key == key) return task;
    return nullptr;
}

// Picks among the loaded units of the kind and starts the chosen one. On false no task has changed
// state and shown is left untouched.
bool AdsManager::try_show(AdsType kind, std::shared_ptr<AdsTask>& shown) {
    std::vector<std::shared_ptr<AdsTask>> loaded;
    for (const auto& [key, task] : _ads_task_dict)
        if (task->ConfigItem.AdsType == kind && task->Status == AdsTaskStatus::Loaded) loaded.push_back(task);
    if (loaded.empty()) return false;
    const auto count = static_cast<std::int32_t>(loaded.size());
    std::int32_t index = RandomRange ? RandomRange(count) : _random.Next(count);
    // RandomRange can be replaced from outside, so a result out of range falls back to the first
    // loaded unit.
    if (index < 0 || index >= count) index = 0;
    const std::shared_ptr<AdsTask>& task = loaded[static_cast<std::size_t>(index)];
    AdMediationService& service = AdMediationService::Instance();
    const bool ready = kind == AdsType::RewardedVideo ? service.IsRewardedReady(task->ConfigItem.Key)
                                                      : service.IsInterstitialReady(task->ConfigItem.Key);
    if (!ready) return false;
    // Takes the unit out of the loaded set, so it is neither offered again nor reloaded until a
    // closing event returns it to None.
    task->Status = AdsTaskStatus::Showing;
    if (kind == AdsType::RewardedVideo)
        service.ShowRewarded(task->ConfigItem.Key);
    else
        service.ShowInterstitial(task->ConfigItem.Key);
    shown = task;
    return true;
}

bool AdsManager::show(AdsType kind, std::function<void(bool)> ads_closed_callback) {
    AudioManager* audio = Framework() ? Framework()->AudioManager() : nullptr;
    // Music stops before the ad starts, so each path out has to resume it: the failure branch
    // here, or the closing callback.
    if (audio != nullptr) audio->PauseMusic();
    std::shared_ptr<AdsTask> task;
    if (!try_show(kind, task)) {
        if (audio != nullptr) audio->ResumeMusic();
        return false;
    }
    // Attached after the ad was started, which relies on closing events arriving through
    // DeliverPending in a later tick. Music resumes first, then the caller learns whether a reward
    // was earned.
    task->AdsClosedCallback = [this, callback = std::move(ads_closed_callback)](bool reward) {
        if (AudioManager* music = Framework() ? Framework()->AudioManager() : nullptr) music->ResumeMusic();
        if (callback) callback(reward);
    };
    return true;
}

bool AdsManager::TryShowRewardedVideo(std::function<void(bool)> ads_closed_callback) {
    return show(AdsType::RewardedVideo, std::move(ads_closed_callback));
}

bool AdsManager::TryShowInterstitial(std::function<void(bool)> ads_closed_callback) {
    // No reward event exists for interstitials, so the flag stays false.
    return show(AdsType::Interstitial, std::move(ads_closed_callback));
}

void AdsManager::ShowDebugger() {
    AdMediationService::Instance().ShowDebugger();
}

// ---- service events ----

void AdsManager::on_task_event(const char* text, const std::string& key, void (AdsTask::*effect)()) {
    Logger::Log(std::string(text) + key);
    if (effect == nullptr) return;
    // Holding a shared pointer keeps the task alive while its effect runs, even if a callback
    // leads to its replacement in the list.
    const std::shared_ptr<AdsTask> task = FindTask(key);
    if (task == nullptr) {
        Logger::Error(Format("AdsManager Not Found Ads Task: {0}", key));
        return;
    }
    ((*task).*effect)();
}

void AdsManager::OnInterstitialLoaded(const std::string& key) {
    on_task_event("AdsSDK Interstitial Loaded: ", key, &AdsTask::OnLoaded);
}
void AdsManager::OnInterstitialLoadFailed(const std::string& key) {
    on_task_event("AdsSDK Interstitial Failed: ", key, &AdsTask::Reset);
}
// Ends in OnClose, unlike a failed load, because a caller is waiting: it gets false and the music
// comes back.
void AdsManager::OnInterstitialDisplayFailed(const std::string& key) {
    on_task_event("AdsSDK Interstitial Failed To Display: ", key, &AdsTask::OnClose);
}
void AdsManager::OnInterstitialHidden(const std::string& key) {
    on_task_event("AdsSDK Interstitial Dismissed: ", key, &AdsTask::OnClose);
}
void AdsManager::OnRewardedLoaded(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Loaded: ", key, &AdsTask::OnLoaded);
}
void AdsManager::OnRewardedLoadFailed(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Failed: ", key, &AdsTask::Reset);
}
// The flag was cleared on load, so an ad that never appeared reports no reward.
void AdsManager::OnRewardedDisplayFailed(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Failed To Display: ", key, &AdsTask::OnClose);
}
void AdsManager::OnRewardedDisplayed(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Displayed: ", key, nullptr);
}
void AdsManager::OnRewardedClicked(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Clicked: ", key, nullptr);
}
void AdsManager::OnRewardedHidden(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Dismissed: ", key, &AdsTask::OnClose);
}
// Only records the reward; the caller hears of it when the ad is dismissed and OnClose passes the
// flag on.
void AdsManager::OnRewardedReward(const std::string& key) {
    on_task_event("AdsSDK Rewarded AD Received Reward: ", key, &AdsTask::OnTriggerReward);
}

}  // namespace DIDadezazev
