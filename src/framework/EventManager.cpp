/*
 * Keeps the listener tables that the header's templates work on, one per argument count. Adding
 * asks GetDelegate before it stores; removing asks CheckListenerToRemoving first and calls
 * OnListenerRemoved afterwards, which erases a key once its last listener has gone.
 */
#include "framework/EventManager.h"

EventManager::Table& EventManager::TableFor(std::size_t argumentCount) {
    switch (argumentCount) {
        case 0:
            return _eventsDictionary0;
        case 1:
            return _eventsDictionary1;
        case 2:
            return _eventsDictionary2;
        default:
            // Larger counts land here too, but AddListenerToDict refuses them with its
            // static_assert.
            return _eventsDictionary3;
    }
}

bool EventManager::GetDelegate(EnumKey ev, Table& table, std::type_index handlerType) {
    auto [it, added] = table.try_emplace(ev);
    // An entry without listeners accepts any callable type; AddListenerToDict then replaces a
    // stored object of another type.
    if (added || !it->second || it->second->Size() == 0) return true;
    return it->second->type == handlerType;
}

bool EventManager::CheckListenerToRemoving(EnumKey ev, Table& table, std::type_index handlerType) {
    auto it = table.find(ev);
    if (it == table.end() || !it->second || it->second->Size() == 0) return false;
    return it->second->type == handlerType;
}

void EventManager::OnListenerRemoved(EnumKey ev, Table& table) {
    auto it = table.find(ev);
    if (it != table.end() && (!it->second || it->second->Size() == 0)) table.erase(it);
}

std::size_t EventManager::ListenerCount(EnumKey ev) const {
    std::size_t count = 0;
    for (const Table* table :
         {&_eventsDictionary0, &_eventsDictionary1, &_eventsDictionary2, &_eventsDictionary3}) {
        auto it = table->find(ev);
        if (it != table->end() && it->second) count += it->second->Size();
    }
    return count;
}

void EventManager::OnDestroy() {
    _eventsDictionary0.clear();
    _eventsDictionary1.clear();
    _eventsDictionary2.clear();
    _eventsDictionary3.clear();
}
