/*
 * Holds one process-wide multi-touch flag, on by default; inline static gives all includers the
 * same variable.
 */
#pragma once

namespace platform::engine {

class Input {
public:
    static bool MultiTouchEnabled() { return _multi_touch_enabled; }
    static void SetMultiTouchEnabled(bool enabled) { _multi_touch_enabled = enabled; }

private:
    static inline bool _multi_touch_enabled = true;
};

}  // namespace platform::engine
