#include "framework/data/language_script.h"

#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/resources.h"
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

// Splits at every comma; "a,,b" has three cells and "a," two, the last one empty.
std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// A line ends at "\n", at "\r" or at "\r\n"; the end of the text ends the last line.
void ParseCsv(std::string_view text, int column, std::vector<std::string>& out) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (end < text.size())
      pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    else
      pos = end;
    if (line.empty()) continue;
    auto cells = SplitCells(line);
    if (column < 0 || static_cast<size_t>(column) >= cells.size()) {
      engine::log::Error("language csv no data : ", line);
      continue;
    }
    const std::string_view separator = engine::Platform::LineSeparator();
    std::string cell = ReplaceAll(cells[static_cast<size_t>(column)], "\\r\\n", separator);
    out.push_back(ReplaceAll(cell, "\\n", separator));
  }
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

int LanguageScript::LanguageNo() {
  return T().languageNo;
}
void LanguageScript::SetLanguageNo(int v) {
  T().languageNo = v;
}

void LanguageScript::LoadCsv() {
  Table& t = T();
  t.strList.clear();
  std::optional<std::string> text = engine::Resources::LoadText(CSV_PATH);
  if (!text) {
    engine::log::Error("language csv ", CSV_PATH,
                       ": missing or unreadable; every display text is empty");
    return;
  }
  if (text->find('\0') != std::string::npos) {
    engine::log::Error("language csv ", CSV_PATH,
                       ": holds a NUL byte, so it is not text; every display text is empty");
    return;
  }
  ParseCsv(*text, t.languageNo, t.strList);
}

std::string LanguageScript::GetStr(eDISPLAY_NO e_disp) {
  const auto& list = T().strList;
  const int id = static_cast<int>(e_disp);
  if (id < 0 || static_cast<size_t>(id) >= list.size()) {
    engine::log::Error("language csv ", CSV_PATH, ": no text for id ", id, " (", list.size(),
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
