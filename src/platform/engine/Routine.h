#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#if __has_include(<coroutine>)
#include <coroutine>
namespace routine_std = std;
#else
// libc++ before 14 (emscripten's) has the same types under their early name only.
#include <experimental/coroutine>
namespace routine_std = std::experimental;
#endif

// Steps spread over frames, written as C++ coroutines:
//   Routine Blink() { co_await Wait(0.25f); ...; co_await NextFrame(); ... }
// A routine is started by a component (Component::StartCoroutine) and ends with it.
struct RoutinePromise;

class Routine {
  public:
    using promise_type = RoutinePromise;
    using Handle = routine_std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // co_await of a routine inside another runs it to its end before the outer one goes on.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle _handle;
};

struct RoutinePromise {
    enum class WaitKind { None, Frame, Seconds, Child, Until };
    WaitKind wait = WaitKind::None;
    float remaining = 0;
    bool unscaled = false;
    routine_std::coroutine_handle<RoutinePromise> child;
    std::function<bool()> until;
    std::exception_ptr error;

    ~RoutinePromise() {
        if (child) child.destroy();
    }
    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    routine_std::suspend_always initial_suspend() noexcept { return {}; }
    routine_std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

namespace routine_detail {
template <bool Unscaled>
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine_std::coroutine_handle<RoutinePromise> h) const noexcept {
        auto& p = h.promise();
        p.wait = RoutinePromise::WaitKind::Seconds;
        p.remaining = seconds;
        p.unscaled = Unscaled;
    }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Waits game seconds (scaled time).
using Wait = routine_detail::WaitSeconds<false>;
// Waits real seconds, unaffected by the time scale.
using WaitUnscaled = routine_detail::WaitSeconds<true>;

// Goes on in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutinePromise::WaitKind::Frame;
    }
    void await_resume() const noexcept {}
};

// Goes on in the first frame in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = RoutinePromise::WaitKind::Until;
        p.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace routine_detail {
// Resumes and reports whether the routine has finished (a failure inside it also finishes it).
bool Resume(Routine::Handle h);
// One frame of a suspended routine; true when it has finished.
bool Advance(Routine::Handle h, float deltaTime, float unscaledDeltaTime);
// Real seconds until a suspended routine goes on by itself: 0 when it looks every frame.
float Due(Routine::Handle h, float timeScale);
}  // namespace routine_detail
