#pragma once
#include <any>
#include <memory>
#include <unordered_map>

#include "framework/Callback.h"

// A listener table for one enumeration, kept beside the event bus for code that wants its own
// channel. Unlike the bus it does not compare callable types first: a listener or raise of another
// callable type than the one stored for a key fails with std::bad_any_cast.
template <class E>
class EventTable {
  public:
    virtual ~EventTable() = default;

    template <class... Args>
    void AddListener(E ev, Callback<Args...> handler) {
        ListenerAdding(ev);
        std::any& entry = _eventsDictionary[ev];
        if (!entry.has_value()) entry = Callback<Args...>();
        std::any_cast<Callback<Args...>&>(entry) += handler;
    }

    template <class... Args>
    void RemoveListener(E ev, Callback<Args...> handler) {
        auto it = _eventsDictionary.find(ev);
        if (it == _eventsDictionary.end() || !it->second.has_value()) return;
        auto& stored = std::any_cast<Callback<Args...>&>(it->second);
        stored -= handler;
        if (stored.empty()) ListenerRemoved(ev);
    }

    template <class... Args>
    void Invoke(E ev, Args... args) {
        auto it = _eventsDictionary.find(ev);
        if (it == _eventsDictionary.end() || !it->second.has_value()) return;
        const auto listeners = std::any_cast<Callback<Args...>&>(it->second);
        listeners(args...);
    }

    bool HasKey(E ev) const { return _eventsDictionary.count(ev) != 0; }
    virtual void Destroy() { _eventsDictionary.clear(); }

  protected:
    // A new key gets an empty entry.
    void ListenerAdding(E ev) { _eventsDictionary.try_emplace(ev); }
    // An emptied key goes.
    void ListenerRemoved(E ev) { _eventsDictionary.erase(ev); }

  private:
    std::unordered_map<E, std::any> _eventsDictionary;
};

// One table per hash code, made on first request.
template <class E>
class EventTablesDictionary {
  public:
    EventTable<E>& GetEventTable(int hashCode) {
        auto& table = _tables[hashCode];
        if (!table) table = std::make_unique<EventTable<E>>();
        return *table;
    }

  private:
    std::unordered_map<int, std::unique_ptr<EventTable<E>>> _tables;
};
