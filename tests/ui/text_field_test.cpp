// Text fields: a tap focuses, typed text arrives through the UI system, code reads and writes
// the text, a tap elsewhere ends the edit.
#include "engine/ui/text_field.h"

#include "engine/ui/text_label.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Types into one field and checks its stored text, its shown label and its placeholder. SetUp
// wires two child labels to the field before setting "100", so each test starts unfocused with
// three characters in it. Text and keys go through the UI system, and a tap on the field must come
// first for them to land.
class TextFieldTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    SceneObject* o = Box("IptCoin", {0, 0}, {400, 100});
    SceneObject* label = CreateUIElement(*scene, "Text", o, {0, 0}, {380, 90});
    SceneObject* hint = CreateUIElement(*scene, "Placeholder", o, {0, 0}, {380, 90});
    field = o->Attach<TextField>();
    field->shownText = label->Attach<TextLabel>()->ref<TextLabel>();
    field->placeholder = hint->Attach<TextLabel>("Enter...")->ref<TextLabel>();
    field->SetText("100");
  }
  TextLabel* shown() { return field->shownText.get(); }
  TextField* field = nullptr;
  const Vec2 at = Abs({0, 0}), away = Abs({0, 700});
};

TEST_F(TextFieldTest, TapFocusesAndTypedTextIsAppended) {
  ui->HandleTextInput("9");  // not focused yet: ignored
  EXPECT_EQ(field->text(), "100");
  Tap(at);
  EXPECT_TRUE(field->isFocused());
  ui->HandleTextInput("2");
  ui->HandleTextInput("日本");
  EXPECT_EQ(field->text(), "1002日本");
  EXPECT_EQ(shown()->text(), "1002日本");
  // Each kanji takes three bytes in UTF-8, so this step cuts the string from 10 bytes to 7 and
  // leaves no partial character behind.
  ui->HandleKey(UISystem::Key::Backspace);  // removes one whole character
  EXPECT_EQ(field->text(), "1002日");
  ui->HandleKey(UISystem::Key::Backspace);
  EXPECT_EQ(field->text(), "1002");
}

TEST_F(TextFieldTest, TapElsewhereOrReturnEndsTheEditAndReportsTheText) {
  std::vector<std::string> ended;
  field->AddEditDoneListener([&](const std::string& s) { ended.push_back(s); });
  Tap(at);
  ui->HandleTextInput("0");
  Tap(away);
  EXPECT_FALSE(field->isFocused());
  Tap(at);
  ui->HandleKey(UISystem::Key::Return);
  EXPECT_FALSE(field->isFocused());
  // The first edit turns 100 into 1000; the second types nothing and still reports the text, so
  // there is one entry per edit, not per change.
  EXPECT_EQ(ended, (std::vector<std::string>{"1000", "1000"}));
}

TEST_F(TextFieldTest, CodeWritesAndReadsTextAndThePlaceholderShowsWhileEmpty) {
  SceneObject* hint = field->placeholder->object();
  EXPECT_FALSE(hint->liveFlag());
  field->SetText("");
  EXPECT_TRUE(hint->liveFlag());
  field->maxChars = 3;
  // The limit also binds text set from code: five characters are cut to three.
  field->SetText("99999");
  EXPECT_EQ(field->text(), "999");
  Tap(at);
  ui->HandleTextInput("1");  // full
  EXPECT_EQ(field->text(), "999");
  ui->HandleTextInput("\n\t");  // control characters never enter
  EXPECT_EQ(shown()->text(), "999");
}

}  // namespace
