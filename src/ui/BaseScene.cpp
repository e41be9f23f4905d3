#include "ui/BaseScene.h"

#include <algorithm>

#include "ads/AdvertisedPlace.h"
#include "ads/HouseAdNetwork.h"
#include "board_view/CameraManager.h"
#include "board_view/ResolutionBasedScaler.h"
#include "framework/EventManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/AlertPopUp.h"
#include "ui/StorePopUp.h"
#include "ui/UIDefinition.h"

void BaseScene::Start() {
    EventManager::AddListener<GameEventType::OpenAdvertisedPlace>(this, &BaseScene::OnOpenAdvertisedPlace);
    // Our advertisements offer only what this screen can open.
    HouseAdNetwork::offered = [self = Ref<BaseScene>(this)](AdvertisedPlace place) {
        return !self || place != AdvertisedPlace::Maps || self->OffersMaps();
    };
    ScalePopUp(_alertPopUp.get());
    ScalePopUp(_storePopUp.get());
    ScalePopUp(_themePopUp.get());
}

void BaseScene::ScalePopUp(GameObject* popUp) {
    if (!popUp) return;
    if (auto* scaler = popUp->GetComponentInChildren<ResolutionBasedScaler>(true)) scaler->Scale();
}

void BaseScene::OpenPopupNow(bool fadeBackground, bool boolraycastTarget, bool darkerFader, GameObject* popUp,
                             const std::function<void(GameObject&)>& onOpened) {
    EventManager::Invoke<GameEventType::OpenPopUp>();
    if (!popUp) return;
    if (fadeBackground) {
        Transform* parent = popUp->transform().parent();
        GameObject* panel = GameObject::Create("FaderPanel", parent ? parent->gameObject() : nullptr);
        panel->AddComponent<RectTransform>()->Stretch();
        auto* image = panel->AddComponent<Image>();
        image->color = {0, 0, 0, 0};
        image->raycastTarget = boolraycastTarget;
        currentPanels.emplace_back(panel);
        StartCoroutine(FadeIn(Ref<Image>(image), faderTime, darkerFader));
    }
    if (auto* p = popUp->GetComponent<PopUp>()) {
        p->Init(this);
        p->Open();
    } else {
        popUp->transform().SetAsLastSibling();
        popUp->SetActive(true);
    }
    onOpened(*popUp);
    currentPopups.emplace_back(popUp);
}

void BaseScene::ClosePopup() {
    EventManager::Invoke<GameEventType::ClosePopUp>(static_cast<int>(currentPopups.size()));
    if (!currentPopups.empty()) currentPopups.pop_back();
    if (!currentPanels.empty()) {
        Ref<GameObject> panel = currentPanels.back();
        currentPanels.pop_back();
        if (GameObject* p = panel.get())
            StartCoroutine(FadeOut(Ref<Image>(p->GetComponent<Image>()), faderTime, [panel] {
                if (GameObject* o = panel.get()) GameObject::Destroy(o);
            }));
    }
}

void BaseScene::CloseTopmostPopup() {
    // Objects destroyed with their scene read as none; skip them rather than close nothing.
    while (!currentPopups.empty() && !currentPopups.back()) currentPopups.pop_back();
    if (currentPopups.empty()) return;
    GameObject* top = currentPopups.back().get();
    if (auto* p = top->GetComponent<PopUp>()) {
        p->Close();
    } else {
        ClosePopup();
        top->SetActive(false);
    }
}

void BaseScene::OpenAlertPopUp(const std::string& title, const std::string& description) {
    OpenPopup<AlertPopUp>(true, true, false, _alertPopUp.get(),
                          [title, description](AlertPopUp& alert) { alert.Init(title, description); });
}

void BaseScene::OpenStorePopUp(FreeItemType freeItemType) {
    if (!_storePopUp) {
        OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                       std::string(UIDefinition::FeatureNotImplementedDescription));
        return;
    }
    OpenPopup<StorePopUp>(true, true, false, _storePopUp.get(),
                          [freeItemType](StorePopUp& store) { store.Init(freeItemType); });
}

void BaseScene::OpenThemePopUp() {
    if (_themePopUp) {
        OpenPopup<PopUp>(true, true, false, _themePopUp.get());
        return;
    }
    OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                   std::string(UIDefinition::FeatureNotImplementedDescription));
}

void BaseScene::OnOpenAdvertisedPlace(int place) {
    switch (static_cast<AdvertisedPlace>(place)) {
        case AdvertisedPlace::Maps:
            OpenAdvertisedMaps();
            break;
        case AdvertisedPlace::Skins:
            if (!IsOpen(_themePopUp.get())) OpenThemePopUp();
            break;
        case AdvertisedPlace::Store:
            if (!IsOpen(_storePopUp.get())) OpenStorePopUp(FreeItemType::None);
            break;
    }
}

bool BaseScene::IsOpen(const GameObject* popUp) const {
    return popUp && std::any_of(currentPopups.begin(), currentPopups.end(),
                                [popUp](const Ref<GameObject>& open) { return open.get() == popUp; });
}

Routine BaseScene::FadeIn(Ref<Image> image, float time, bool darkerFader) {
    if (!image) co_return;
    const float a0 = image->color.a;
    float t = 0;
    image->color.a = a0;
    while (true) {
        co_await NextFrame();
        if (!image) co_return;
        t += Time::unscaledDeltaTime / time;
        if (t < 1 - kTimeEpsilon) {
            image->color.a = a0 + (0.5f - a0) * t;
        } else {
            image->color.a =
                static_cast<float>(darkerFader ? darkerFaderPanelAlpha : normalFaderPanelAlpha) / 256.0f;
            co_return;
        }
    }
}

Routine BaseScene::FadeOut(Ref<Image> image, float time, std::function<void()> onComplete) {
    const float a0 = image ? image->color.a : 0;
    float t = 0;
    while (true) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime / time;
        if (t < 1 - kTimeEpsilon) {
            if (image) image->color.a = a0 * (1 - t);
        } else {
            if (onComplete) onComplete();
            co_return;
        }
    }
}
