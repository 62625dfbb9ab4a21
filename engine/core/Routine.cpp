/*
 * Handles coroutine frame ownership and the suspension stamps. A Routine destroys its frame unless
 * Release hands it on, and each awaiter records on the promise when it may resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <limits>
#include <stdexcept>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        // Rethrown to recover the exception's type for the log.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() {
    Handle h = handle_;
    // Cleared so the destructor leaves the frame to its new owner.
    handle_ = {};
    return h;
}

void Wait::await_suspend(Routine::Handle handle) const {
    handle.promise().wakeTime = Time::time() + seconds;
    handle.promise().suspendedFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    // Any game time passes this, so only the frame number holds the routine back, even when time
    // stands still.
    handle.promise().wakeTime = -std::numeric_limits<double>::infinity();
    handle.promise().suspendedFrame = Time::frameCount();
}

}  // namespace engine
