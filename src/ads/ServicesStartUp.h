#pragma once
#include <memory>
#include <string>

#include "ads/AppServices.h"
#include "platform/engine/Component.h"

// Starts the analytics, crash-report and push-messaging service: a dependency check, then the
// subscriptions to push messages and tokens. The game has no use for either yet.
class ServicesStartUp : public Component {
  public:
    std::unique_ptr<AppServices> services;
    AppServices::DependencyStatus dependencyStatus = AppServices::DependencyStatus::Unavailable;

    void OnMessageReceived(const PushMessage&) {}
    void OnTokenReceived(const std::string&) {}

  protected:
    void Start() override;
};
