#include "ui/BaseScene.h"

#include "framework/EventManager.h"

void BaseScene::OpenPopup(GameObject* popUp) {
    EventManager::Invoke<GameEventType::OpenPopUp>();
    if (popUp) {
        popUp->transform().SetAsLastSibling();
        popUp->SetActive(true);
    }
    currentPopups.emplace_back(popUp);
}

void BaseScene::ClosePopup() {
    EventManager::Invoke<GameEventType::ClosePopUp>(static_cast<int>(currentPopups.size()));
    if (!currentPopups.empty()) {
        if (GameObject* top = currentPopups.back().get()) top->SetActive(false);
        currentPopups.pop_back();
    }
}
