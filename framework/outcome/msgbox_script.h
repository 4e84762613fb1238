#pragma once
// A reusable message box: a message and up to two buttons. Its owner instantiates the box's
// template, fills it through one of the initialisers, attaches its own pointer-up reactions to
// the buttons' event triggers and destroys the box when done; the box itself reacts to nothing.
//
// The template must wire: ImgBtnOk and ImgBtnCancel (button objects, each with a UIBox
// and an PointerReactions), TxtMsg, TxtBtnOk, TxtBtnCancel (labels).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class MsgboxScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> ImgBtnOk;
  engine::Ref<engine::SceneObject> ImgBtnCancel;
  engine::TextLabel* TxtMsg = nullptr;
  engine::TextLabel* TxtBtnOk = nullptr;
  engine::TextLabel* TxtBtnCancel = nullptr;

  // Two buttons, shown as the template has them.
  void Init(const std::string& msg, const std::string& ok, const std::string& cancel);
  // No buttons; the captions stay as they were.
  void MsgOnlyInit(const std::string& msg);
  // One button: cancel hidden, OK moved to the horizontal middle of its anchor.
  void MsgOkInit(const std::string& msg, const std::string& ok);
};

}  // namespace Brimvale
