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

namespace tarvane_test_support {

// An Xvfb server on the first free display number of a range; stopped with the owner.
class XServer {
public:
    bool TryStart(std::string& why, int first_display = 180, int last_display = 220) {
        namespace fs = std::filesystem;
        for (int display = first_display; display < last_display; ++display) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
                fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
                continue;
            const pid_t pid = ::fork();
            if (pid < 0) break;
            if (pid == 0) {
                const std::string name = ":" + std::to_string(display);
                ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) {
                    _pid = pid;
                    _display = ":" + std::to_string(display);
                    return true;
                }
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    why = "Xvfb exited at start (is the xvfb package installed?)";
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        why = "no X display could be started";
        return false;
    }
    ~XServer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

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
