#pragma once
#include <string>
#include <vector>

// The application's and the ad units' identifiers with the ad network (settings of the build).
struct UnitAdIDs {
    static const std::string App_ID;
    static const std::string Banner_AD_ID;
    static const std::string Interstitial_AD_ID;
    static const std::string Video_Rewarded_ID;
    static const std::string Native_AD_ID;

    // The entries every request carries, in order: the simulator marker, then the ten test devices.
    static const std::vector<std::string>& TestDevices();
};
