/*
 * Holds one pool's objects in a queue of idle ones and a list of those handed out, with a map from
 * each object to its place in the list. NextObject moves an object from the front of the queue to
 * the list, and AddObjectToPool moves it back to the end of the queue, so idle objects are reused
 * in turn. Both constructors also fill the queue through AddObjectToPool, which counts an object
 * as new unless it was handed out.
 */
#include "framework/PoolElement.h"

#include <algorithm>
#include <iterator>

#include "framework/ObjectPoolElement.h"

PoolElement::PoolElement(const Prefab& poolTemplate_, Transform* rootTransform_, EnumKey key, int size) {
    // Without a template the pool stays empty: CreateObjectPool then makes nothing and NextObject
    // returns null.
    if (!poolTemplate_) return;
    objectType = key;
    rootTransform = rootTransform_;
    poolTemplate = poolTemplate_;
    // The growth batch is at least 1, so a pool built with size 0 starts empty and still makes one
    // object at the first request.
    _initialCount = std::max(size, 1);
    CreateObjectPool(size);
}

PoolElement::PoolElement(const Prefab& poolTemplate_, Transform* rootTransform_, EnumKey key,
                         const std::vector<GameObject*>& objects, int size) {
    if (!poolTemplate_) return;
    objectType = key;
    rootTransform = rootTransform_;
    poolTemplate = poolTemplate_;
    _initialCount = std::max(size, 1);
    for (GameObject* object : objects) AddObjectToPool(object);
}

void PoolElement::CreateObjectPool(int count) {
    if (count <= 0 || !poolTemplate) return;
    // The latest count also becomes the batch by which NextObject grows the pool.
    _initialCount = count;
    for (int i = 0; i < count; ++i) {
        GameObject* copy = GameObject::Instantiate(poolTemplate);
        copy->GetOrAddComponent<ObjectPoolElement>()->poolType = objectType;
        AddObjectToPool(copy);
    }
}

void PoolElement::AddObjectToPool(GameObject* poolObject) {
    if (!poolObject) return;
    Transform& t = poolObject->transform();
    t.SetParent(nullptr, true);
    poolObject->SetActive(false);
    t.SetParent(rootTransform, false);
    poolObject->GetOrAddComponent<ObjectPoolElement>()->poolType = objectType;
    // The stored reference is compared too, because a new object can get the address of a
    // destroyed one; such a stale entry must not make it look handed out.
    auto inUse = _usingPlaces.find(poolObject);
    if (inUse != _usingPlaces.end() && inUse->second->get() == poolObject) {
        _usingObjectsList.erase(inUse->second);
        _usingPlaces.erase(inUse);
    } else {
        ++_totalObjectsCount;
    }
    _availableObjectsQueue.emplace_back(poolObject);
}

GameObject* PoolElement::NextObject(bool autoActive) {
    // With one idle object and a batch of 10, ten are added, the old one is handed out and ten
    // remain.
    if (_availableObjectsQueue.size() < 2) CreateObjectPool(_initialCount);
    if (_availableObjectsQueue.empty()) return nullptr;
    GameObject* object = _availableObjectsQueue.front().get();
    _availableObjectsQueue.pop_front();
    if (!object) return nullptr;
    _usingObjectsList.emplace_back(object);
    // List iterators stay valid while other entries come and go, which is what lets the map keep
    // them.
    _usingPlaces[object] = std::prev(_usingObjectsList.end());
    if (autoActive) object->SetActive(true);
    object->transform().SetPosition(startPosition);
    return object;
}

void PoolElement::CleanPool() {
    while (!_availableObjectsQueue.empty()) {
        if (GameObject* o = _availableObjectsQueue.front().get()) GameObject::Destroy(o);
        _availableObjectsQueue.pop_front();
    }
    while (!_usingObjectsList.empty()) {
        if (GameObject* o = _usingObjectsList.back().get()) GameObject::Destroy(o);
        _usingObjectsList.pop_back();
    }
    // These iterators point into the list just emptied, so they must go with it. The zero total is
    // what lets PoolManager::CreateObjectPools fill the pool again.
    _usingPlaces.clear();
    _totalObjectsCount = 0;
}
