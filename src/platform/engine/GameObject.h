#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class World;

// Placement of an object: local position, scale and z rotation (degrees) relative to the parent,
// the world values computed through the parents, and the ordered children.
class Transform {
  public:
    Vector3 localPosition;
    Vector3 localScale = Vector3::one();
    float localRotationZ = 0;

    GameObject* gameObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    // Keeps the world placement when worldPositionStays, else the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    // The first direct child with this name, or nullptr: components find their parts by name, so a
    // layout may reorder them.
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotationZ() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Transform* root();

  private:
    friend class GameObject;
    friend class World;
    GameObject* _owner = nullptr;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

// What Instantiate copies: a recipe that adds the components and children of a new object.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    bool active = true;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class GameObject : public Object {
  public:
    // A new object in the current world, under parent when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A new object made from the template; its components wake up only once it is complete.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Deferred to the end of the frame; children go first.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);

    std::string name;
    std::string tag;
    // Collision layer for ray casts.
    std::string layer = "Default";

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroying() const { return _destroyPending; }

    // Kept alive across scene loads (applies to the root of its hierarchy).
    void DontDestroyOnLoad();
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyPending)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->_destroyPending)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform._children)
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    ~GameObject() override;

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform._children)
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _persistent = false;
    bool _destroyPending = false;
    std::size_t _index = 0;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
