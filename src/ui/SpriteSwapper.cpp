/*
 * Switches an image between two pictures and adjusts its width to match. Wire loads the pictures
 * and sizes; SetEnabled then picks a look outright, while SwapSprite picks the opposite of the one
 * showing. The image's current sprite is the only record of the state.
 */
#include "ui/SpriteSwapper.h"

#include "framework/UIExtension.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void SpriteSwapper::Wire(LayoutRefs& refs) {
    auto load = [&](std::string_view key) -> SpritePtr {
        const JsonValue* path = refs.Setting(key);
        if (!path || path->kind != JsonValue::Kind::String) {
            refs.Fail("", "needs the setting \"" + std::string(key) + "\", a picture");
            return nullptr;
        }
        std::string error;
        SpritePtr sprite = Sprite::Load(path->text, 100, &error);
        if (!sprite) refs.Fail("", "picture " + path->text + " cannot be read: " + error);
        return sprite;
    };
    enabledSprite = load("enabledSprite");
    disabledSprite = load("disabledSprite");
    enalbleSize = refs.Number("enabledSize", 0);
    disabledSize = refs.Number("disabledSize", 0);
}

void SpriteSwapper::Awake() {
    FindParts();
}

// Also called by SwapSprite and SetEnabled, so they work before Awake has run. Parts already set
// are kept.
void SpriteSwapper::FindParts() {
    if (!image) image = GetComponent<Image>();
    if (!rectTransform) rectTransform = GetComponent<RectTransform>();
}

bool SpriteSwapper::ShowsEnabled() const {
    const Image* i = image.get();
    return i && i->sprite && i->sprite == enabledSprite;
}

void SpriteSwapper::SwapSprite() {
    FindParts();
    Image* i = image.get();
    if (!i) return;
    // An image showing neither picture counts as not enabled, so the first swap gives it the
    // enabled one.
    i->sprite = ShowsEnabled() ? disabledSprite : enabledSprite;
    ApplyWidth();
}

void SpriteSwapper::SetEnabled(bool spriteEnabled) {
    FindParts();
    Image* i = image.get();
    if (!i) return;
    i->sprite = spriteEnabled ? enabledSprite : disabledSprite;
    ApplyWidth();
}

void SpriteSwapper::ApplyWidth() {
    RectTransform* rt = rectTransform.get();
    const Image* i = image.get();
    if (!rt || !i) return;
    // A picture other than the disabled one takes the enabled width.
    const bool disabled = i->sprite && i->sprite == disabledSprite;
    const float width = disabled ? disabledSize : enalbleSize;
    // A look without a width of its own keeps the rectangle as the layout drew it.
    if (width > 0) Extension::SetWidth(*rt, width);
}
