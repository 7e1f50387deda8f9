#pragma once

#include <deque>
#include <string>

namespace DIDadezazev {

// Messages for the player from modules that run before any window can show them (a save that
// could not be read, a data copy that failed) or that have no window of their own (a save that
// fails). The game shows them one at a time once its first scene is up.
class PlayerNotices {
public:
    struct Notice {
        std::string Title;
        std::string Content;
    };

    void Post(std::string title, std::string content) {
        _pending.push_back({std::move(title), std::move(content)});
    }
    // The oldest notice not shown yet, removed from the queue.
    bool TryTake(Notice& notice) {
        if (_pending.empty()) return false;
        notice = std::move(_pending.front());
        _pending.pop_front();
        return true;
    }
    const std::deque<Notice>& Pending() const { return _pending; }

private:
    std::deque<Notice> _pending;
};

}  // namespace DIDadezazev
