/*
 * Turns the words of a condition into typed values and checks them against a JSON dump.
 * ParseConditionValue keeps each reading that a bare word allows, and Evaluate later lets the type
 * of the JSON value found by FindPath choose which reading counts. CheckOperand can turn down an
 * ordering without a number before any dump exists. Evaluate does not depend on that check: a
 * mismatch there leaves the condition unmet, with the reason in the detail text. The functions
 * keep no state between calls.
 */
#include "framework/automation/condition.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace automation {
namespace {

constexpr double kNumberTolerance = 1e-6;

std::optional<double> ReadNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  const char* begin = s.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  double v = std::strtod(begin, &end);
  // The whole word must be the number; "inf"/"nan" are not numbers a script means.
  if (end != begin + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool Compare(double a, CompareOp op, double b) {
  // Values within the tolerance count as equal for every operator, so they are neither less nor
  // greater. With a = 2.9999995 and b = 3 the gap is 5e-7: Less gives false, while LessEqual and
  // Equal give true.
  bool eq = std::fabs(a - b) <= kNumberTolerance;
  switch (op) {
    case CompareOp::Equal:
      return eq;
    case CompareOp::NotEqual:
      return !eq;
    case CompareOp::Less:
      return a < b && !eq;
    case CompareOp::LessEqual:
      return a < b || eq;
    case CompareOp::Greater:
      return a > b && !eq;
    case CompareOp::GreaterEqual:
      return a > b || eq;
  }
  return false;
}

// Takes only Equal or NotEqual, since any other operator would act as NotEqual. Evaluate tests for
// an equality operator before it relies on the result.
bool Equality(bool same, CompareOp op) {
  return op == CompareOp::Equal ? same : !same;
}

bool IsIndex(std::string_view part) {
  if (part.empty()) return false;
  for (char ch : part)
    if (ch < '0' || ch > '9') return false;
  return true;
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view s) {
  if (s == "==") return CompareOp::Equal;
  if (s == "!=") return CompareOp::NotEqual;
  if (s == "<") return CompareOp::Less;
  if (s == "<=") return CompareOp::LessEqual;
  if (s == ">") return CompareOp::Greater;
  if (s == ">=") return CompareOp::GreaterEqual;
  return std::nullopt;
}

std::string_view CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
  }
  return "?";
}

ConditionValue ParseConditionValue(std::string text, bool quoted) {
  ConditionValue v;
  v.quoted = quoted;
  if (!quoted) {
    // The readings add up rather than exclude each other: bare 100 keeps the number 100 and the
    // text "100", so it can match either kind of JSON value. A quoted word gets none of them.
    v.number = ReadNumber(text);
    if (text == "true") v.boolean = true;
    if (text == "false") v.boolean = false;
    v.null = text == "null";
  }
  v.text = std::move(text);
  return v;
}

// An empty result means the pair is fine. Otherwise the phrase names what was expected, such as "a
// number after <". Quoted "5" fails an ordering too, because it carries no number.
std::optional<std::string> CheckOperand(CompareOp op, const ConditionValue& v) {
  if (op == CompareOp::Equal || op == CompareOp::NotEqual) return std::nullopt;
  if (!v.number) return "a number after " + std::string(CompareOpText(op));
  return std::nullopt;
}

// The result points into root, so it is valid only while that JSON lives unchanged. For
// "debug.objects.0.name" the walk takes two keys, then array element 0, then a key.
const nlohmann::json* FindPath(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* at = &root;
  size_t pos = 0;
  while (true) {
    size_t dot = path.find('.', pos);
    std::string_view part =
        path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    // An empty path, a doubled dot and a trailing dot all end here with no value.
    if (part.empty()) return nullptr;
    // Objects are tested first, so a part made of digits is still an ordinary key inside an
    // object.
    if (at->is_object()) {
      auto it = at->find(std::string(part));
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array() && IsIndex(part)) {
      unsigned long long i = 0;
      auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), i);
      // An index too large for the integer type is reported through ec and treated like one past
      // the end of the array.
      if (ec != std::errc() || i >= at->size()) return nullptr;
      at = &(*at)[static_cast<size_t>(i)];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) return at;
    pos = dot + 1;
  }
}

ConditionCheck Evaluate(const Condition& c, const nlohmann::json& dump) {
  const nlohmann::json* found = FindPath(dump, c.path);
  if (!found) return {false, "no value at " + c.path};
  const nlohmann::json& j = *found;
  ConditionCheck out;
  out.detail = c.path + " is " + j.dump();
  const ConditionValue& v = c.value;
  bool equality = c.op == CompareOp::Equal || c.op == CompareOp::NotEqual;

  if (j.is_number()) {
    // A type mismatch returns with holds still false, even for !=, so a number compared with a
    // quoted "3" meets neither == nor !=.
    if (v.quoted || !v.number) {
      out.detail += " (a number)";
      return out;
    }
    out.holds = Compare(j.get<double>(), c.op, *v.number);
  } else if (j.is_string()) {
    if (!equality) {
      out.detail += " (a string, not a number)";
      return out;
    }
    // The text as written is compared, so bare true or 100 matches a string with the same
    // characters.
    out.holds = Equality(j.get<std::string>() == v.text, c.op);
  } else if (j.is_boolean()) {
    if (!equality || v.quoted || !v.boolean) {
      out.detail += " (true or false)";
      return out;
    }
    out.holds = Equality(j.get<bool>() == *v.boolean, c.op);
  } else if (j.is_null()) {
    // Only bare null equals a JSON null. Another bare word leaves v.null false, so == fails and !=
    // holds.
    out.holds = equality && !v.quoted && Equality(v.null, c.op);
  } else {
    out.detail =
        c.path + " is " + (j.is_array() ? "an array" : "an object") + ", not a single value";
  }
  return out;
}

}  // namespace automation
