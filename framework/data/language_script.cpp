#include "framework/data/language_script.h"

#include <csv.h>

#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/asset_store.h"
#include "engine/core/text_file.h"
#include "engine/platform/platform.h"

namespace Brimvale {
namespace {

struct Table {
  int languageNo = LanguageScript::SYSTEM_LANGUAGE_NO_JP;
  std::vector<std::string> strList;
};

std::unique_ptr<Table>& Slot() {
  static std::unique_ptr<Table> table;
  return table;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  size_t start = 0;
  for (size_t at = s.find(from); at != std::string_view::npos; at = s.find(from, start)) {
    out.append(s.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  return out.append(s.substr(start));
}

// The ids run from 0 to the last one, one record of the table each.
constexpr size_t kTextCount = static_cast<size_t>(LanguageScript::eDISPLAY_NO::LOADING_MESSAGE) + 1;

// The table is a few kilobytes; anything past this is refused unread.
constexpr size_t kMaxTableBytes = 256 * 1024;

// One record of the table: its cells and the line it starts on.
struct Record {
  int line = 0;
  std::vector<std::string> cells;
};

// Collects the records of RFC 4180 CSV text, as libcsv reports them, with the line each starts
// on. Lines end at "\n", "\r" or "\r\n", outside quotes or inside them; empty lines hold no
// record.
struct RecordReader {
  std::vector<Record> records;
  std::vector<std::string> cells;
  int line = 1;             // where the record being read starts
  int breaksInCells = 0;    // line breaks inside its quoted cells
  bool lastEndedByCr = false;

  static void OnCell(void* data, size_t size, void* self) {
    auto& r = *static_cast<RecordReader*>(self);
    std::string_view cell(static_cast<const char*>(data), size);
    for (size_t i = 0; i < cell.size(); ++i)
      if (cell[i] == '\n' || (cell[i] == '\r' && (i + 1 == cell.size() || cell[i + 1] != '\n')))
        ++r.breaksInCells;
    r.cells.emplace_back(cell);
  }
  static void OnRecordEnd(int end, void* self) {
    auto& r = *static_cast<RecordReader*>(self);
    const bool lfOfCrLf = end == CSV_LF && r.lastEndedByCr && r.cells.empty();
    if (!r.cells.empty()) r.records.push_back({r.line, std::move(r.cells)});
    r.cells.clear();
    if (!lfOfCrLf) r.line += r.breaksInCells + (end == -1 ? 0 : 1);
    r.breaksInCells = 0;
    r.lastEndedByCr = end == CSV_CR;
  }
};

int LineAt(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
      ++line;
  return line;
}

// Reads the records of `text`; a malformed line (a stray or unclosed quote) is an error naming
// it, and the records before it stay.
std::vector<Record> ReadRecords(std::string_view text, std::string& error) {
  RecordReader reader;
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
    error = "the CSV reader could not start";
    return {};
  }
  // Spaces belong to the cell: " a " is three characters.
  csv_set_space_func(&parser, [](unsigned char) { return 0; });
  const size_t done = csv_parse(&parser, text.data(), text.size(), RecordReader::OnCell,
                                RecordReader::OnRecordEnd, &reader);
  if (done < text.size()) {
    error = "line " + std::to_string(LineAt(text, done)) + ": " +
            csv_strerror(csv_error(&parser)) + " (a quote inside a cell that does not start " +
            "with one, or text after a closing quote)";
  } else if (csv_fini(&parser, RecordReader::OnCell, RecordReader::OnRecordEnd, &reader) != 0) {
    error = "line " + std::to_string(reader.line) + ": a quoted cell is never closed";
  }
  csv_free(&parser);
  return std::move(reader.records);
}

// The texts of one column: one record per id, in the order of the ids. A record without the
// column, a malformed line or the wrong number of records is an error naming the line; every
// id keeps its own record's text whatever goes wrong elsewhere.
void ParseCsv(std::string_view text, std::string_view path, int column,
              std::vector<std::string>& out) {
  std::string error;
  std::vector<Record> records = ReadRecords(text, error);
  if (!error.empty()) engine::log::Error("language csv ", path, ": ", error);
  const std::string_view separator = engine::Platform::LineSeparator();
  for (const Record& r : records) {
    if (column < 0 || static_cast<size_t>(column) >= r.cells.size()) {
      engine::log::Error("language csv ", path, ": line ", r.line, ": no text in column ",
                         column + 1, " (", r.cells.size(), " cells)");
      out.emplace_back();
      continue;
    }
    std::string cell = ReplaceAll(r.cells[static_cast<size_t>(column)], "\\r\\n", separator);
    out.push_back(ReplaceAll(cell, "\\n", separator));
  }
  if (error.empty() && records.size() != kTextCount)
    engine::log::Error("language csv ", path, ": ", records.size(), " texts, expected ",
                       kTextCount, " (one line each, in the order of the text ids; the last "
                       "text is on line ", records.empty() ? 0 : records.back().line, ")");
}

void Initialise(Table& t) {
  t.strList.clear();
  if (engine::Platform::Language() == engine::SystemLanguage::Japanese) {
    t.languageNo = LanguageScript::SYSTEM_LANGUAGE_JP;
    engine::log::Info("SystemLanguage = Japanese");
  } else {
    t.languageNo = LanguageScript::SYSTEM_LANGUAGE_NO_JP;
    engine::log::Info("SystemLanguage = No Japanese");
  }
  LanguageScript::LoadCsv();
}

// The slot is filled before the steps run, so LoadCsv inside them sees the table being built.
Table& T() {
  if (!Slot()) {
    Slot() = std::make_unique<Table>();
    Initialise(*Slot());
  }
  return *Slot();
}

}  // namespace

namespace {
std::string& CsvPathSlot() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& LanguageScript::CsvPath() {
  if (CsvPathSlot().empty()) CsvPathSlot() = CSV_PATH;
  return CsvPathSlot();
}
void LanguageScript::SetCsvPath(std::string path) {
  CsvPathSlot() = std::move(path);
}

int LanguageScript::LanguageNo() {
  return T().languageNo;
}
void LanguageScript::SetLanguageNo(int v) {
  T().languageNo = v;
}

void LanguageScript::LoadCsv() {
  Table& t = T();
  t.strList.clear();
  const std::string& path = CsvPath();
  std::optional<std::filesystem::path> file = engine::AssetStore::FindFile(path, {".csv"});
  engine::TextFileRead read;
  if (file) read = engine::ReadTextFile(*file, kMaxTableBytes);
  if (read.tooLarge) {
    engine::log::Error("language csv ", path, ": larger than ",
                       engine::ByteSizeText(kMaxTableBytes), "; every display text is empty");
    return;
  }
  std::optional<std::string>& text = read.text;
  if (!text) {
    engine::log::Error("language csv ", path,
                       ": missing or unreadable; every display text is empty");
    return;
  }
  if (text->find('\0') != std::string::npos) {
    engine::log::Error("language csv ", path,
                       ": holds a NUL byte, so it is not text; every display text is empty");
    return;
  }
  ParseCsv(*text, path, t.languageNo, t.strList);
}

std::string LanguageScript::GetStr(eDISPLAY_NO e_disp) {
  const auto& list = T().strList;
  const int id = static_cast<int>(e_disp);
  if (id < 0 || static_cast<size_t>(id) >= list.size()) {
    engine::log::Error("language csv ", CsvPath(), ": no text for id ", id, " (", list.size(),
                       " loaded)");
    return {};
  }
  return list[static_cast<size_t>(id)];
}

void LanguageScript::TestOnlyResetStaticState() {
  Slot().reset();
}
const std::vector<std::string>& LanguageScript::TestOnlyStrList() {
  return T().strList;
}

}  // namespace Brimvale
