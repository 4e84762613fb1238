// The display text table: the column chosen by the system language, the line ends, quoting and
// escapes of the CSV, malformed lines and a wrong count named by line, reloading only when
// asked, and the shipped texts.
#include <fstream>

#include "data/data_fixture.h"
#include "engine/core/asset_store.h"
#include "engine/platform/platform.h"

namespace {

using Brimvale::LanguageScript;
using Id = LanguageScript::eDISPLAY_NO;
using engine::SystemLanguage;

// Writes small CSV tables into a temporary asset root, loads them through LanguageScript and
// compares the texts and logged errors. LoadFor is the usual path: it sets the system language,
// drops the static state and returns the list read for that language's column. A text's id is its
// place in the list, counted from 0, while errors name lines and columns counted from 1. The asset
// root and language override outlive a test, so the fixture puts both back.
class LanguageTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Saved before it is replaced: TearDown and the test of the shipped table go back to it. The
    // new root needs dir, which the base SetUp makes.
    savedRoot = engine::AssetStore::AssetRoot();
    engine::AssetStore::SetAssetRoot(dir / "assets");
    std::filesystem::create_directories(dir / "assets" / "Framework" / "CSV");
  }
  void TearDown() override {
    engine::AssetStore::SetAssetRoot(savedRoot);
    engine::Platform::SetLanguageOverride(std::nullopt);
    DataTest::TearDown();
  }
  void WriteCsv(const std::string& text) {
    // Binary mode keeps carriage returns and line feeds as given, and the temporary stream closes
    // at the end of the statement, so the text is written out before a load.
    std::ofstream(dir / "assets" / "Framework" / "CSV" / "Language.csv", std::ios::binary) << text;
  }
  // Loads `text` afresh for one column, as a process with that system language would.
  static std::vector<std::string> LoadFor(SystemLanguage lang) {
    engine::Platform::SetLanguageOverride(lang);
    LanguageScript::TestOnlyResetStaticState();
    return LanguageScript::TestOnlyStrList();
  }
  std::filesystem::path savedRoot;
};

TEST_F(LanguageTest, TheSystemLanguagePicksTheColumn) {
  WriteCsv("ja,en\n");
  struct Case {
    SystemLanguage lang;
    int column;
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {SystemLanguage::Japanese, 0, "SystemLanguage = Japanese", "ja"},
      {SystemLanguage::English, 1, "SystemLanguage = No Japanese", "en"},
      {SystemLanguage::Other, 1, "SystemLanguage = No Japanese", "en"},
  };
  for (const auto& c : cases) {
    testutil::LogRecorder log;
    engine::Platform::SetLanguageOverride(c.lang);
    LanguageScript::TestOnlyResetStaticState();
    EXPECT_EQ(LanguageScript::LanguageNo(), c.column);
    EXPECT_TRUE(log.Has(c.line)) << c.line;
    EXPECT_EQ(LanguageScript::GetStr(Id::STAR_GET_TITLE), c.text);
  }
}

TEST_F(LanguageTest, LineEndsOfEveryKindAndEmptyLines) {
  // An empty line takes no id. In the mixed case \r\n ends a, the next \n is an empty line, \r
  // ends b, the second \r is empty again, and c ends with the text: three entries.
  const std::pair<const char*, std::string> cases[] = {
      {"line feeds", "a,A\nb,B\nc,C"},
      {"line feeds, final one", "a,A\nb,B\nc,C\n"},
      {"carriage return + line feed", "a,A\r\nb,B\r\nc,C\r\n"},
      {"carriage returns", "a,A\rb,B\rc,C\r"},
      {"empty lines", "\na,A\n\n\nb,B\r\n\r\nc,C\n\n"},
      {"mixed", "a,A\r\n\nb,B\r\rc,C"},
  };
  for (const auto& [name, text] : cases) {
    WriteCsv(text);
    EXPECT_EQ(LoadFor(SystemLanguage::Japanese), (std::vector<std::string>{"a", "b", "c"})) << name;
    EXPECT_EQ(LoadFor(SystemLanguage::English), (std::vector<std::string>{"A", "B", "C"})) << name;
  }
}

