#pragma once
#include <string>

// The web pages the settings pop-up opens (settings of the build).
struct LinkStrings {
    static const std::string AppRateLink;
    static const std::string PrivacyPolicyLink;
    static const std::string TermsOfServiceLink;

    // Opens an https page in the device's browser; anything else is never opened. False when it was
    // not opened.
    static bool Open(const std::string& url);
};
