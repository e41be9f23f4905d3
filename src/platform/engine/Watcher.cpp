#include "platform/engine/Watcher.h"

void WatcherList::Update() {
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i)
        if (_entries[i].owner) {
            auto check = _entries[i].check;  // the list may grow while it runs
            check();
        }
    std::erase_if(_entries, [](const Entry& e) { return !e.owner; });
}
