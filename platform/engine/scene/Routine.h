#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform::engine {

namespace detail {
struct RoutineState;
}

// A step routine: a coroutine that starts at once (it runs up to its first wait inside the call
// that creates it) and is then resumed by the engine once per frame, after the behaviours'
// per-frame calls.
//
//     co_await NextFrame();       // wait one frame
//     co_await other_routine;     // wait until another routine has ended
//
// A Routine value is a shared handle: copies refer to the same running routine, and dropping
// every copy does not stop it. A routine ends by returning, by an exception (caught here, logged
// as an error, and treated as an end), or by Cancel(). Cancelling a routine also cancels the
// routine it is waiting for (when nobody else waits for it); routines waiting for a cancelled one
// go on at the next frame. A cancelled routine is never resumed again: its frame is destroyed
// when it is next suspended.
class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;  // an empty routine counts as ended

    bool Done() const;
    bool Cancelled() const;
    bool Failed() const;
    void Cancel();

    bool await_ready() const noexcept;
    void await_suspend(handle_type awaiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> _state;
};

class RoutineScheduler;

namespace detail {
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> handle;  // null once the routine has ended
    RoutineScheduler* scheduler = nullptr;
    bool running = false;
    bool done = false;
    bool cancelled = false;
    bool failed = false;
    std::shared_ptr<RoutineState> awaiting;
    std::vector<std::shared_ptr<RoutineState>> waiters;
    ~RoutineState();
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

struct Routine::promise_type {
    std::shared_ptr<detail::RoutineState> state;

    Routine get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type handle);
    void await_resume() const noexcept {}
};

// Resumes the routines that wait for a frame. A world owns one. Routines belong to the scheduler
// that is current when they are created: the newest live one, or the one a Scope puts on top (a
// world does so while it runs a frame or calls its behaviours). A scheduler that goes cancels every
// routine still belonging to it.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();

    // Makes a scheduler the current one for the life of the scope.
    class Scope {
    public:
        explicit Scope(RoutineScheduler& scheduler);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RoutineScheduler* _scheduler;
    };

    // Starts a new frame: waits posted from here on are resumed by the Step of a later frame.
    void BeginFrame() { ++_frame; }
    // Resumes, in the order they began to wait, the routines that have waited since an earlier frame.
    void Step();
    // Cancels every routine that belongs to this scheduler (a world does this before its objects go).
    void CancelAll();
    std::size_t WaitingCount() const { return _waiting.size(); }
    std::size_t LiveCount() const { return _live.size(); }

private:
    struct Fallback {};
    explicit RoutineScheduler(Fallback);
    friend struct Routine::promise_type;
    friend struct NextFrame;
    friend struct detail::RoutineState;
    friend void post_waiter(const std::shared_ptr<detail::RoutineState>& state);

    struct Waiting {
        std::shared_ptr<detail::RoutineState> state;
        std::uint64_t frame;
    };

    void post(std::shared_ptr<detail::RoutineState> state) { _waiting.push_back({std::move(state), _frame}); }

    std::uint64_t _frame = 0;
    std::vector<Waiting> _waiting;
    std::unordered_set<detail::RoutineState*> _live;
    bool _installed = false;
};

}  // namespace platform::engine
