/*
 * Tallies each moment separately; with a pace of 3, calls answer false, false, true, repeating.
 */
#include "core/rules/InterstitialPacing.h"

bool InterstitialPacing::Count(InterstitialMoment moment) {
    int& count = counts[moment];
    ++count;
    const int every = InterstitialPaces[static_cast<std::size_t>(moment)].every;
    if (count < every) return false;
    count = 0;
    return true;
}
