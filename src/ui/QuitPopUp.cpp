#include "ui/QuitPopUp.h"

#include "platform/device/Device.h"
#include "ui/NormalButton.h"

void QuitPopUp::Wire(LayoutRefs& refs) {
    Ref<QuitPopUp> self(this);
    if (auto* close = refs.Get<NormalButton>("Panel/Close"))
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    // The record is written as it changes, and once more as the program ends.
    if (auto* quit = refs.Get<NormalButton>("Panel/Quit"))
        quit->onClick().AddListener([] { Device::Quit(); });
}
