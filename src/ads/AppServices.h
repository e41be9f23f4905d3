#pragma once
#include <functional>
#include <string>

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
};

// The analytics, crash-report and push-messaging service the game starts with.
class AppServices {
  public:
    enum class DependencyStatus { Available, Unavailable };

    virtual ~AppServices() = default;
    // Checks what the service needs on the device, fixing what it can, and reports the outcome.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SubscribeMessages(std::function<void(const PushMessage&)> onMessageReceived,
                                   std::function<void(const std::string&)> onTokenReceived) = 0;
};

// A desktop has no remote service: nothing to fix, and no message or token ever arrives.
class DesktopAppServices : public AppServices {
  public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        ++_checks;
        if (done) done(DependencyStatus::Available);
    }
    void SubscribeMessages(std::function<void(const PushMessage&)> onMessageReceived,
                           std::function<void(const std::string&)> onTokenReceived) override {
        _onMessageReceived = std::move(onMessageReceived);
        _onTokenReceived = std::move(onTokenReceived);
    }

    int dependencyChecks() const { return _checks; }
    bool subscribed() const { return _onMessageReceived && _onTokenReceived; }

  private:
    int _checks = 0;
    std::function<void(const PushMessage&)> _onMessageReceived;
    std::function<void(const std::string&)> _onTokenReceived;
};
