#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::services {

// The attribution service. No such SDK exists on the desktop: this stand-in keeps the settings
// and the tracked events, and tests raise its callbacks through the kept settings.
class AttributionService {
public:
    struct EventSuccess {
        std::string Message, Timestamp, Adid, EventToken, CallbackId, JsonResponse;
    };
    struct EventFailure : EventSuccess {
        bool WillRetry = false;
    };
    struct SessionSuccess {
        std::string Message, Timestamp, Adid, JsonResponse;
    };
    struct SessionFailure : SessionSuccess {
        bool WillRetry = false;
    };
    struct Attribution {
        std::string TrackerName, TrackerToken, Network, Campaign, Adgroup, Creative, ClickLabel, Adid;
    };

    struct Settings {
        std::string AppToken;
        bool Production = true;
        std::string LogLevel = "Info";
        bool SendInBackground = false;
        bool EventBuffering = true;
        // Whether the service opens deferred deep links itself.
        bool LaunchDeferredDeeplink = true;
        double StartDelaySeconds = 0;
        std::function<void(const std::string&)> LogDelegate;
        std::function<void(const EventSuccess&)> OnEventSuccess;
        std::function<void(const EventFailure&)> OnEventFailure;
        std::function<void(const SessionSuccess&)> OnSessionSuccess;
        std::function<void(const SessionFailure&)> OnSessionFailure;
        std::function<void(const std::string&)> OnDeferredDeeplink;
        std::function<void(const Attribution&)> OnAttributionChanged;
    };

    struct TrackedEvent {
        std::string Token;
        std::vector<std::pair<std::string, std::string>> PartnerParameters;
    };

    static AttributionService& Instance() {
        static AttributionService service;
        return service;
    }

    void Start(Settings settings) {
        Configured = std::move(settings);
        Started = true;
    }
    // Drops the callbacks (their owner is going away).
    void Stop() {
        Configured = Settings();
        Started = false;
    }
    void TrackEvent(TrackedEvent event) { Events.push_back(std::move(event)); }
    void Reset() { *this = AttributionService(); }

    bool Started = false;
    Settings Configured;
    std::vector<TrackedEvent> Events;
};

}  // namespace platform::services
