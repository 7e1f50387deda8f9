#pragma once

namespace platform::engine {

// The screen size in pixels; the backend (or a test) sets it.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
};

}  // namespace platform::engine
