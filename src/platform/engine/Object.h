#pragma once
#include <memory>

// Base of everything that can be destroyed while other code still holds on to it.
class Object {
  public:
    Object() : _life(std::make_shared<Life>(Life{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->object = nullptr; }

  private:
    struct Life {
        Object* object;
    };
    std::shared_ptr<Life> _life;
    template <class T>
    friend class Ref;
};

// A weak handle: reads as none once its object has been destroyed, never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _life(object ? static_cast<const Object*>(object)->_life : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return _life && _life->object ? static_cast<T*>(_life->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { _life.reset(); }

  private:
    std::shared_ptr<Object::Life> _life;
};
