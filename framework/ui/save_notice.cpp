/*
 * Puts a save warning on the canvas: the reason is mapped to a line, then either the existing
 * label is rewritten or a new pill with a label is built.
 */
#include "framework/ui/save_notice.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "framework/ui/layout_text.h"
#include "framework/ui/ui_kit.h"

namespace kit {
namespace {

using Notice = engine::PreferenceStore::Notice;

Line LineFor(Notice why) {
  switch (why) {
    case Notice::ReadOnly: return Line::SaveReadOnly;
    case Notice::Link: return Line::SaveLink;
    case Notice::Unreadable: return Line::SaveUnreadable;
    case Notice::NotKept: return Line::SaveNotKept;
    case Notice::NoLock: return Line::SaveNoLock;
    case Notice::Unusable:
    case Notice::None: break;
  }
  // Unusable and any unlisted value end here; None has already been turned away by ShowSaveNotice.
  return Line::SaveUnusable;
}

}  // namespace

bool ShowSaveNotice(engine::Scene& scene, Notice why) {
  if (why == Notice::None) return false;
  engine::SceneObject* canvas = scene.Find("Canvas");
  if (!canvas) return false;
  // A later reason replaces the line an earlier one left on this screen.
  if (engine::SceneObject* old = scene.Find("TxtSaveNotice")) {
    if (auto* label = old->Find<engine::TextLabel>()) label->SetText(Say(LineFor(why)));
    return true;
  }
  // At turns (540, 1560) into (0, 600), which is 600 pixels above the canvas centre.
  engine::SceneObject* pill =
      Panel(scene, "PnlSaveNotice", canvas, At(540, 1560), {1000, 90}, kPill);
  Label(scene, "TxtSaveNotice", pill, {0, 0}, {960, 80}, Say(LineFor(why)), 36, kWhite);
  return true;
}

}  // namespace kit
