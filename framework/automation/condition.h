#pragma once
// A condition on the state dump, as `expect` and `until` write it: PATH OP VALUE.
//
// PATH is dotted into the dump's JSON; a part that is all digits indexes an array
// ("debug.objects.0.name"). OP is one of == != < <= > >=. VALUE is a number, true, false,
// null, a "quoted string" or a bare word. A bare VALUE takes the type of what it is compared
// with, so `expect ui.TxtCoin.text == 100` compares the text "100" and
// `expect store.CoinCount == 100` the number; a quoted VALUE is always a string. Ordering
// compares numbers only. Numbers are equal when they differ by at most 1e-6 (dumped floats
// are rounded, so a position of 3 reads as 3).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace automation {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct ConditionValue {
  std::string text;  // as written, without quotes
  bool quoted = false;
  std::optional<double> number;  // when the bare text reads as a number
  std::optional<bool> boolean;   // bare true / false
  bool null = false;             // bare null
};

struct Condition {
  std::string path;
  CompareOp op = CompareOp::Equal;
  ConditionValue value;
};

struct ConditionCheck {
  bool holds = false;
  // What was found, for messages: "store.CoinCount is 3", "no value at stage.lion".
  std::string detail;
};

// Reads an operator ("==", "<=", ...).
std::optional<CompareOp> ParseCompareOp(std::string_view s);
std::string_view CompareOpText(CompareOp op);
// Reads a VALUE word; `quoted` tells whether it was written in quotes.
ConditionValue ParseConditionValue(std::string text, bool quoted);
// Whether op can apply to the value at all (ordering needs a number), with the reason if not.
std::optional<std::string> CheckOperand(CompareOp op, const ConditionValue& v);

// The value at a dotted path, or nullptr when there is none.
const nlohmann::json* FindPath(const nlohmann::json& root, std::string_view path);

ConditionCheck Evaluate(const Condition& c, const nlohmann::json& dump);

}  // namespace automation
