#pragma once
#include <deque>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/EnumKey.h"
#include "platform/engine/GameObject.h"

// One pool: idle objects waiting under the root, first in first out, and the objects handed out.
class PoolElement {
  public:
    static constexpr Vector3 startPosition{0, 0, 0};

    std::optional<EnumKey> objectType;
    Transform* rootTransform = nullptr;
    Prefab poolTemplate;

    PoolElement(const Prefab& poolTemplate, Transform* rootTransform, EnumKey key, int size = 10);
    PoolElement(const Prefab& poolTemplate, Transform* rootTransform, EnumKey key,
                const std::vector<GameObject*>& objects, int size = 10);

    int TotalObjectsCount() const { return _totalObjectsCount; }
    int InitialCount() const { return _initialCount; }
    int AvailableCount() const { return static_cast<int>(_availableObjectsQueue.size()); }
    int UsingCount() const { return static_cast<int>(_usingObjectsList.size()); }

    void CreateObjectPool(int count = 10);
    void AddObjectToPool(GameObject* poolObject);
    // The oldest idle object, placed at the origin; the pool grows by its batch size first when fewer
    // than two are idle. None if that object has been destroyed meanwhile.
    GameObject* NextObject(bool autoActive);
    void ReturnObjectToPool(GameObject* object) { AddObjectToPool(object); }
    void CleanPool();

  private:
    std::deque<Ref<GameObject>> _availableObjectsQueue;
    std::list<Ref<GameObject>> _usingObjectsList;
    // Where each handed-out object stands in the list, so that giving one back takes the same time
    // however many are out. An entry of an object destroyed meanwhile reads as none.
    std::unordered_map<const GameObject*, std::list<Ref<GameObject>>::iterator> _usingPlaces;
    int _totalObjectsCount = 0;
    int _initialCount = 10;
};
