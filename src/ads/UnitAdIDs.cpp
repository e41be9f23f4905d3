/*
 * Fills the ad identifiers from build settings and splits the test device list once, on first use.
 */
#include "ads/UnitAdIDs.h"

#include <sstream>

#include "ads/AdNetwork.h"

const std::string UnitAdIDs::App_ID = BRINDLEMOOR_AD_APP_ID;
const std::string UnitAdIDs::Banner_AD_ID = BRINDLEMOOR_AD_BANNER_ID;
const std::string UnitAdIDs::Interstitial_AD_ID = BRINDLEMOOR_AD_INTERSTITIAL_ID;
const std::string UnitAdIDs::Video_Rewarded_ID = BRINDLEMOOR_AD_REWARDED_ID;
const std::string UnitAdIDs::Native_AD_ID = BRINDLEMOOR_AD_NATIVE_ID;

const std::vector<std::string>& UnitAdIDs::TestDevices() {
    static const std::vector<std::string> devices = [] {
        std::vector<std::string> list{AdRequestBuilder::TestDeviceSimulator};
        std::istringstream in(BRINDLEMOOR_AD_TEST_DEVICES);
        // Empty entries are skipped, so "a,,b" adds a and b after the simulator marker, and an
        // empty setting adds nothing.
        for (std::string id; std::getline(in, id, ',');)
            if (!id.empty()) list.push_back(id);
        return list;
    }();
    return devices;
}
