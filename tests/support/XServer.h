#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
            int ready[2];
            if (::pipe(ready) != 0) break;
            const pid_t pid = ::fork();
            if (pid < 0) {
                ::close(ready[0]);
                ::close(ready[1]);
                break;
            }
            if (pid == 0) {
                ::close(ready[0]);
                const std::string fd = std::to_string(ready[1]);
                ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                         "-displayfd", fd.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(ready[1]);
            const bool ours = WaitUntilReady(pid, ready[0], display);
            ::close(ready[0]);
            if (ours) {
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

    // True once this server has written its display number on the pipe, which it does when it is
    // ready for clients. The socket alone would not tell: a test running beside this one may have
    // taken the display a moment earlier, and its server made the socket while this one exits.
    // A server that exits or stalls first is stopped and reaped.
    static bool WaitUntilReady(pid_t pid, int fd, int display) {
        std::string written;
        for (int i = 0; i < 100; ++i) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 50) > 0) {
                char buffer[16];
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) break;  // the server closed the pipe: it has exited
                written.append(buffer, static_cast<std::size_t>(n));
                if (written.find('\n') != std::string::npos) {
                    if (std::atoi(written.c_str()) == display) return true;
                    break;
                }
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

private:
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace tarvane_test_support
