#include "ui/ChangeBackgroundSkin.h"

#include "framework/EventManager.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/SkinDefinition.h"

void ChangeBackgroundSkin::Awake() {
    if (!_backgroundImage) _backgroundImage = GetComponent<Image>();
    if (!_backgroundRenderer) _backgroundRenderer = GetComponent<SpriteRenderer>();
    if (_backgroundSprites.empty())
        for (int32_t i = 0; i < SkinDefinition::SkinCount; ++i) {
            std::string error;
            // A skin whose picture is missing keeps whatever the object showed.
            _backgroundSprites.push_back(Sprite::Load(SkinDefinition::SkinSpritePath(i), 100, &error));
        }
    EventManager::AddListener<GameEventType::ChangeBackgroundSkin>(
        this, &ChangeBackgroundSkin::OnChangeBackgroundSkin);
}

void ChangeBackgroundSkin::Start() {
    OnChangeBackgroundSkin(PlayerPrefsManager::Instance()->SavedData().SkinIndex());
}

void ChangeBackgroundSkin::OnChangeBackgroundSkin(int skinIndex) {
    if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= _backgroundSprites.size()) skinIndex = 0;
    if (_backgroundSprites.empty()) return;
    const SpritePtr& sprite = _backgroundSprites[static_cast<std::size_t>(skinIndex)];
    if (!sprite) return;
    _shown = skinIndex;
    if (Image* image = _backgroundImage.get()) image->sprite = sprite;
    if (SpriteRenderer* renderer = _backgroundRenderer.get()) renderer->sprite = sprite;
}
