#pragma once
// Null-safe helpers through which the framework's components touch UI elements. A screen may
// leave an optional element unwired, so every helper accepts an empty reference and does
// nothing with it; keeping the calls here also keeps the components readable.
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_reactions.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/text_label.h"

namespace Brimvale::ui {

// The layouts show and hide their panels every frame; a panel already so is not asked again.
inline void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (auto* o = obj.get(); o && o->liveFlag() != on) o->SetLive(on);
}

// A label that already reads `text` is left as it is (the HUD's counters set theirs every frame).
inline void SetText(engine::TextLabel* label, std::string_view text) {
  if (label && label->text() != text) label->SetText(std::string(text));
}

// A whole number, written without building a string when the label already shows it.
inline void SetNumber(engine::TextLabel* label, int n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  SetText(label, std::string_view(digits, static_cast<size_t>(end - digits)));
}

inline std::string TextOf(const engine::TextLabel* label) {
  return label ? label->text() : "";
}

// Shows the picture registered under `path` (the image logs an unknown path).
inline void SetPicture(engine::Image* image, std::string_view path) {
  if (image) image->SetPicture(path);
}

inline void SetTint(engine::Image* image, engine::Color c) {
  if (image) image->SetColor(c);
}

inline void SetFill(engine::Image* image, float amount) {
  if (image) image->SetFillPortion(amount);
}

// Pointer-up reaction on the element's event trigger (added when the element has none).
inline void AddPointerUp(engine::SceneObject* obj, std::function<void()> fn) {
  if (!obj) return;
  auto* trigger = obj->Find<engine::PointerReactions>();
  if (!trigger) trigger = obj->Attach<engine::PointerReactions>();
  trigger->AddPointerUp(std::move(fn));
}

}  // namespace Brimvale::ui
