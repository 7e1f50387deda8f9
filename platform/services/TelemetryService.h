#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// The analytics and crash-report service. No such SDK exists on the desktop, so this is a
// stand-in with the service's calls and results: it records what it is given, and tests script its
// dependency check (answered at once with the scripted status unless held).
class TelemetryService {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailableOther
    };

    // A non-fatal error handed to the crash-report service: its kind and message.
    struct ExceptionReport {
        std::string Kind;
        std::string Message;
    };

    struct LoggedEvent {
        std::string Name;
        std::string ParameterName;
        std::string ParameterValue;
    };

    // A dependency check in progress; the caller reads it on the main thread.
    struct Check {
        bool Done = false;
        DependencyStatus Status = DependencyStatus::UnavailableOther;
    };

    static TelemetryService& Instance() {
        static TelemetryService service;
        return service;
    }

    std::shared_ptr<Check> CheckAndFixDependenciesAsync() {
        auto check = std::make_shared<Check>();
        if (HoldChecks) {
            _held.push_back(check);
        } else {
            check->Done = true;
            check->Status = ScriptedStatus;
        }
        return check;
    }
    // Ends the held checks with the status.
    void CompleteHeldChecks(DependencyStatus status) {
        for (const auto& check : _held) {
            check->Status = status;
            check->Done = true;
        }
        _held.clear();
    }

    void SetUserId(const std::string& id) { UserId = id; }
    void SetCrashUserId(const std::string& id) { CrashUserId = id; }
    void LogEvent(const std::string& name, const std::string& parameter_name,
                  const std::string& parameter_value) {
        Events.push_back({name, parameter_name, parameter_value});
        if (Events.size() > kKeptEvents) Events.erase(Events.begin());
    }
    bool IsCrashCollectionEnabled() const { return CrashCollectionEnabled; }
    // Reports an error the process survives; the stand-in keeps the latest reports.
    void RecordException(const std::string& kind, const std::string& message) {
        Exceptions.push_back({kind, message});
        if (Exceptions.size() > kKeptEvents) Exceptions.erase(Exceptions.begin());
    }

    void Reset() { *this = TelemetryService(); }

    // Scripting and what was recorded.
    DependencyStatus ScriptedStatus = DependencyStatus::Available;
    bool HoldChecks = false;
    bool CrashCollectionEnabled = true;
    std::string UserId;
    std::string CrashUserId;
    std::vector<LoggedEvent> Events;
    std::vector<ExceptionReport> Exceptions;

private:
    static constexpr std::size_t kKeptEvents = 1024;
    std::vector<std::shared_ptr<Check>> _held;
};

inline const char* DependencyStatusName(TelemetryService::DependencyStatus status) {
    switch (status) {
        case TelemetryService::DependencyStatus::Available:
            return "Available";
        case TelemetryService::DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case TelemetryService::DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case TelemetryService::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        default:
            return "UnavailableOther";
    }
}

}  // namespace platform::services
