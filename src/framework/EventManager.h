#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "framework/Callback.h"
#include "framework/EnumKey.h"
#include "framework/GameEventType.h"
#include "framework/Singleton.h"

template <auto Ev, class Args = EventArgsOf<Ev>>
struct DeclaredEvent;

// The one channel through which the scene's components tell each other what happened. Listeners are
// kept per argument count; within one table a key holds listeners of exactly one callable type, and
// every mismatch (adding, removing or raising with another type) is silently ignored.
//
// The game raises and listens with the event as a template argument (Invoke<GameEventType::WinLevel>
// and so on, see GameEventType.h), so a payload that does not match the event's declaration is a
// compile error rather than a raise nobody hears. The forms taking the key as a value are the bus's
// own, for tests of it and for tools that raise by name.
class EventManager : public Singleton<EventManager> {
  public:
    template <auto Ev, class... A>
    requires std::is_invocable_v<decltype(&DeclaredEvent<Ev>::Invoke), A...>
    static void Invoke(A&&... args) { DeclaredEvent<Ev>::Invoke(std::forward<A>(args)...); }
    template <auto Ev>
    static void AddListener(typename DeclaredEvent<Ev>::Handler handler) {
        DeclaredEvent<Ev>::AddListener(std::move(handler));
    }
    template <auto Ev, class C, class R, class... P>
    requires DeclaredEvent<Ev>::template Hears<C, R (C::*)(P...)> static void AddListener(
        C* target, R (C::*operation)(P...)) {
        DeclaredEvent<Ev>::AddListener(typename DeclaredEvent<Ev>::Handler(target, operation));
    }
    template <auto Ev>
    static void RemoveListener(typename DeclaredEvent<Ev>::Handler handler) {
        DeclaredEvent<Ev>::RemoveListener(std::move(handler));
    }
    template <auto Ev, class C, class R, class... P>
    requires DeclaredEvent<Ev>::template Hears<C, R (C::*)(P...)> static void RemoveListener(
        C* target, R (C::*operation)(P...)) {
        DeclaredEvent<Ev>::RemoveListener(typename DeclaredEvent<Ev>::Handler(target, operation));
    }

    template <class... Args>
    static void AddListener(EnumKey ev, Callback<Args...> handler) {
        Instance()->AddListenerToDict(ev, std::move(handler));
    }
    template <class... Args>
    static void RemoveListener(EnumKey ev, Callback<Args...> handler) {
        Instance()->RemoveListenerFromDict(ev, std::move(handler));
    }
    static void Invoke(EnumKey ev) { Instance()->InvokeEvent(ev); }
    template <class T>
    static void Invoke(EnumKey ev, T arg) {
        Instance()->InvokeEvent<T>(ev, std::move(arg));
    }
    template <class T1, class T2>
    static void Invoke(EnumKey ev, T1 a, T2 b) {
        Instance()->InvokeEvent<T1, T2>(ev, std::move(a), std::move(b));
    }
    template <class T1, class T2, class T3>
    static void Invoke(EnumKey ev, T1 a, T2 b, T3 c) {
        Instance()->InvokeEvent<T1, T2, T3>(ev, std::move(a), std::move(b), std::move(c));
    }

    // A stored callable of any argument types; its exact type decides who may join it.
    struct Stored {
        explicit Stored(std::type_index t) : type(t) {}
        virtual ~Stored() = default;
        virtual std::size_t Size() const = 0;
        std::type_index type;
    };
    template <class... Args>
    struct StoredOf : Stored {
        StoredOf() : Stored(typeid(Callback<Args...>)) {}
        std::size_t Size() const override { return callable.size(); }
        Callback<Args...> callable;
    };
    using Table = std::unordered_map<EnumKey, std::unique_ptr<Stored>>;

    template <class... Args>
    void AddListenerToDict(EnumKey ev, Callback<Args...> handler) {
        static_assert(sizeof...(Args) <= 3, "the bus has tables for up to three arguments");
        Table& table = TableFor(sizeof...(Args));
        if (!GetDelegate(ev, table, typeid(Callback<Args...>))) return;
        auto& stored = table[ev];
        if (!stored || stored->type != typeid(Callback<Args...>))
            stored = std::make_unique<StoredOf<Args...>>();
        static_cast<StoredOf<Args...>*>(stored.get())->callable += handler;
    }

