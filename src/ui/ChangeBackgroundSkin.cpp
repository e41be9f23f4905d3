#include "ui/ChangeBackgroundSkin.h"

#include "framework/EventManager.h"
#include "platform/engine/World.h"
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
    // The record is the one truth: a skin chosen anywhere (a themes page opened over a level by one
    // of our advertisements, in another scene's pop-up) shows at once, not at the next level.
    OnChangeBackgroundSkin(PlayerPrefsManager::Instance()->SavedData().SkinIndex());
    Ref<ChangeBackgroundSkin> self(this);
    World::Current().watchers().Observe<int>(
        this, [] { return PlayerPrefsManager::Instance()->SavedData().SkinIndex(); },
        [self](const int& index) {
            if (self) self->OnChangeBackgroundSkin(index);
        });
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
