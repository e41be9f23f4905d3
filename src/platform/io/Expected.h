#pragma once
#include <string>
#include <utility>
#include <variant>

// The error of an operation that failed, in words a player or developer can act on.
struct Error {
    std::string message;
};

inline Error MakeError(std::string message) {
    return Error{std::move(message)};
}

// A value, or the error that kept it from being made. Failures travel as values, never as exceptions.
template <class T>
class Expected {
  public:
    Expected(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Expected(Error error) : _state(std::in_place_index<1>, std::move(error)) {}

    bool HasValue() const { return _state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    T& Value() & { return std::get<0>(_state); }
    const T& Value() const& { return std::get<0>(_state); }
    T&& Value() && { return std::get<0>(std::move(_state)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const std::string& ErrorMessage() const { return std::get<1>(_state).message; }
    const Error& GetError() const { return std::get<1>(_state); }

  private:
    std::variant<T, Error> _state;
};

// Success with nothing to return, or an error.
class Status {
  public:
    Status() = default;
    Status(Error error) : _failed(true), _error(std::move(error)) {}
    static Status Ok() { return Status(); }

    bool Succeeded() const { return !_failed; }
    explicit operator bool() const { return !_failed; }
    const std::string& ErrorMessage() const { return _error.message; }

  private:
    bool _failed = false;
    Error _error;
};
