#pragma once
#include <cstddef>
#include <utility>

#include "core/rules/Booster.h"
#include "framework/EventManager.h"
#include "framework/GameEventType.h"

// The events of a booster's row, as the bus declares them. A row naming an event that is not
// declared fails to compile here.
namespace BoosterEvents {

template <Booster B>
inline constexpr GameEventType UseOf = EnumFromName<GameEventType>(BoosterRules::Row(B).useEvent).value();
template <Booster B>
inline constexpr GameEventType SuccessOf =
    EnumFromName<GameEventType>(BoosterRules::Row(B).successEvent).value();

}  // namespace BoosterEvents

// Calls f.template operator()<B>() for every booster B, in button order, so each booster's
// listeners and raises keep their declared types.
template <class F>
void ForEachBooster(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<static_cast<Booster>(I)>(), ...);
    }
    (std::make_index_sequence<BoosterCount>());
}

namespace BoosterEvents {

// Raises the booster's use event: the gameplay then tries it.
inline void RaiseUse(Booster booster) {
    ForEachBooster([booster]<Booster B> {
        if (B == booster) EventManager::Invoke<UseOf<B>>();
    });
}

}  // namespace BoosterEvents
