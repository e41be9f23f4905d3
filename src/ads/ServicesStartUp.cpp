/*
 * Hands the service its callbacks, each holding a Ref to the component, so one that arrives after
 * the component is gone does nothing.
 */
#include "ads/ServicesStartUp.h"

#include "platform/engine/Object.h"

void ServicesStartUp::Start() {
    if (!services) return;
    Ref<ServicesStartUp> self(this);
    services->CheckAndFixDependencies([self](AppServices::DependencyStatus status) {
        if (self) self->dependencyStatus = status;
    });
    services->SubscribeMessages(
        [self](const PushMessage& message) {
            if (self) self->OnMessageReceived(message);
        },
        [self](const std::string& token) {
            if (self) self->OnTokenReceived(token);
        });
}
