#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/XServer.h"

namespace tarvane_test_support {

// A captured frame (0xAARRGGBB, rows from the top).
struct Pixels {
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;

    // Pixels within a small distance of the colour, over the whole frame or a band of rows given
    // as fractions of the height from the top.
    int Count(std::uint8_t r, std::uint8_t g, std::uint8_t b, int tolerance = 6, float top = 0.0f,
              float bottom = 1.0f) const {
        int count = 0;
        const int first = static_cast<int>(top * static_cast<float>(height));
        const int last = static_cast<int>(bottom * static_cast<float>(height));
        for (int y = first; y < last && y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x)];
                const int pr = static_cast<int>((p >> 16) & 0xFF);
                const int pg = static_cast<int>((p >> 8) & 0xFF);
                const int pb = static_cast<int>(p & 0xFF);
                if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
                    std::abs(pb - b) <= tolerance)
                    ++count;
            }
        return count;
    }
};

}  // namespace tarvane_test_support
