#pragma once
#include <cstdint>

// Where one of our own advertisements takes the player who taps it (carried by the
// OpenAdvertisedPlace event as its number).
enum class AdvertisedPlace : int32_t { Maps = 0, Skins = 1, Store = 2 };
