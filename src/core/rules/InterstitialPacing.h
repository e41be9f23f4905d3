#pragma once
#include <array>

#include "core/rules/EnumArray.h"
#include "platform/engine/Enum.h"

// The moments of play that may bring an interstitial advertisement, each counted on its own.
BM_ENUM(InterstitialMoment,
        // The pause pop-up closed with its close button (not Continue).
        PauseClosed,
        // A level restarted from the game-over pop-up.
        GameOverRestarted,
        // The next level chosen on the victory pop-up.
        NextLevelChosen,
        // Play pressed on the home screen.
        PlayPressed);

struct InterstitialPace {
    InterstitialMoment moment;
    // Every this many of the moment, one asks for an interstitial (the advertisement controller
    // still applies its own rules).
    int every;
};

inline constexpr std::array<InterstitialPace, EnumTraits<InterstitialMoment>::count> InterstitialPaces{{
    {InterstitialMoment::PauseClosed, 2},
    {InterstitialMoment::GameOverRestarted, 2},
    {InterstitialMoment::NextLevelChosen, 2},
    {InterstitialMoment::PlayPressed, 3},
}};

// How many of each moment have passed since it last asked for an interstitial. Not saved: a new
// run of the game starts every count at 0.
struct InterstitialPacing {
    EnumArray<InterstitialMoment, int> counts{};

    // Counts one more of the moment; true when this one asks for an interstitial, and its count
    // starts again.
    bool Count(InterstitialMoment moment);

    friend bool operator==(const InterstitialPacing&, const InterstitialPacing&) = default;
};
