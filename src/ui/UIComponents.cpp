#include "ui/UIComponents.h"

#include "ui/AlertPopUp.h"
#include "ui/LayoutBuilder.h"
#include "ui/LoadingScene.h"
#include "ui/PopUp.h"
#include "ui/SetFps.h"

namespace UIComponents {

template <class T>
void Add(const char* name) {
    LayoutBuilder::RegisterComponent(name, [](GameObject& o) -> Component* { return o.AddComponent<T>(); });
}

void Register() {
    Add<PopUp>("PopUp");
    Add<AlertPopUp>("AlertPopUp");
    Add<LoadingScene>("LoadingScene");
    Add<SetFps>("SetFps");
}

}  // namespace UIComponents
