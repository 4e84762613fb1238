#pragma once
// A one-line text entry. A tap (press and release over it) focuses it; typed text arrives from
// the platform as SDL text-input events (UISystem::HandleTextInput / HandleKey), a caret blinks
// after the text, Return or a tap elsewhere ends the edit. Code reads and writes the text at any
// time; the field shows it in `shownText` and shows `placeholder` while it is empty.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/text_label.h"

namespace engine {

class UIPainter;

class TextField final : public PointerListener {
 public:
  Ref<TextLabel> shownText;
  Ref<TextLabel> placeholder;
  // Longest text in code points (0: no limit).
  int maxChars = 0;
  Color caretColor{0.1f, 0.1f, 0.1f, 1.0f};

  const std::string& text() const { return text_; }
  // Sets the text (cut to maxChars) without notifying listeners.
  void SetText(std::string t);

  bool isFocused() const;
  void Focus();
  // Ends the edit: end-edit listeners hear the final text.
  void Unfocus();
  // The field that has the keyboard in this scene, or in the current engine's scene.
  static TextField* Focused(const Scene& scene);
  static TextField* Focused();

  // Typing (the focused field only gets these through the UI system).
  void InsertText(std::string_view utf8);
  void Backspace();

  void AddChangeListener(std::function<void(const std::string&)> fn) {
    changed_.push_back(std::move(fn));
  }
  void AddEditDoneListener(std::function<void(const std::string&)> fn) { endEdit_.push_back(std::move(fn)); }

  void OnRelease(Vec2 position, bool inside) override;
  void OnCreated() override { Show(); }
  void OnDeactivated() override;
  void OnDestroyed() override;

  // The blinking caret, drawn after the field's own graphics.
  void DrawCaret(UIPainter& painter, double time);

 private:
  void Show();
  void Changed();
  std::string text_;
  std::vector<std::function<void(const std::string&)>> changed_, endEdit_;
};

}  // namespace engine
