/*
 * Turns switch texts into name and value pairs, and those into setter calls on the game's data
 * store. One table drives the parsing, the usage list, the text form and the applying, so a new
 * row reaches all of them. Parsing leaves the store alone; only ApplyStoreSwitches touches it,
 * through setters that write no preference, so the values last for the process.
 */
#include "framework/automation/store_switches.h"

#include <cerrno>
#include <cstdlib>

#include "framework/data/global_data_script.h"

namespace {

using Brimvale::GlobalDataScript;

struct Known {
  std::string_view name;
  bool flag;  // on/off; otherwise a whole number
  void (*set)(int);
};

const Known kKnown[] = {
    {"CollectionGachaFlg", true, [](int v) { GlobalDataScript::SetCollectionGachaFlg(v != 0); }},
    {"CollectionCoinNum", false, [](int v) { GlobalDataScript::SetCollectionCoinNum(v); }},
    {"DebugFlg", true, [](int v) { GlobalDataScript::SetDebugFlg(v != 0); }},
    {"GameSkipFlg", true, [](int v) { GlobalDataScript::SetGameSkipFlg(v != 0); }},
    {"FailedSkipFlg", true, [](int v) { GlobalDataScript::SetFailedSkipFlg(v != 0); }},
    {"OneMoreFlg", true, [](int v) { GlobalDataScript::SetOneMoreFlg(v != 0); }},
    {"SkinsFlg", true, [](int v) { GlobalDataScript::SetSkinsFlg(v != 0); }},
};

const Known* Find(std::string_view name) {
  for (const Known& k : kKnown)
    if (k.name == name) return &k;
  return nullptr;
}

std::string KnownList() {
  std::string out;
  for (const std::string& u : StoreSwitchUsages()) out += (out.empty() ? "" : ", ") + u;
  return out;
}

std::optional<int> WholeNumber(std::string_view text) {
  // The longest int, -2147483648, has 11 characters; the limit also keeps strtoll from overflowing
  // before the range check.
  if (text.empty() || text.size() > 11) return std::nullopt;
  size_t i = text[0] == '-' ? 1 : 0;
  // A lone minus sign has no digits.
  if (i == text.size()) return std::nullopt;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
  long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
  if (v < -2147483648LL || v > 2147483647LL) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::vector<std::string> StoreSwitchUsages() {
  std::vector<std::string> out;
  for (const Known& k : kKnown) out.push_back(std::string(k.name) + (k.flag ? "" : "=N"));
  return out;
}

std::optional<std::string> ParseStoreSwitch(std::string_view text, StoreSwitch& out) {
  const size_t eq = text.find('=');
  // Without '=', eq is npos and substr takes the whole text.
  const std::string_view name = text.substr(0, eq);
  const Known* k = Find(name);
  if (!k) return "a switch (" + KnownList() + "), not '" + std::string(name) + "'";
  StoreSwitch s{std::string(name), 1};
  if (eq == std::string_view::npos) {
    if (!k->flag) return "a value for " + s.name + " (" + s.name + "=N)";
  } else {
    // The split is at the first '=', so "CollectionCoinNum=5=6" leaves "5=6", which is refused.
    const std::string_view v = text.substr(eq + 1);
    if (k->flag) {
      if (v == "1" || v == "on" || v == "true")
        s.value = 1;
      else if (v == "0" || v == "off" || v == "false")
        s.value = 0;
      else
        return s.name + " as on or off (1, 0, true, false), not '" + std::string(v) + "'";
    } else {
      auto n = WholeNumber(v);
      if (!n) return s.name + " as a whole number, not '" + std::string(v) + "'";
      s.value = *n;
    }
  }
  // Written only on success: a refused text leaves the caller's switch as it was.
  out = s;
  return std::nullopt;
}

std::string StoreSwitchText(const StoreSwitch& s) {
  const Known* k = Find(s.name);
  if (k && k->flag && s.value == 1) return s.name;
  // A flag is folded to 0 or 1, so GameSkipFlg holding 5 gives "GameSkipFlg=1"; a name outside the
  // table keeps its number.
  return s.name + "=" + std::to_string(k && k->flag ? (s.value != 0) : s.value);
}

void ApplyStoreSwitches(const std::vector<StoreSwitch>& switches) {
  // A name outside the table is skipped without a report.
  for (const StoreSwitch& s : switches)
    if (const Known* k = Find(s.name)) k->set(s.value);
}
