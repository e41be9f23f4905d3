#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

// Per-frame watchers of a value: each reports at once when made and again on every change,
// until its owner is gone.
class WatcherList {
  public:
    template <class T>
    void Observe(Object* owner, std::function<T()> get, std::function<void(const T&)> onChange) {
        T first = get();
        onChange(first);
        auto last = std::make_shared<T>(std::move(first));
        _entries.push_back({Ref<Object>(owner), [get = std::move(get), onChange = std::move(onChange), last] {
                                T now = get();
                                if (!(now == *last)) {
                                    *last = now;
                                    onChange(now);
                                }
                            }});
    }
    void Update();
    void Clear() { _entries.clear(); }

  private:
    struct Entry {
        Ref<Object> owner;
        std::function<void()> check;
    };
    std::vector<Entry> _entries;
};
