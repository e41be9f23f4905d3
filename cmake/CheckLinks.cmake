# The three web pages the settings pop-up opens. The game opens nothing but https addresses, so a
# setting that is not one stops the configuration here instead of shipping a dead or unsafe button.
# Also run on its own: cmake -DBRINDLEMOOR_APP_RATE_LINK=... (all three) -P cmake/CheckLinks.cmake
foreach(link APP_RATE_LINK PRIVACY_POLICY_LINK TERMS_OF_SERVICE_LINK)
  set(value "${BRINDLEMOOR_${link}}")
  # A host after https://, then an optional path of printable characters without quotes or spaces.
  if(NOT value MATCHES "^https://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[A-Za-z0-9._~%&+,=:@/?#-]*)?$")
    message(FATAL_ERROR "BRINDLEMOOR_${link} is not an https address (it is \"${value}\"); "
      "the game opens only https:// links")
  endif()
endforeach()
