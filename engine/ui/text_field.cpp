/*
 * Edits the text of a one-line field and records, in the scene's own state, which field has the
 * keyboard. Focusing a field first unfocuses the other one, whose end-edit listeners run before
 * the new field is recorded. Typing and deleting go through Changed, which updates the labels and
 * then notifies, while SetText updates the labels only. Listeners run from a copy of their list,
 * so one may add another during the call.
 */
#include "engine/ui/text_field.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {

// The field that has the keyboard in one scene.
struct SceneFocus {
  Ref<TextField> field;
};
Ref<TextField>& FocusOf(const Scene& scene) { return scene.state<SceneFocus>().field; }

bool Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!Continuation(c)) ++n;
  return n;
}

// The first `limit` code points of `s`.
std::string Cut(std::string s, int limit) {
  // Stops at the lead byte of the first code point over the limit, so no sequence is split: with
  // limit 2, "aéb" (1 + 2 + 1 bytes) is cut to 3 bytes.
  if (limit <= 0) return s;
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (!Continuation(static_cast<unsigned char>(s[i])) && n++ == size_t(limit)) {
      s.resize(i);
      break;
    }
  return s;
}

void TextInput(bool on) {
  // Focus still changes hands when SDL video is not running; only the SDL calls are skipped.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace

void TextField::SetText(std::string t) {
  text_ = Cut(std::move(t), maxChars);
  Show();
}

bool TextField::isFocused() const {
  return scene() && FocusOf(*scene()).get() == this;
}
TextField* TextField::Focused(const Scene& scene) {
  TextField* f = FocusOf(scene).get();
  return f && !f->destroyed() ? f : nullptr;
}
TextField* TextField::Focused() {
  const Scene* scene = Engine::CurrentScene();
  return scene ? Focused(*scene) : nullptr;
}

void TextField::Focus() {
  if (isFocused() || !scene()) return;
  Ref<TextField>& focus = FocusOf(*scene());
  if (TextField* other = focus.get(); other && !other->destroyed()) other->Unfocus();
  focus = ref<TextField>();
  TextInput(true);
  Show();
}

void TextField::Unfocus() {
  if (!isFocused()) return;
  // Focus is given up before the listeners run, so they see isFocused() false and a nested Unfocus
  // returns at once.
  FocusOf(*scene()).reset();
  TextInput(false);
  Show();
  const auto snapshot = endEdit_;
  for (auto& fn : snapshot)
    if (fn) fn(text_);
}

void TextField::InsertText(std::string_view utf8) {
  std::string clean;
  // Drops control bytes such as tab and newline; bytes from 0x80 up pass, so multi-byte characters
  // stay whole.
  for (char ch : utf8)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) clean += ch;
  if (clean.empty()) return;
  // A full field stops here, so listeners hear of no change when nothing could be added.
  if (maxChars > 0 && CodePoints(text_) >= size_t(maxChars)) return;
  text_ = Cut(text_ + clean, maxChars);
  Changed();
}

void TextField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a whole code point goes: "aé" shrinks
  // from 3 bytes to 1.
  size_t i = text_.size() - 1;
  while (i > 0 && Continuation(static_cast<unsigned char>(text_[i]))) --i;
  text_.resize(i);
  Changed();
}

void TextField::Changed() {
  Show();
  const auto snapshot = changed_;
  for (auto& fn : snapshot)
    if (fn) fn(text_);
}

void TextField::Show() {
  if (TextLabel* t = shownText.get()) t->SetText(text_);
  if (TextLabel* p = placeholder.get())
    if (p->object()) p->object()->SetLive(text_.empty() && !isFocused());
}

void TextField::OnRelease(Vec2, bool inside) {
  if (inside) Focus();
}

void TextField::OnDeactivated() {
  Unfocus();
}
void TextField::OnDestroyed() {
  // Unlike Unfocus, this calls no end-edit listeners and leaves the labels alone.
  if (isFocused()) {
    FocusOf(*scene()).reset();
    TextInput(false);
  }
}

void TextField::DrawCaret(UIPainter& painter, double time) {
  if (!isFocused() || std::fmod(time, 1.0) >= 0.5) return;
  TextLabel* t = shownText.get();
  SceneObject* host = t ? t->object() : object();
  UIBox* rt = host ? host->Find<UIBox>() : nullptr;
  if (!rt) return;
  const UIRect r = rt->localRect();
  const int size = t ? t->fontSize : 40;
  const float width = FontLibrary::Measure(text_, size).x;
  // 0 is left, 1 centre, 2 right. Centred text grows both ways, so its end lies half its width
  // past the centre: width 100 puts the caret at centre + 52, gap included.
  const int column = t ? static_cast<int>(t->alignment) % 3 : 0;
  float x = column == 0 ? r.min.x + width : column == 1 ? r.center().x + width * 0.5f : r.max.x;
  x = std::min(x + 2.0f, r.max.x);
  const float h = size * 1.1f;
  const float cy = r.center().y;
  const Vertex2D bl{{x, cy - h / 2}, {0, 0}, caretColor},
      br{{x + 4, cy - h / 2}, {0, 0}, caretColor}, tr{{x + 4, cy + h / 2}, {0, 0}, caretColor},
      tl{{x, cy + h / 2}, {0, 0}, caretColor};
  const Vertex2D v[6] = {bl, br, tr, bl, tr, tl};
  painter.SetTransform(host->toWorld());
  painter.Triangles(v, nullptr);
}

}  // namespace engine
