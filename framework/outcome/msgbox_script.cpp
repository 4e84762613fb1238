/*
 * Fills the box's labels and hides the buttons a variant does not use. Hidden buttons are not
 * shown again here, so a box that went through MsgOnlyInit or MsgOkInit keeps them hidden if Init
 * follows.
 */
#include "framework/outcome/msgbox_script.h"

#include "framework/hud/ui_access.h"

namespace Brimvale {

void MsgboxScript::Init(const std::string& msg, const std::string& ok, const std::string& cancel) {
  ui::SetText(TxtMsg, msg);
  ui::SetText(TxtBtnOk, ok);
  ui::SetText(TxtBtnCancel, cancel);
}

void MsgboxScript::MsgOnlyInit(const std::string& msg) {
  ui::SetText(TxtMsg, msg);
  ui::Show(ImgBtnOk, false);
  ui::Show(ImgBtnCancel, false);
}

void MsgboxScript::MsgOkInit(const std::string& msg, const std::string& ok) {
  ui::Show(ImgBtnCancel, false);
  if (auto* okObj = ImgBtnOk.get()) {
    if (auto* rect = okObj->Find<engine::UIBox>()) {
      engine::Vec2 p = rect->anchorOffset();
      // Only x is reset; the height set in the template stays.
      rect->SetAnchorOffset(engine::Vec2(0.0f, p.y));
    }
  }
  ui::SetText(TxtMsg, msg);
  ui::SetText(TxtBtnOk, ok);
}

}  // namespace Brimvale
