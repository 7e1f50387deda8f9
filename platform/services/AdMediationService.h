#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::services {

// The ad-mediation service. No such SDK exists on the desktop: this stand-in takes the calls,
// remembers them, and raises its events only when a test (or the developer tools) scripts them,
// always on the main thread. Until it is told it is initialised no advert exists.
class AdMediationService {
public:
    enum class Kind { Interstitial, Rewarded };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitialized() {}
        virtual void OnInterstitialLoaded(const std::string&) {}
        virtual void OnInterstitialLoadFailed(const std::string&) {}
        virtual void OnInterstitialDisplayFailed(const std::string&) {}
        virtual void OnInterstitialHidden(const std::string&) {}
        virtual void OnRewardedLoaded(const std::string&) {}
        virtual void OnRewardedLoadFailed(const std::string&) {}
        virtual void OnRewardedDisplayFailed(const std::string&) {}
        virtual void OnRewardedDisplayed(const std::string&) {}
        virtual void OnRewardedClicked(const std::string&) {}
        virtual void OnRewardedHidden(const std::string&) {}
        virtual void OnRewardedReward(const std::string&) {}
    };

    static AdMediationService& Instance() {
        static AdMediationService service;
        return service;
    }

    void Subscribe(Listener* listener) { _listeners.push_back(listener); }
    void Unsubscribe(Listener* listener) {
        _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
    }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void SetSdkKey(std::string key) { SdkKey = std::move(key); }
    void Initialize() { InitializeRequested = true; }
    void LoadInterstitial(const std::string& key) { Loads.emplace_back(Kind::Interstitial, key); }
    void LoadRewarded(const std::string& key) { Loads.emplace_back(Kind::Rewarded, key); }
    bool IsInterstitialReady(const std::string& key) const { return Ready.count(key) != 0; }
    bool IsRewardedReady(const std::string& key) const { return Ready.count(key) != 0; }
    void ShowInterstitial(const std::string& key) { Shows.emplace_back(Kind::Interstitial, key); }
    void ShowRewarded(const std::string& key) { Shows.emplace_back(Kind::Rewarded, key); }
    void ShowDebugger() { DebuggerShown = true; }

    // Raises an event on every subscriber.
    template <class Call>
    void Raise(Call call) {
        const std::vector<Listener*> listeners = _listeners;
        for (Listener* listener : listeners)
            call(*listener);
    }

    void Reset() { *this = AdMediationService(); }

    std::string SdkKey;
    bool InitializeRequested = false;
    bool DebuggerShown = false;
    std::set<std::string> Ready;  // the units the service reports ready
    std::vector<std::pair<Kind, std::string>> Loads;
    std::vector<std::pair<Kind, std::string>> Shows;

private:
    std::vector<Listener*> _listeners;
};

}  // namespace platform::services
