#pragma once
#include <cstddef>
#include <vector>

// Every live component of one kind, in creation order. Leaving takes the same time however many
// there are: the slot is emptied, and the list is closed up the next time it is read.
template <class T>
class ComponentRegistry {
  public:
    // Its place, for Leave.
    std::size_t Join(T* item) {
        _items.push_back(item);
        return _items.size() - 1;
    }
    void Leave(std::size_t place, T* item) {
        if (place < _items.size() && _items[place] == item) {
            _items[place] = nullptr;
            ++_holes;
        }
    }
    // Calls renumber(item, place) for every item that moved.
    template <class Renumber>
    const std::vector<T*>& All(Renumber&& renumber) {
        if (_holes == 0) return _items;
        std::size_t to = 0;
        for (T* item : _items)
            if (item) {
                renumber(item, to);
                _items[to++] = item;
            }
        _items.resize(to);
        _holes = 0;
        return _items;
    }

  private:
    std::vector<T*> _items;
    std::size_t _holes = 0;
};