TEST_F(LanguageTest, EscapedLineBreaksBecomeTheLineSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"one\\ntwo", "one\ntwo"},        {"one\\r\\ntwo", "one\ntwo"},  // one break, not two
      {"a\\nb\\r\\nc\\n", "a\nb\nc\n"}, {"x\\ry", "x\\ry"},            // a lone \r is no line break
      {"no escape", "no escape"},
  };
  for (const auto& [cell, shown] : cases) {
    WriteCsv("ja," + cell + "\n");
    EXPECT_EQ(LoadFor(SystemLanguage::English), std::vector<std::string>{shown}) << cell;
  }
}

TEST_F(LanguageTest, CellsFollowCsvQuoting) {
  // A third cell is ignored, the second line has an empty English text, and blanks around an
  // unquoted cell stay. Inside quotes a comma and a line break belong to the cell and a doubled
  // quote stands for one, so these six physical lines give five entries.
  WriteCsv("a,A,extra\nb,\n c , C \n\"x, y\",\"say \"\"hi\"\", then go\"\n\"\",\"two\nlines\"\n");
  EXPECT_EQ(LoadFor(SystemLanguage::English),
            (std::vector<std::string>{"A", "", " C ", "say \"hi\", then go", "two\nlines"}));
  EXPECT_EQ(LoadFor(SystemLanguage::Japanese),
            (std::vector<std::string>{"a", "b", " c ", "x, y", ""}));
}

// A table of n texts, "jN,eN" on line N.
std::string Table(size_t n) {
  std::string t;
  for (size_t i = 1; i <= n; ++i) t += "j" + std::to_string(i) + ",e" + std::to_string(i) + "\n";
  return t;
}

TEST_F(LanguageTest, ALineWithoutTheCellIsAnErrorNamingItAndLaterIdsKeepTheirTexts) {
  std::string table = Table(21);
  table.replace(table.find("j2,e2"), 5, "j2");
  WriteCsv(table);
  EXPECT_EQ(LoadFor(SystemLanguage::Japanese)[1], "j2");
  testutil::LogRecorder log;
  const auto en = LoadFor(SystemLanguage::English);
  ASSERT_EQ(en.size(), 21u);
  // The missing text keeps its slot as an empty string, so e3 stays at id 2 and the count stays at
  // 21, with no count error.
  EXPECT_EQ(en[1], "");
  EXPECT_EQ(en[2], "e3");
  EXPECT_EQ(log.CountContaining("Framework/CSV/Language: line 2: no text in column 2 (1 cells)"),
            1);
  EXPECT_EQ(log.CountContaining("texts, expected"), 0);
}

TEST_F(LanguageTest, MalformedLinesAndAWrongCountAreErrorsNamingTheLine) {
  // The first three break quoting: a quote inside an unquoted cell, text after a closing quote,
  // and a quote left open, which is reported at the line where it opens. The last two miss the
  // expected 21 by one on either side.
  const std::pair<std::string, const char*> cases[] = {
      {Table(3) + "j4,e\"4\n" + Table(2), "Framework/CSV/Language: line 4: "},
      {Table(5) + "j6,\"e6\"x\n", "Framework/CSV/Language: line 6: "},
      {Table(2) + "j3,\"e3\nstill open\n", "Framework/CSV/Language: line 3: a quoted cell is never closed"},
      {Table(20), "Framework/CSV/Language: 20 texts, expected 21 (one line each, in the order of "
                  "the text ids; the last text is on line 20)"},
      {Table(22), "22 texts, expected 21"},
  };
  for (const auto& [text, logged] : cases) {
    WriteCsv(text);
    testutil::LogRecorder log;
    LoadFor(SystemLanguage::English);
    EXPECT_EQ(log.CountContaining(logged), 1) << logged;
  }
  // The lines before a malformed one keep their texts.
  WriteCsv(Table(3) + "j4,e\"4\n" + Table(2));
  EXPECT_EQ(LoadFor(SystemLanguage::English), (std::vector<std::string>{"e1", "e2", "e3"}));
}

TEST_F(LanguageTest, SwitchingTheColumnTakesEffectOnlyAtTheNextLoad) {
  WriteCsv("a,A\nb,B\n");
  LoadFor(SystemLanguage::Japanese);
  LanguageScript::SetLanguageNo(LanguageScript::SYSTEM_LANGUAGE_NO_JP);
  EXPECT_EQ(LanguageScript::LanguageNo(), 1);
  // LanguageNo has changed, but the list still holds the column read before: id 1 stays b until
  // LoadCsv reads the file again.
  EXPECT_EQ(LanguageScript::GetStr(Id::STAR_GET_FIRST_PRIZE), "b");
  LanguageScript::LoadCsv();
  EXPECT_EQ(LanguageScript::GetStr(Id::STAR_GET_FIRST_PRIZE), "B");
}

