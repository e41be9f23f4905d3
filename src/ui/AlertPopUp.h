#pragma once
#include <string>

#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class Text;

// A message with a title, and a control that closes it.
class AlertPopUp : public PopUp, public ILayoutWired {
  public:
    Ref<Text> _titleText;
    Ref<Text> _descriptionText;

    using PopUp::Init;
    void Init(const std::string& title, const std::string& description);
    void Wire(LayoutRefs& refs) override;
};
