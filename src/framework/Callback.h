#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"

// A list of bound operations (target, operation), called in list order. Two bindings are equal when
// target and operation are the same, so a freshly made callable removes an earlier one.
template <class... Args>
class Callback {
  public:
    Callback() = default;

    // A component's (or any object's) operation.
    template <class C, class R, class... P>
    Callback(C* target, R (C::*operation)(P...)) {
        Binding b;
        b.target = target;
        b.operation = std::type_index(typeid(operation));
        static_assert(sizeof(operation) <= sizeof(b.operationBytes));
        std::memcpy(b.operationBytes.data(), &operation, sizeof(operation));
        if constexpr (std::is_base_of_v<Object, C>) {
            b.life = Ref<Object>(static_cast<Object*>(target));
            b.watchesLife = true;
        }
        b.call = [target, operation](Args... args) { (target->*operation)(args...); };
        _bindings.push_back(std::move(b));
    }

    // A free function.
    Callback(void (*function)(Args...)) {
        Binding b;
        b.operation = std::type_index(typeid(function));
        std::memcpy(b.operationBytes.data(), &function, sizeof(function));
        b.call = function;
        _bindings.push_back(std::move(b));
    }

    // Any callable, identified by its target and a tag of the caller's choice.
    template <class F>
    static Callback Bind(const void* target, int tag, F&& f) {
        Callback c;
        Binding b;
        b.target = target;
        b.operation = std::type_index(typeid(F));
        std::memcpy(b.operationBytes.data(), &tag, sizeof(tag));
        b.call = std::forward<F>(f);
        c._bindings.push_back(std::move(b));
        return c;
    }

    bool empty() const { return _bindings.empty(); }
    std::size_t size() const { return _bindings.size(); }

    // Appends every binding of other.
    Callback& operator+=(const Callback& other) {
        _bindings.insert(_bindings.end(), other._bindings.begin(), other._bindings.end());
        return *this;
    }
    // Takes out, for each binding of other, the last equal one.
    Callback& operator-=(const Callback& other) {
        for (const Binding& b : other._bindings)
            for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it)
                if (it->SameAs(b)) {
                    _bindings.erase(std::next(it).base());
                    break;
                }
        return *this;
    }
    bool operator==(const Callback& other) const {
        if (_bindings.size() != other._bindings.size()) return false;
        for (std::size_t i = 0; i < _bindings.size(); ++i)
            if (!_bindings[i].SameAs(other._bindings[i])) return false;
        return true;
    }

    // Calls every binding in order. A binding whose object has been destroyed is passed over.
    void operator()(Args... args) const {
        for (const Binding& b : _bindings) {
            if (b.watchesLife && !b.life) continue;
            b.call(args...);
        }
    }

  private:
    struct Binding {
        const void* target = nullptr;
        std::type_index operation = typeid(void);
        std::array<unsigned char, 32> operationBytes{};
        Ref<Object> life;
        bool watchesLife = false;
        std::function<void(Args...)> call;
        bool SameAs(const Binding& o) const {
            return target == o.target && operation == o.operation && operationBytes == o.operationBytes;
        }
    };
    std::vector<Binding> _bindings;
};

// Declared for completeness; no table of the bus takes four arguments.
template <class T1, class T2, class T3, class T4>
using Callback4 = Callback<T1, T2, T3, T4>;
