#pragma once
#include <string>

#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"

// Binds the game's button at path (below the component's object) to one of the owner's operations.
// The action reads the owner through a weak handle, so a press that lands as the scene goes is
// harmless.
template <class T>
void BindButton(LayoutRefs& refs, const std::string& path, T* owner, void (T::*operation)()) {
    auto* button = refs.Get<NormalButton>(path);
    if (!button) return;
    Ref<T> self(owner);
    button->onClick().AddListener([self, operation] {
        if (T* t = self.get()) (t->*operation)();
    });
}
