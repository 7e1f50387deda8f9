#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::services {

// The ad-mediation service. No such SDK exists on the desktop: this stand-in takes the calls,
// remembers them, and raises its events when a test scripts them, always on the main thread. Until
// it is told it is initialised no advert exists.
//
// With the desktop fill on (the game's executable turns it on) it answers as a network that always
// has an advert: initialising reports initialised, every load loads, every rewarded show is
// displayed, rewarded and hidden, every interstitial shown is hidden. Those answers wait in a queue
// until DeliverPending, which the advert manager calls each frame: never inside the call itself.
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
    void Initialize() {
        InitializeRequested = true;
        fill([](Listener& l) { l.OnInitialized(); });
    }
    void LoadInterstitial(const std::string& key) { load(Kind::Interstitial, key); }
    void LoadRewarded(const std::string& key) { load(Kind::Rewarded, key); }
    bool IsInterstitialReady(const std::string& key) const { return Ready.count(key) != 0; }
    bool IsRewardedReady(const std::string& key) const { return Ready.count(key) != 0; }
    void ShowInterstitial(const std::string& key) {
        Shows.emplace_back(Kind::Interstitial, key);
        if (!DesktopFill) return;
        Ready.erase(key);
        fill([key](Listener& l) { l.OnInterstitialHidden(key); });
    }
    void ShowRewarded(const std::string& key) {
        Shows.emplace_back(Kind::Rewarded, key);
        if (!DesktopFill) return;
        Ready.erase(key);
        fill([key](Listener& l) {
            l.OnRewardedDisplayed(key);
            l.OnRewardedReward(key);
            l.OnRewardedHidden(key);
        });
    }
    void ShowDebugger() { DebuggerShown = true; }

    void SetDesktopFill(bool on) { DesktopFill = on; }
    // Raises the desktop fill's queued answers, in the order of the calls that caused them.
    void DeliverPending() {
        std::vector<std::function<void()>> pending;
        pending.swap(_pending);
        for (const auto& answer : pending)
            answer();
    }

    // Raises an event on every subscriber.
    template <class Call>
    void Raise(Call call) {
        const std::vector<Listener*> listeners = _listeners;
        for (Listener* listener : listeners)
            call(*listener);
    }

    void Reset() { *this = AdMediationService(); }

    std::string SdkKey;
    bool DesktopFill = false;
    bool InitializeRequested = false;
    bool DebuggerShown = false;
    std::set<std::string> Ready;  // the units the service reports ready
    std::vector<std::pair<Kind, std::string>> Loads;
    std::vector<std::pair<Kind, std::string>> Shows;

private:
    void load(Kind kind, const std::string& key) {
        Loads.emplace_back(kind, key);
        if (!DesktopFill) return;
        _pending.push_back([this, kind, key] {
            Ready.insert(key);
            Raise([&](Listener& l) {
                kind == Kind::Interstitial ? l.OnInterstitialLoaded(key) : l.OnRewardedLoaded(key);
            });
        });
    }
    template <class Answer>
    void fill(Answer answer) {
        if (DesktopFill) _pending.push_back([this, answer] { Raise(answer); });
    }

    std::vector<Listener*> _listeners;
    std::vector<std::function<void()>> _pending;
};

}  // namespace platform::services
