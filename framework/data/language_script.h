#pragma once
// The display texts in the player's language, one line of the CSV resource
// "Framework/CSV/Language" (or the game's own, SetCsvPath) per text id and one column per
// language (Japanese first). The table picks its column from the system language on first use;
// it has no instances.
#include <string>
#include <vector>

namespace Brimvale {

class LanguageScript {
 public:
  LanguageScript() = delete;

  static constexpr int SYSTEM_LANGUAGE_JP = 0;
  static constexpr int SYSTEM_LANGUAGE_NO_JP = 1;

  // Text ids: the entry index among the lines that load.
  enum class eDISPLAY_NO : int {
    STAR_GET_TITLE = 0,
    STAR_GET_FIRST_PRIZE = 1,
    STAR_GET_THREE_MORE = 2,
    NO_THANK_YOU = 3,
    OPEN = 4,
    PROGRESS_COMPLETE = 5,
    ITEM_GET = 6,
    LOTTERY = 7,
    GET_STAR = 8,
    GET_PROGRESS = 9,
    COMPLETE = 10,
    LOCALPUSH_ONEDAY = 11,
    LOCALPUSH_TWODAY = 12,
    LOCALPUSH_THREEDAY = 13,
    LOCALPUSH_ONEWEEK = 14,
    ANDROID_LOCALPUSH_CHANNEL_NAME = 15,
    ANDROID_LOCALPUSH_DESCRIPTION = 16,
    COIN_UP = 17,
    ADS_FAILED = 18,
    REVIEW_MESSAGE = 19,
    LOADING_MESSAGE = 20,
  };

  // The resource the table reads: CSV_PATH unless a game names its own table, which it does
  // before the table's first use (a table already loaded keeps its texts until LoadCsv).
  static const std::string& CsvPath();
  static void SetCsvPath(std::string path);

  static int LanguageNo();
  // Only switches the column; the texts stay until LoadCsv runs again.
  static void SetLanguageNo(int v);
  // (Re)loads the texts of the current column from the resource.
  static void LoadCsv();
  // The text of `e_disp`; an id beyond the loaded entries logs and gives "".
  static std::string GetStr(eDISPLAY_NO e_disp);

  // Tests only: forgets the table, so the next call picks the language and loads again.
  static void TestOnlyResetStaticState();
  // Tests only: the entries as loaded.
  static const std::vector<std::string>& TestOnlyStrList();

 private:
  static constexpr const char* CSV_PATH = "Framework/CSV/Language";
};

}  // namespace Brimvale