    template <class... Args>
    void RemoveListenerFromDict(EnumKey ev, Callback<Args...> handler) {
        Table& table = TableFor(sizeof...(Args));
        if (!CheckListenerToRemoving(ev, table, typeid(Callback<Args...>))) return;
        static_cast<StoredOf<Args...>*>(table[ev].get())->callable -= handler;
        OnListenerRemoved(ev, table);
    }

    void InvokeEvent(EnumKey ev) { Raise<>(ev); }
    template <class T>
    void InvokeEvent(EnumKey ev, T arg) {
        Raise<T>(ev, std::move(arg));
    }
    template <class T1, class T2>
    void InvokeEvent(EnumKey ev, T1 a, T2 b) {
        Raise<T1, T2>(ev, std::move(a), std::move(b));
    }
    template <class T1, class T2, class T3>
    void InvokeEvent(EnumKey ev, T1 a, T2 b, T3 c) {
        Raise<T1, T2, T3>(ev, std::move(a), std::move(b), std::move(c));
    }

    // Adds an empty entry for a new key; yes when the handler's exact type may join the entry.
    bool GetDelegate(EnumKey ev, Table& table, std::type_index handlerType);
    bool CheckListenerToRemoving(EnumKey ev, Table& table, std::type_index handlerType);
    void OnListenerRemoved(EnumKey ev, Table& table);

    // Listeners of every table for this key (for tests and tools).
    std::size_t ListenerCount(EnumKey ev) const;
    // Raised after every raise with the event's key; the simulator records events this way.
    static inline std::function<void(EnumKey)> onRaised;

  protected:
    void OnDestroy() override;

  private:
    template <auto Ev, class Args>
    friend struct DeclaredEvent;

    Table& TableFor(std::size_t argumentCount);

    template <class... Args>
    void Raise(EnumKey ev, Args... args) {
        if (onRaised) onRaised(ev);
        Table& table = TableFor(sizeof...(Args));
        auto it = table.find(ev);
        if (it == table.end()) return;
        if (!it->second || it->second->type != typeid(Callback<Args...>)) return;
        // The listeners are fixed when the raise begins.
        const Callback<Args...> listeners = static_cast<StoredOf<Args...>*>(it->second.get())->callable;
        listeners(args...);
    }

    Table _eventsDictionary0;
    Table _eventsDictionary1;
    Table _eventsDictionary2;
    Table _eventsDictionary3;
};

// One declared event: its raise and its listeners take exactly the declared arguments.
template <auto Ev, class... P>
struct DeclaredEvent<Ev, EventArgs<P...>> {
    using Handler = Callback<P...>;
    // An operation of C that can take the event's arguments.
    template <class C, class Operation>
    static constexpr bool Hears = std::is_invocable_v<Operation, C*, P...>;
    static void Invoke(P... args) { EventManager::Instance()->Raise<P...>(Ev, std::move(args)...); }
    static void AddListener(Handler handler) {
        EventManager::Instance()->AddListenerToDict<P...>(Ev, std::move(handler));
    }
    static void RemoveListener(Handler handler) {
        EventManager::Instance()->RemoveListenerFromDict<P...>(Ev, std::move(handler));
    }
};

// An event as a tool raises it from text: with nothing, with one whole number, or not at all when it
// carries an object.
struct RaisableEvent {
    enum class Takes { Nothing, Number, Object };
    std::string_view name;
    Takes takes = Takes::Object;
    void (*raise)(int) = nullptr;  // the number is passed over for Takes::Nothing
};

namespace event_detail {
template <auto Ev>
constexpr RaisableEvent Raisable(std::string_view name) {
    using Args = EventArgsOf<Ev>;
    if constexpr (std::is_same_v<Args, EventArgs<>>)
        return {name, RaisableEvent::Takes::Nothing, [](int) { EventManager::Invoke<Ev>(); }};
    else if constexpr (std::is_same_v<Args, EventArgs<int>>)
        return {name, RaisableEvent::Takes::Number, [](int n) { EventManager::Invoke<Ev>(n); }};
    else
        return {name, RaisableEvent::Takes::Object, nullptr};
}
template <class E, std::size_t... I>
constexpr std::array<RaisableEvent, sizeof...(I)> RaisableTable(std::index_sequence<I...>) {
    return {Raisable<static_cast<E>(static_cast<int32_t>(I))>(EnumTraits<E>::names[I])...};
}
}  // namespace event_detail

// Every declared event of the enumeration E, in value order.
template <class E>
const std::array<RaisableEvent, EnumTraits<E>::count>& RaisableEvents() {
    static constexpr auto table =
        event_detail::RaisableTable<E>(std::make_index_sequence<EnumTraits<E>::count>());
    return table;
}
