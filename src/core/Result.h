#pragma once
#include <optional>
#include <string>
#include <utility>

// The value of an operation that can fail, or the text saying why it did not. The rules report
// failures this way so that no exception ever leaves a frame.
template <class T>
class Result {
  public:
    Result(T value) : _value(std::move(value)) {}
    static Result Fail(std::string error) { return Result(std::move(error), 0); }

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    T& Value() & { return *_value; }
    const T& Value() const& { return *_value; }
    T&& Value() && { return std::move(*_value); }
    const std::string& Error() const { return _error; }

  private:
    Result(std::string error, int) : _error(std::move(error)) {}

    std::optional<T> _value;
    std::string _error;
};
