#pragma once
#include <functional>
#include <vector>

// A list of callbacks run in the order they were added.
template <class... Args>
class UIEvent {
  public:
    void AddListener(std::function<void(Args...)> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(_listeners.size()); }
    void Invoke(Args... args) const {
        // A copy: a listener may add or remove listeners while the event runs.
        const auto listeners = _listeners;
        for (const auto& l : listeners)
            if (l) l(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> _listeners;
};

using ButtonClickedEvent = UIEvent<>;
