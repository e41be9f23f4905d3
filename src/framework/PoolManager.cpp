/*
 * Routes requests for pooled objects to the PoolElement registered under their type. The first
 * InitPool for a type wins, and later ones for that type change nothing. The static get and return
 * calls reach the manager through Instance(), which makes one if there is none. An object returned
 * without a type is sent to the pool named by its ObjectPoolElement.
 */
#include "framework/PoolManager.h"

#include <cstdio>

#include "platform/device/Device.h"

void PoolManager::InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, int size) {
    if (_poolDictionary.count(objectPoolType)) return;
    // This overload makes its own root, a child of the manager named after the template, for the
    // idle objects to wait under.
    GameObject* root = GameObject::Create(objectOrigin.name, gameObject());
    _poolDictionary[objectPoolType] =
        std::make_unique<PoolElement>(objectOrigin, &root->transform(), objectPoolType, size);
}

void PoolManager::InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, Transform* objPool,
                           const std::vector<GameObject*>& objects, int size) {
    if (_poolDictionary.count(objectPoolType)) return;
    // The given objects become the idle stock, and size sets only the growth batch: 3 objects with
    // size 10 start as 3 idle and later grow by 10.
    _poolDictionary[objectPoolType] =
        std::make_unique<PoolElement>(objectOrigin, objPool, objectPoolType, objects, size);
}

void PoolManager::InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, Transform* root, int size) {
    if (_poolDictionary.count(objectPoolType)) return;
    _poolDictionary[objectPoolType] = std::make_unique<PoolElement>(objectOrigin, root, objectPoolType, size);
}

PoolElement* PoolManager::Pool(EnumKey key) const {
    auto it = _poolDictionary.find(key);
    return it == _poolDictionary.end() ? nullptr : it->second.get();
}

GameObject* PoolManager::GetObjectFromPool(const Prefab& poolObj, EnumKey objectPoolType, bool autoActive,
                                           int initCount) {
    PoolManager* manager = Instance();
    // The pool is built on the first request for its type, so poolObj and initCount matter only
    // then.
    if (!manager->Pool(objectPoolType)) manager->InitPool(poolObj, objectPoolType, initCount);
    PoolElement* pool = manager->Pool(objectPoolType);
    return pool ? pool->NextObject(autoActive) : nullptr;
}

// With no template to build from, an unregistered type gives null, and the count is ignored.
GameObject* PoolManager::GetObjectFromPool(EnumKey objectPoolType, bool autoActive, int) {
    PoolElement* pool = Instance()->Pool(objectPoolType);
    return pool ? pool->NextObject(autoActive) : nullptr;
}

void PoolManager::ReturnObjectToPool(GameObject* go, std::optional<EnumKey> type) {
    if (!go) return;
    // A type passed in takes precedence over the marker; an object with neither is left as it is.
    if (!type) {
        auto* marker = go->GetComponent<ObjectPoolElement>();
        if (!marker || !marker->poolType) return;
        type = marker->poolType;
    }
    if (PoolElement* pool = Instance()->Pool(*type)) pool->AddObjectToPool(go);
}

void PoolManager::ReturnObjectToPool(ObjectPoolElement* marker) {
    if (!marker || !marker->poolType) return;
    if (PoolElement* pool = Instance()->Pool(*marker->poolType)) pool->AddObjectToPool(marker->gameObject());
}

void PoolManager::CreateObjectPools(EnumKey poolType, int initialCount) {
    PoolElement* pool = Pool(poolType);
    // Fills only a pool whose total is zero, such as one emptied by CleanPool; a stocked pool is
    // left alone.
    if (pool && pool->TotalObjectsCount() <= 0) pool->CreateObjectPool(initialCount);
}

void PoolManager::OnCleanAllPool() {
    // The emptied pools stay registered with their templates, so a later request grows them again.
    for (auto& [key, pool] : _poolDictionary) pool->CleanPool();
    Device::CollectGarbage();
}

void PoolManager::OnCleanPool(EnumKey keyPool) {
    if (PoolElement* pool = Pool(keyPool)) pool->CleanPool();
}
