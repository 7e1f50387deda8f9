#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace tarvane_test_support {

// A private Xvfb server for a window test, on the first free display number of a range; stopped
// with its owner. A display another test took in the meantime makes Xvfb exit, and the next
// number is tried. The game's window opens at the largest 9:16 size the screen holds: on the
// default screen that is 540 x 960.
class XServer {
public:
    static constexpr const char* DefaultScreen = "540x960x24";

    bool TryStart(std::string& why, int first_display = 140, int last_display = 180,
                  const std::string& screen = DefaultScreen) {
        namespace fs = std::filesystem;
        for (int display = first_display; display < last_display; ++display) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
                fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(display);
            const pid_t pid = ::fork();
            if (pid < 0) break;
            if (pid == 0) {
                ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (wait_for_socket(pid, display)) {
                _pid = pid;
                _display = name;
                return true;
            }
        }
        why = "no X display could be started (is the xvfb package installed?)";
        return false;
    }
    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
    }
    ~XServer() { Stop(); }
    const std::string& Display() const { return _display; }

private:
    // True once the server's socket is there; false (and the server gone) when it exits or stalls.
    static bool wait_for_socket(pid_t pid, int display) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists(socket)) return true;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

    pid_t _pid = -1;
    std::string _display;
};

}  // namespace tarvane_test_support
