#pragma once
#include <mutex>
#include <string>

#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

// At most one live instance per class, reached through Instance(): found in the loaded scenes or
// made on demand on a new object named after the class. A later duplicate destroys its own object.
// A Singleton belongs to its scene; a PersistentSingleton survives scene loads.
template <class T, bool Persistent>
class SingletonBase : public Component {
  public:
    static T* Instance() {
        if (T* t = instance.get()) return t;
        std::lock_guard lock(locker);
        if (T* t = instance.get()) return t;
        if (T* found = World::Current().FindObjectOfType<T>()) {
            instance = found;
            if constexpr (Persistent) found->gameObject()->DontDestroyOnLoad();
            return found;
        }
        GameObject* object = GameObject::Create(std::string(TypeName<T>()));
        T* created = object->AddComponent<T>();
        // Registered here too, in case its creation step waits for a scene build to complete.
        if (!instance) {
            instance = created;
            if constexpr (Persistent) object->DontDestroyOnLoad();
        }
        return instance.get();
    }
    // The live instance, without making one.
    static T* Existing() { return instance.get(); }

  protected:
    void Awake() override {
        std::lock_guard lock(locker);
        if (!instance) {
            instance = static_cast<T*>(this);
            if constexpr (Persistent) gameObject()->DontDestroyOnLoad();
        } else if (instance.get() != this) {
            GameObject::Destroy(gameObject());
        }
    }

  private:
    static inline Ref<T> instance;
    static inline std::recursive_mutex locker;
};

template <class T>
using Singleton = SingletonBase<T, false>;
template <class T>
using PersistentSingleton = SingletonBase<T, true>;
