#pragma once
// The data store's switches, set for one run from the command line (--switch NAME[=VALUE]) or a
// script's run settings (docs/cli.md): the facilities that the shipped game keeps switched off,
// so a tester can reach them. Without any switch the store keeps its own initial values.
//
//   StoreSwitch s;
//   if (auto err = ParseStoreSwitch("CollectionCoinNum=50", s)) ...  // "expected ..." text
//   ApplyStoreSwitches({s});
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StoreSwitch {
  std::string name;  // as the store spells it: "GameSkipFlg", "CollectionCoinNum"
  int value = 1;     // a flag: 0 or 1; a number: its value
  bool operator==(const StoreSwitch&) const = default;
};

// The known switches, in the store's order, with how each takes a value: "GameSkipFlg",
// ..., "CollectionCoinNum=N".
std::vector<std::string> StoreSwitchUsages();

// Reads "NAME", "NAME=VALUE". A flag takes no value (on), or 1/0, on/off, true/false; a number
// needs a whole number. Returns what was expected when the text is not a known switch.
std::optional<std::string> ParseStoreSwitch(std::string_view text, StoreSwitch& out);

// "GameSkipFlg" or "CollectionCoinNum=50": the text that ParseStoreSwitch reads back.
std::string StoreSwitchText(const StoreSwitch& s);

// Sets the switches in the data store, in order (a later one of the same name wins).
void ApplyStoreSwitches(const std::vector<StoreSwitch>& switches);