TEST_F(LanguageTest, AnIdBeyondTheLoadedEntriesIsEmptyAndLogged) {
  WriteCsv("a,A\n");
  LoadFor(SystemLanguage::English);
  testutil::LogRecorder log;
  EXPECT_EQ(LanguageScript::GetStr(Id::REVIEW_MESSAGE), "");
  EXPECT_EQ(log.CountContaining("no text for id 19 (1 loaded)"), 1);
}

TEST_F(LanguageTest, AMissingOrBinaryResourceLeavesTheTableEmpty) {
  struct Case {
    const char* name;
    std::optional<std::string> content;
    const char* logged;
  };
  // The binary case passes its length, 10, because the literal would otherwise end at its NUL; the
  // large one is 262145 bytes, one over the 256 KiB limit.
  const Case cases[] = {
      {"missing", std::nullopt, "Framework/CSV/Language: missing or unreadable"},
      {"binary", std::string("a,A\n\0\x01\x02,b\n", 10),
       "Framework/CSV/Language: holds a NUL byte"},
      {"too large", std::string(256 * 1024 + 1, 'x'),
       "Framework/CSV/Language: larger than 256 KiB; every display text is empty"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "assets" / "Framework" / "CSV" / "Language.csv");
    if (c.content) WriteCsv(*c.content);
    testutil::LogRecorder log;
    EXPECT_TRUE(LoadFor(SystemLanguage::English).empty()) << c.name;
    EXPECT_EQ(log.CountContaining(c.logged), 1) << c.name;
    EXPECT_EQ(LanguageScript::GetStr(Id::REVIEW_MESSAGE), "") << c.name;
  }
}

TEST_F(LanguageTest, TheShippedTableHasEveryTextInBothLanguages) {
  engine::AssetStore::SetAssetRoot(savedRoot);
  testutil::LogRecorder log;
  const auto ja = LoadFor(SystemLanguage::Japanese);
  const auto en = LoadFor(SystemLanguage::English);
  EXPECT_EQ(log.CountContaining("language csv"), 0);
  ASSERT_EQ(ja.size(), 21u);
  ASSERT_EQ(en.size(), 21u);
  for (size_t id = 0; id < 21; ++id) {
    EXPECT_FALSE(en[id].empty()) << id;
    // In UTF-8 the bytes of a Japanese character are 0x80 or above and ASCII lies below. The cast
    // is needed because char may be signed, and such a byte would then be negative.
    EXPECT_TRUE(std::all_of(en[id].begin(), en[id].end(),
                            [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        << "English text " << id << " is not plain ASCII: " << en[id];
    EXPECT_TRUE(std::any_of(ja[id].begin(), ja[id].end(),
                            [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        << "Japanese text " << id << " has no Japanese: " << ja[id];
  }
  EXPECT_NE(en[static_cast<int>(Id::REVIEW_MESSAGE)].find('\n'), std::string::npos);
}

}  // namespace

namespace {

// A game with a table of its own reads it, and the errors name that table.
TEST_F(LanguageTest, AGameNamesItsOwnTable) {
  WriteCsv("framework,framework\n");
  std::filesystem::create_directories(dir / "assets" / "Other" / "CSV");
  std::ofstream(dir / "assets" / "Other" / "CSV" / "Words.csv", std::ios::binary) << "ja,own\n";
  // The path is relative to the asset root and leaves out .csv. It survives the state reset inside
  // LoadFor, so it has to be set back at the end, or later loads would still look for Words.
  LanguageScript::SetCsvPath("Other/CSV/Words");
  testutil::LogRecorder log;
  EXPECT_EQ(LoadFor(SystemLanguage::English), std::vector<std::string>{"own"});
  EXPECT_EQ(log.CountContaining("language csv Other/CSV/Words: 1 texts, expected 21"), 1)
      << "the error names it";
  LanguageScript::SetCsvPath("");
  EXPECT_EQ(LanguageScript::CsvPath(), "Framework/CSV/Language") << "empty is the default";
  EXPECT_EQ(LoadFor(SystemLanguage::English), std::vector<std::string>{"framework"});
}

}  // namespace
