#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

using RoutineId = uint64_t;

// A resumable routine: a C++20 coroutine that suspends on Wait (game time) or NextFrame and is
// resumed by the scheduler after Update. Started with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        double wakeTime = 0.0;
        // Resumed once a later frame than this has come and game time has reached wakeTime.
        uint64_t suspendedFrame = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to its new owner (the scheduler).
    Handle Release();

private:
    Handle handle_{};
};

// co_await Wait(seconds): resumes once that much game time has passed (at least one frame later).
struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
