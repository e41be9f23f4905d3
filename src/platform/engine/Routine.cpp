/*
 * Runs coroutines frame by frame. Each await records in the promise what the routine waits for;
 * Advance tests that wait and, once it is over, Resume runs the body to its next suspension. An
 * awaited routine becomes its parent's child, so Advance and Due descend to the innermost wait.
 */
#include "platform/engine/Routine.h"

#include <limits>

#include <cstdio>

#include "platform/engine/Time.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    // The child starts at once, as a started routine does; the parent waits only if it suspended.
    Handle child = Release();
    if (routine_detail::Resume(child)) {
        child.destroy();
        // False lets the parent go on at once, without losing a frame.
        return false;
    }
    auto& p = parent.promise();
    p.wait = RoutinePromise::WaitKind::Child;
    // The parent's promise now owns the child and destroys it if the parent's frame goes first.
    p.child = child;
    return true;
}

namespace routine_detail {

bool Resume(Routine::Handle h) {
    // Cleared before the body runs, because the next await inside it records a new wait.
    h.promise().wait = RoutinePromise::WaitKind::None;
    h.resume();
    if (auto error = h.promise().error) {
        // A failing routine ends; the frame and the game go on.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "routine stopped: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "routine stopped by an unknown failure\n");
        }
        return true;
    }
    return h.done();
}

bool Advance(Routine::Handle h, float deltaTime, float unscaledDeltaTime) {
    auto& p = h.promise();
    switch (p.wait) {
        case RoutinePromise::WaitKind::Child:
            if (!Advance(p.child, deltaTime, unscaledDeltaTime)) return false;
            p.child.destroy();
            // Cleared so that the promise's destructor does not destroy the child twice. The
            // parent then goes on in this same frame.
            p.child = nullptr;
            break;
        case RoutinePromise::WaitKind::Seconds:
            // Overshoot is not carried over: the next wait sets remaining afresh.
            p.remaining -= p.unscaled ? unscaledDeltaTime : deltaTime;
            if (p.remaining > kTimeEpsilon) return false;
            break;
        case RoutinePromise::WaitKind::Until:
            if (!p.until()) return false;
            p.until = nullptr;
            break;
        case RoutinePromise::WaitKind::Frame:
        case RoutinePromise::WaitKind::None:
            break;
    }
    return Resume(h);
}

float Due(Routine::Handle h, float timeScale) {
    const auto& p = h.promise();
    switch (p.wait) {
        case RoutinePromise::WaitKind::Child:
            return p.child ? Due(p.child, timeScale) : 0;
        case RoutinePromise::WaitKind::Seconds:
            if (p.remaining <= kTimeEpsilon) return 0;
            if (p.unscaled) return p.remaining;
            // Game seconds become real ones: 3 left at scale 2 are due in 1.5. At scale 0 the wait
            // cannot end by itself.
            return timeScale > 0 ? p.remaining / timeScale : std::numeric_limits<float>::infinity();
        case RoutinePromise::WaitKind::Until:
        case RoutinePromise::WaitKind::Frame:
        case RoutinePromise::WaitKind::None:
            break;
    }
    return 0;
}

}  // namespace routine_detail
