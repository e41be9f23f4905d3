#include "ui/LinkStrings.h"

#include <cstdio>

#include "platform/device/Device.h"

const std::string LinkStrings::AppRateLink = BRINDLEMOOR_APP_RATE_LINK;
const std::string LinkStrings::PrivacyPolicyLink = BRINDLEMOOR_PRIVACY_POLICY_LINK;
const std::string LinkStrings::TermsOfServiceLink = BRINDLEMOOR_TERMS_OF_SERVICE_LINK;

bool LinkStrings::Open(const std::string& url) {
    // The build refuses other settings already; this holds for any address that reaches here.
    if (!Device::IsSecureWebLink(url)) {
        std::fprintf(stderr, "brindlemoor: not an https address, not opened: %s\n", url.c_str());
        return false;
    }
    std::string error;
    if (Device::OpenURL(url, &error)) return true;
    std::fprintf(stderr, "brindlemoor: %s\n", error.c_str());
    return false;
}
