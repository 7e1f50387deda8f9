#pragma once

#include <optional>

namespace platform::engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device can reach a network. A desktop is taken to be on its local network; tests
// (and a host that knows better) override it and undo that with ResetOverride.
class Network {
public:
    static NetworkReachability Reachability() {
        return _reachability.value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
    static void SetReachability(NetworkReachability reachability) { _reachability = reachability; }
    static void ResetOverride() { _reachability.reset(); }

private:
    static inline std::optional<NetworkReachability> _reachability;
};

}  // namespace platform::engine
