/*
 * Runs a private Xvfb process for as long as its owning object lives. TryStart picks a display
 * number with neither a socket nor a lock file, forks the server and polls for its socket; the pid
 * and name are stored once that appears, for the destructor and Display to use.
 */
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace lobby_cards_test {

namespace fs = std::filesystem;

// An Xvfb server on the first free display number; stopped with the test.
class XServer {
public:
    // Tries displays 140 to 179; on false, `why` holds the reason and Display() is unchanged.
    bool TryStart(std::string& why) {
        for (int display = 140; display < 180; ++display) {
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
            // Up to 100 polls 50 ms apart, about five seconds, before this child is stopped and
            // the next number tried.
            for (int i = 0; i < 100; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) {
                    _pid = pid;
                    _display = ":" + std::to_string(display);
                    return true;
                }
                int status = 0;
                // WNOHANG returns 0 while the child runs; getting its pid means it is already
                // reaped, so no kill or second wait follows.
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
        // Without this guard, kill with the initial -1 would signal every process the user may
        // signal.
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

}  // namespace lobby_cards_test
