/*
 * Feeds script text to ParseScript and checks what comes back: either a script holding run
 * settings and commands, each with its line number, or an error and no script. Accepted texts are
 * checked field by field; refused ones by a message that names the file, the line and what was
 * expected there. ParseScriptFile is tried only on paths it must refuse. Nothing is run, so the
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/automation/script.h"

using automation::CommandKind;
using automation::ParseScript;

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
  const char* text =
      "# a comment line\n"
      "\n"
      "wait 0.5\n"
      "frames 12   # trailing comment\n"
      "down 10 20\n"
      "move 30.5 -4\n"
      "up 1 2\n"
      "tap 540 960\n"
      "swipe 100 200 300 400\n"
      "swipe 0 0 10 0 1.5\n"
      "swipe-object Stone1 left\n"
      "swipe-object \"Big Stone\" up 350\n"
      "click BtnNext\n"
      "dump\n"
      "expect store.CoinCount >= 10\n"
      "until debug.scene == \"Game # Main\" 3\n"
      "until stage.stones.0.resting == true\n"
      "screenshot out/shot.png\n";
  auto r = ParseScript(text, "t.txt");
  ASSERT_TRUE(r.script) << r.error;
  const auto& c = r.script->commands;
  ASSERT_EQ(c.size(), 16u);

  EXPECT_EQ(c[0].kind, CommandKind::Wait);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
  EXPECT_EQ(c[1].frames, 12);
  // The stored text is the line without its trailing comment and the spaces before it; messages
  // about a command quote this text.
  EXPECT_EQ(c[1].text, "frames 12");
  EXPECT_EQ(c[3].from, engine::Vec2(30.5f, -4.0f));
  EXPECT_EQ(c[5].kind, CommandKind::Tap);
  EXPECT_EQ(c[6].to, engine::Vec2(300, 400));
  // A swipe without a fifth number takes the default duration; the one after it gives 1.5 itself.
  EXPECT_FLOAT_EQ(c[6].seconds, automation::kDefaultSwipeSeconds);
  EXPECT_FLOAT_EQ(c[7].seconds, 1.5f);
  EXPECT_EQ(c[8].direction, automation::SwipeDirection::Left);
  EXPECT_FLOAT_EQ(c[8].pixels, automation::kDefaultSwipePixels);
  EXPECT_EQ(c[9].name, "Big Stone");
  EXPECT_EQ(c[9].direction, automation::SwipeDirection::Up);
  EXPECT_FLOAT_EQ(c[9].pixels, 350.0f);
  EXPECT_EQ(c[10].name, "BtnNext");
  EXPECT_EQ(c[11].kind, CommandKind::Dump);
  EXPECT_EQ(c[12].condition.path, "store.CoinCount");
  // The operator is stored as its own enum value and the right-hand side as a typed value: a
  // number here, text or a boolean in the two until lines below.
  EXPECT_EQ(c[12].condition.op, automation::CompareOp::GreaterEqual);
  EXPECT_EQ(c[12].condition.value.number, 10.0);
  // A '#' inside quotes is text, not a comment.
  EXPECT_EQ(c[13].condition.value.text, "Game # Main");
  // The quoted flag is kept beside the text, so a value written in quotes can be told from a bare
  // word.
  EXPECT_TRUE(c[13].condition.value.quoted);
  EXPECT_FLOAT_EQ(c[13].seconds, 3.0f);
  EXPECT_EQ(c[14].condition.value.boolean, true);
  // The last number of an until line is its timeout; this one has none and takes the default,
  // while the line before it gives 3.
  EXPECT_FLOAT_EQ(c[14].seconds, automation::kDefaultUntilTimeout);
  EXPECT_EQ(c[15].name, "out/shot.png");
  EXPECT_EQ(c[15].line, 18);
}

TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  // A script with nothing to do is still a valid one, so the result holds a script with an empty
  // command list, not an error. The last text is a lone Windows line end, whose carriage return
  // must not be taken for a command.
  for (const char* text : {"", "\n\n", "# only\n   # comments\n", "\r\n"}) {
    auto r = ParseScript(text, "t.txt");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_TRUE(r.script->commands.empty()) << text;
  }
}

// A malformed line is reported with the file, its line number, what was expected and the
// line's text; nothing of the script is kept.
TEST(ScriptParse, MalformedLinesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* line;
    const char* expected;  // part of the message
  };
  // Several of these are refused for their range or place, not their spelling. `dt 1e-30` is a
  // number but lies below 0.0001, and `dt 0.5` lies above 1/3. A quoted "2" is text, so it is no
  // coordinate. The ordering operators want a number on the right, while == and != also take text.
  // `seed 7` would be fine at the top, but here a wait comes before it.
  const Case cases[] = {
      {"jump 1 2", "a command"},
      {"wait", "usage wait SECONDS"},
      {"wait soon", "SECONDS as a number, not 'soon'"},
      {"wait -1", "SECONDS of at least 0"},
      {"wait nan", "SECONDS as a number"},
      {"frames 2.5", "N as a whole number"},
      {"frames -3", "N as a whole number"},
      {"down 10", "usage down X Y"},
      {"tap 1 2 3", "usage tap X Y"},
      {"move x 2", "X as a number, not 'x'"},
      {"up 1 \"2\"", "Y as a number"},
      {"swipe 1 2 3", "usage swipe X0 Y0 X1 Y1 [SECONDS]"},
      {"swipe 1 2 3 4 -0.1", "SECONDS of at least 0"},
      {"swipe-object Stone1 sideways", "a direction left, right, up or down, not 'sideways'"},
      {"swipe-object Stone1 left 0", "PIXELS above 0"},
      {"swipe-object Stone1", "usage swipe-object"},
      {"click", "usage click NAME"},
      {"dump now", "usage dump"},
      {"expect store.CoinCount = 3", "an operator == != < <= > >=, not '='"},
      {"expect store.CoinCount ==", "usage expect PATH OP VALUE"},
      {"expect store..CoinCount == 3", "a PATH of dotted names"},
      {"expect debug.scene < GameMain", "a number after <"},
      {"expect a.b > true", "a number after >"},
      {"until a.b == 1 0", "TIMEOUT above 0"},
      {"until a.b == 1 later", "TIMEOUT as a number"},
      {"screenshot", "usage screenshot FILE"},
      {"click \"Btn Next", "a closing '\"'"},
      {"click \"Btn\"Next", "a space after the closing"},
      {"set-mode WON", "a game mode PLAY, CLEAR, BONUS_CLEAR, REVIEW_CLEAR, FAILED or NEXT"},
      {"set-mode", "usage set-mode"},
      {"dt 0", "SECONDS from 0.0001 to 1/3"},
      {"dt 1e-30", "SECONDS from 0.0001 to 1/3"},
      {"dt 0.5", "SECONDS from 0.0001 to 1/3"},
      {"dt quick", "SECONDS as a number"},
      {"frame down 10", "X Y after 'down'"},
      {"frame hop 1 2", "an event down, move or up, not 'hop'"},
      {"frame move 1 y", "Y as a number, not 'y'"},
      {"seed 7", "run settings (seed) before the first command"},
      {"switch GameSkipFlg", "run settings (switch) before the first command"},
  };
  for (const Case& c : cases) {
    // The bad line stands third, after a valid command and a comment, so the expected `:3:` shows
    // that comment lines are counted. The valid dump after it must not rescue the script.
    std::string text = std::string("wait 1\n# fine so far\n") + c.line + "\ndump\n";
    auto r = ParseScript(text, "level.txt");
    EXPECT_FALSE(r.script) << c.line;
    EXPECT_NE(r.error.find("level.txt:3: expected "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.line << " -> " << r.error;
    // The offending text, so a reader finds it without counting lines.
    EXPECT_NE(r.error.find(std::string(c.line).substr(0, 4)), std::string::npos) << r.error;
  }
}

TEST(ScriptParse, FirstMalformedLineWinsAndAMissingFileIsNamed) {
  auto r = ParseScript("wait 1\nbogus\nalso bogus\n", "s.txt");
  ASSERT_FALSE(r.script);
  EXPECT_NE(r.error.find("s.txt:2:"), std::string::npos) << r.error;

  auto missing = automation::ParseScriptFile("/nonexistent/dir/script.txt");
  ASSERT_FALSE(missing.script);
  EXPECT_NE(missing.error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

TEST(ScriptParse, AByteOrderMarkIsSkipped) {
  // The three bytes in front are the UTF-8 byte order mark some editors write. Left in place they
  // would become part of the first word, and `wait` would be an unknown command.
  auto r = ParseScript("\xEF\xBB\xBFwait 1\ndump\n", "bom.txt");
  ASSERT_TRUE(r.script) << r.error;
  ASSERT_EQ(r.script->commands.size(), 2u);
  EXPECT_EQ(r.script->commands[0].kind, automation::CommandKind::Wait);
  EXPECT_EQ(r.script->commands[0].line, 1);
}

// A binary file's error line shows its odd bytes as \xNN, and keeps whole UTF-8 text.
TEST(ScriptParse, ErrorLinesEscapeWhatATerminalCannotShow) {
  // The first text holds a zero byte, so its length of 12 is passed explicitly; built from the
  // bare literal, the string would end there. The literal is split after \x7f because the E that
  // follows is a hex digit and would be read into the escape. The last two cases differ by one
  // byte: the full three-byte character stays as it is, while its first two bytes alone are no
  // valid UTF-8 and are escaped.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\x7f" "ELF\x02\x01\x01\x00\x1b[2J", 12),
       "s.bin:1: expected a command (wait, frames, down, move, up, tap, swipe, swipe-object, "
       "click, dump, expect, until, screenshot, set-mode, dt, frame), not '\\x7fELF\\x02\\x01\\x01\\x00\\x1b[2J': "
       "\\x7fELF\\x02\\x01\\x01\\x00\\x1b[2J"},
      {"click \xff\xfe x", "s.bin:1: expected usage click NAME: click \\xff\\xfe x"},
      {"click \"\xe3\x81\x82\" x", "s.bin:1: expected usage click NAME: click \"\xe3\x81\x82\" x"},
      {"click \xe3\x81 x", "s.bin:1: expected usage click NAME: click \\xe3\\x81 x"},
  };
  for (const auto& [text, error] : cases) {
    auto r = ParseScript(text, "s.bin");
    EXPECT_FALSE(r.script);
    // The whole message is compared, so adding a command to the parser's list of known commands
    // changes the first expected text here too.
    EXPECT_EQ(r.error, error);
  }
}

TEST(ScriptParse, AScriptPastTheSizeCeilingIsRefused) {
  // One byte over the limit, and all of it newlines: under the limit such a text would parse as an
  // empty script, so only its size can get it refused. The message has no line number because the
  // fault belongs to no line.
  auto r = ParseScript(std::string(automation::kMaxScriptBytes + 1, '\n'), "big.txt");
  EXPECT_FALSE(r.script);
  EXPECT_EQ(r.error, "big.txt: larger than 4 MiB, the most a script may hold");
  // This device never reaches an end of file, so it has to be turned away for what it is and not
  // by reading until the limit.
  auto dev = automation::ParseScriptFile("/dev/zero");
  EXPECT_FALSE(dev.script);
  EXPECT_EQ(dev.error, "/dev/zero: not a regular file, so not a script");
}

TEST(ScriptParse, ReadsTheTestingAidsFrameTimesAndPointerFrames) {
  auto r = ParseScript(
      "set-mode BONUS_CLEAR\nset-mode NEXT\ndt 0.025\nframe\n"
      "frame down 10 20 move 30.5 40 up 50 60\n",
      "t.txt");
  ASSERT_TRUE(r.script) << r.error;
  const auto& c = r.script->commands;
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, CommandKind::SetMode);
  // A mode is stored as its place, from 0, in the order the parser's message lists them: PLAY 0,
  // CLEAR 1, BONUS_CLEAR 2, REVIEW_CLEAR 3, FAILED 4, NEXT 5. Reordering that list changes the
  // number handed to the game.
  EXPECT_EQ(c[0].mode, 2);
  EXPECT_EQ(c[1].mode, 5);
  EXPECT_EQ(c[2].kind, CommandKind::FrameTime);
  EXPECT_FLOAT_EQ(c[2].seconds, 0.025f);
  EXPECT_EQ(c[3].kind, CommandKind::Frame);
  // A bare `frame` is valid and stands for one frame without pointer events.
  EXPECT_TRUE(c[3].events.empty());
  using K = automation::PointerStep::Kind;
  // Events keep the order they are written in, which matters because a press, a move and a release
  // in one frame mean something else when shuffled.
  const std::vector<automation::PointerStep> want = {
      {K::Down, {10, 20}}, {K::Move, {30.5f, 40}}, {K::Up, {50, 60}}};
  EXPECT_EQ(c[4].events, want);
}

// Settings before the first command set the run up; they are no commands.
TEST(ScriptParse, RunSettingsAtTheTopAreReadApart) {
  auto r = ParseScript(
      "# a recorded run\n"
      "seed 18446744073709551615\n"
      "stage-file \"my stages/s.json\"\n"
      "lang ja\n"
      "switch GameSkipFlg\n"
      "switch CollectionCoinNum=50\n"
      "pref CoinCount -12\n"
      "pref SelectObj \"ItemObj3\"\n"
      "wait 1\n",
      "t.txt");
  ASSERT_TRUE(r.script) << r.error;
  const automation::RunSettings& s = r.script->settings;
  // This is the largest unsigned 64-bit value, so a seed must not pass through a signed or
  // floating type. One more, 18446744073709551616, is refused below.
  EXPECT_EQ(s.seed, 18446744073709551615ull);
  EXPECT_EQ(s.stageFile, "my stages/s.json");
  EXPECT_EQ(s.lang, "ja");
  EXPECT_EQ(s.switches, (std::vector<std::string>{"GameSkipFlg", "CollectionCoinNum=50"}));
  // No fresh-save line appears in this text, yet ownSave is set; the script carries its own saved
  // values in its pref lines.
  EXPECT_TRUE(s.ownSave);
  ASSERT_EQ(s.prefs.size(), 2u);
  // A saved value is either a number with empty text or no number with text; the quotes in the
  // script decide which.
  EXPECT_EQ(s.prefs[0], (automation::SavedPref{"CoinCount", -12, ""}));
  EXPECT_EQ(s.prefs[1], (automation::SavedPref{"SelectObj", std::nullopt, "ItemObj3"}));
  ASSERT_EQ(r.script->commands.size(), 1u);
  EXPECT_EQ(r.script->commands[0].line, 9);

  struct Case {
    const char* line;
    const char* expected;
  };
  // `pref CoinCount 99999999999` is a whole number but does not fit in 32 bits, so it is refused
  // like a word would be. CollectionCoinNum is a known switch and fails only for its missing
  // value.
  const Case bad[] = {
      {"seed -1", "N as a whole number of at least 0"},
      {"seed 18446744073709551616", "N as a whole number of at least 0"},
      {"lang fr", "ja or en, not 'fr'"},
      {"switch Turbo", "a switch (CollectionGachaFlg, CollectionCoinNum=N, DebugFlg"},
      {"switch CollectionCoinNum", "a value for CollectionCoinNum"},
      {"pref CoinCount lots", "VALUE as a whole number or a \"quoted text\""},
      {"pref CoinCount 99999999999", "VALUE as a whole number"},
      {"pref CoinCount", "usage pref KEY VALUE"},
      {"stage-file", "usage stage-file FILE"},
      {"fresh-save now", "usage fresh-save"},
  };
  for (const Case& c : bad) {
    // The setting comes first here, so it fails for its own content and not for standing after a
    // command.
    auto e = ParseScript(std::string(c.line) + "\nwait 1\n", "s.txt");
    EXPECT_FALSE(e.script) << c.line;
    EXPECT_NE(e.error.find("s.txt:1: expected "), std::string::npos) << e.error;
    EXPECT_NE(e.error.find(c.expected), std::string::npos) << c.line << " -> " << e.error;
  }
}

TEST(ScriptParse, AFreshSaveNeedsNoValues) {
  auto plain = ParseScript("wait 1\n", "t.txt");
  ASSERT_TRUE(plain.script);
  // Without settings a script leaves ownSave off; `fresh-save` turns it on and leaves the list of
  // values empty, so an empty list alone does not tell the two apart.
  EXPECT_FALSE(plain.script->settings.ownSave);
  auto fresh = ParseScript("fresh-save\nwait 1\n", "t.txt");
  ASSERT_TRUE(fresh.script) << fresh.error;
  EXPECT_TRUE(fresh.script->settings.ownSave);
  EXPECT_TRUE(fresh.script->settings.prefs.empty());
}
