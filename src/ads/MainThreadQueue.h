#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Work posted from any thread and run on the main thread when it drains the queue. Work posted while
// a drain runs waits for the next one, so a handler that causes a new notification never sees it in
// the same call.
class MainThreadQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
    }

    void Drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(_mutex);
            now.swap(_pending);
        }
        for (auto& work : now)
            if (work) work();
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _pending.clear();
    }

    std::size_t size() const {
        std::lock_guard lock(_mutex);
        return _pending.size();
    }

  private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};
