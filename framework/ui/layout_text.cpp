/*
 * Looks up interface texts by line and language. Say without a language number asks LanguageScript
 * for the current one and passes it on to the version that picks the column; captions take the
 * same route without the table. The Japanese number selects the first column and any other value
 * the English one.
 */
#include "framework/ui/layout_text.h"

#include <array>

#include "framework/data/language_script.h"

namespace kit {
namespace {

struct Row {
  Line line;
  std::string ja, en;
};

// One row per line, in the order of Line. Short stylised game words a Japanese casual game
// keeps in English stay so in both columns ("CLEAR!", "OK!").
const std::array<Row, size_t(Line::kCount)>& Table() {
  // Built on the first call and kept for the whole run, so the references Say returns stay valid.
  // The size comes from kCount: an extra row does not compile, while a missing one leaves an empty
  // text at the end.
  static const std::array<Row, size_t(Line::kCount)> rows = {{
      {Line::Level, "レベル", "LEVEL"},
      {Line::Skip, "スキップ", "SKIP"},
      {Line::Clear, "CLEAR!", "CLEAR!"},
      {Line::Next, "つぎへ", "NEXT"},
      {Line::Retry, "リトライ", "RETRY"},
      {Line::Bonus, "ボーナス", "BONUS"},
      {Line::OhNo, "ざんねん！", "OH NO!"},
      {Line::RouletteStart, "スタート！", "START!"},
      {Line::Stop, "ストップ", "STOP"},
      {Line::RouletteOk, "OK!", "OK!"},
      {Line::OneMoreSpin, "もう一回まわす", "ONE MORE SPIN"},
      {Line::Congratulations, "おめでとう！", "Congratulations!"},
      {Line::Get, "ゲット！", "GET!"},
      {Line::FreeDraw, "無料で引く", "FREE DRAW"},
      {Line::Back, "もどる", "BACK"},
      {Line::BoxOk, "OK", "OK"},
      {Line::BoxCancel, "キャンセル", "Cancel"},
      {Line::Debug, "デバッグ", "DEBUG"},
      {Line::DebugCoins, "コイン", "Coins"},
      {Line::DebugStars, "スター", "Stars"},
      {Line::DebugLevel, "レベル", "Level"},
      {Line::DebugProgress, "達成率", "Progress"},
      {Line::DebugTutorial, "チュートリアル", "Tutorial"},
      {Line::DebugOk, "OK", "OK"},
      {Line::DebugResetSkins, "スキンを戻す", "Reset skins"},
      {Line::DebugAllSkins, "全スキン", "All skins"},
      {Line::DebugClose, "とじる", "Close"},
      {Line::DebugAdSkip, "広告スキップ", "Ad skip"},
      {Line::SaveReadOnly, "セーブが読み取り専用のため、進行は保存されません",
       "The save is read-only: progress will not be kept"},
      {Line::SaveLink, "セーブがリンクのため、進行は保存されません",
       "The save is a link: progress will not be kept"},
      {Line::SaveUnusable, "セーブが使えないため、進行は保存されません",
       "The save cannot be used: progress will not be kept"},
      {Line::SaveStorageRefused, "ブラウザが保存を拒んだため、進行は保存されません",
       "Browser storage refused: progress will not be kept"},
      {Line::SaveUnreadable, "セーブが読み込めないため、進行は保存されません",
       "The save cannot be read: progress will not be kept"},
      {Line::SaveNotKept, "セーブに書き込めないため、進行が保存されていません",
       "The save cannot be written: progress is not kept"},
      {Line::SaveNoLock, "セーブのロックが取れないため、進行は保存されません",
       "The save cannot be locked: progress will not be kept"},
  }};
  return rows;
}

}  // namespace

const std::string& Say(Line line, int languageNo) {
  // Rows are found by position, not by their line field, so a row out of order would show the
  // wrong text. kCount itself must not be passed.
  const Row& row = Table()[size_t(line)];
  return languageNo == Brimvale::LanguageScript::SYSTEM_LANGUAGE_JP ? row.ja : row.en;
}

const std::string& Say(Line line) { return Say(line, Brimvale::LanguageScript::LanguageNo()); }

// The result refers into the caption, so with a temporary caption it must be used or copied within
// the same full expression.
const std::string& Say(const Caption& caption, int languageNo) {
  return languageNo == Brimvale::LanguageScript::SYSTEM_LANGUAGE_JP ? caption.ja : caption.en;
}

const std::string& Say(const Caption& caption) {
  return Say(caption, Brimvale::LanguageScript::LanguageNo());
}

}  // namespace kit
