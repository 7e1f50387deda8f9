/*
 * Runs coroutines in frame steps and keeps the links between those that wait for each other. A new
 * routine registers with the current scheduler and runs until its first wait; NextFrame queues its
 * state under the present frame number, and Step resumes it once BeginFrame has moved that number
 * on. Awaiting another routine links the two states instead, and the end of one resumes or posts
 * its waiters. Cancelling marks a state first and destroys its frame at once only if it is not
 * running, so both kinds of wait check the mark.
 */
#include "platform/engine/scene/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/system/Log.h"

namespace platform::engine {

using detail::RoutineState;

namespace {
// Innermost last: live schedulers in the order they were made, with scopes pushed on top.
std::vector<RoutineScheduler*>& scheduler_stack() {
    static std::vector<RoutineScheduler*> stack;
    return stack;
}

void remove_from_stack(RoutineScheduler* scheduler) {
    std::vector<RoutineScheduler*>& stack = scheduler_stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == scheduler) {
            // Searching from the top takes off the newest entry: with A, B, A on the stack, ending
            // the inner scope of A leaves A, B. next(it).base() is the forward iterator to the
            // same element.
            stack.erase(std::next(it).base());
            return;
        }
    }
}

void resume(const std::shared_ptr<RoutineState>& state) {
    if (state->cancelled || !state->handle) return;
    // Set before resuming, so a Cancel from inside the routine marks it and leaves the frame alone
    // until it suspends.
    state->running = true;
    state->handle.resume();
}

void end_routine(const std::shared_ptr<RoutineState>& state, bool resume_waiters_now);

// Destroys the frame of a routine that is suspended (or being suspended) after a cancel.
void destroy_suspended(const std::shared_ptr<RoutineState>& state) {
    // The reference may be to something the frame owns, so this copy keeps the state alive past
    // destroy().
    std::shared_ptr<RoutineState> keep = state;
    std::coroutine_handle<> handle = keep->handle;
    keep->handle = {};
    keep->running = false;
    if (handle) handle.destroy();
    end_routine(keep, false);
}

void cancel_state(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done || state->cancelled) return;
    state->cancelled = true;
    if (std::shared_ptr<RoutineState> child = std::move(state->awaiting)) {
        // A child that others still wait for goes on: if A and C wait for B, cancelling A leaves B
        // running.
        std::erase(child->waiters, state);
        if (child->waiters.empty()) cancel_state(child);
    }
    if (!state->running) destroy_suspended(state);
}
}  // namespace

void post_waiter(const std::shared_ptr<RoutineState>& state) {
    if (state->scheduler != nullptr) state->scheduler->post(state);
}

namespace {
// After the normal end the waiters go on at once (the waiting routine continues in the same
// frame); after a cancel they go on at the next frame, never from inside someone's destroy.
void end_routine(const std::shared_ptr<RoutineState>& state, bool resume_waiters_now) {
    state->done = true;
    state->handle = {};
    std::vector<std::shared_ptr<RoutineState>> waiters = std::move(state->waiters);
    state->waiters.clear();
    for (const std::shared_ptr<RoutineState>& waiter : waiters) {
        waiter->awaiting.reset();
        if (resume_waiters_now)
            resume(waiter);
        else
            post_waiter(waiter);
    }
}
}  // namespace

RoutineState::~RoutineState() {
    if (scheduler != nullptr) scheduler->_live.erase(this);
}

bool Routine::Done() const {
    return !_state || _state->done;
}
bool Routine::Cancelled() const {
    return _state && _state->cancelled;
}
bool Routine::Failed() const {
    return _state && _state->failed;
}
void Routine::Cancel() {
    cancel_state(_state);
}

bool Routine::await_ready() const noexcept {
    return Done();
}

void Routine::await_suspend(handle_type awaiting) {
    std::shared_ptr<RoutineState> parent = awaiting.promise().state;
    parent->running = false;
    if (parent->cancelled) {
        if (_state->waiters.empty()) cancel_state(_state);
        // The awaiter may lie in the frame destroyed here, so nothing of it is touched afterwards.
        destroy_suspended(parent);
        return;
    }
    parent->awaiting = _state;
    _state->waiters.push_back(parent);
}

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    state->handle = handle_type::from_promise(*this);
    state->scheduler = &RoutineScheduler::Current();
    state->scheduler->_live.insert(state.get());
    state->running = true;
    return Routine(state);
}

void Routine::promise_type::unhandled_exception() noexcept {
    state->failed = true;
    std::string text = "unknown exception";
    try {
        // Rethrown to learn its type. Control then goes on to final_suspend, so waiters resume as
        // they do after a return.
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    Log::Write(LogChannel::Error, "[E]> Routine exception: " + text);
}

void detail::FinalAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) noexcept {
    // Copied out because destroy() takes the promise, and its pointer to the state, with it.
    std::shared_ptr<RoutineState> state = handle.promise().state;
    state->running = false;
    state->handle = {};
    handle.destroy();
    end_routine(state, true);
}

void NextFrame::await_suspend(Routine::handle_type handle) {
    std::shared_ptr<RoutineState> state = handle.promise().state;
    state->running = false;
    if (state->cancelled) {
        destroy_suspended(state);
        return;
    }
    post_waiter(state);
}

RoutineScheduler::RoutineScheduler() : _installed(true) {
    scheduler_stack().push_back(this);
}

RoutineScheduler::RoutineScheduler(Fallback) {}

RoutineScheduler::~RoutineScheduler() {
    // Off the stack first, so that routines started while frames are being destroyed do not join
    // this scheduler.
    if (_installed) std::erase(scheduler_stack(), this);
    CancelAll();
}

void RoutineScheduler::CancelAll() {
    std::vector<std::shared_ptr<RoutineState>> live;
    for (RoutineState* state : _live)
        live.push_back(state->shared_from_this());
    _live.clear();
    _waiting.clear();
    // All the pointers go before the first cancel, so waiters of a cancelled routine are not
    // posted here, and a state that outlives the scheduler does not reach back into it.
    for (const std::shared_ptr<RoutineState>& state : live)
        state->scheduler = nullptr;
    for (const std::shared_ptr<RoutineState>& state : live)
        cancel_state(state);
}

RoutineScheduler& RoutineScheduler::Current() {
    static RoutineScheduler fallback{Fallback{}};
    return scheduler_stack().empty() ? fallback : *scheduler_stack().back();
}

RoutineScheduler::Scope::Scope(RoutineScheduler& scheduler) : _scheduler(&scheduler) {
    scheduler_stack().push_back(_scheduler);
}

RoutineScheduler::Scope::~Scope() {
    remove_from_stack(_scheduler);
}

void RoutineScheduler::Step() {
    std::vector<Waiting> ready;
    std::vector<Waiting> later;
    // Split before resuming, because resumed routines may post again. In frame 5 the waits posted
    // in frame 4 are run; one posted now carries 5 and stays for frame 6.
    for (Waiting& w : _waiting)
        (w.frame < _frame ? ready : later).push_back(std::move(w));
    _waiting = std::move(later);
    for (const Waiting& w : ready)
        resume(w.state);
}

}  // namespace platform::engine
