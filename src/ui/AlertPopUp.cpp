/*
 * Wire finds the two text fields and hooks up the close button, and Init then fills the texts; a
 * field that was not found is skipped.
 */
#include "ui/AlertPopUp.h"

#include "platform/ui/Text.h"
#include "ui/NormalButton.h"

void AlertPopUp::Init(const std::string& title, const std::string& description) {
    if (Text* t = _titleText.get()) t->text = title;
    if (Text* t = _descriptionText.get()) t->text = description;
}

void AlertPopUp::Wire(LayoutRefs& refs) {
    _titleText = refs.Get<Text>("Panel/Title");
    _descriptionText = refs.Get<Text>("Panel/Description");
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        // A Ref, because the handler may run after the pop-up is gone.
        Ref<AlertPopUp> self(this);
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}
