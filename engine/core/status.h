#pragma once
// How a call that can fail says so, everywhere in the engine: it returns a Status, which is ok
// or holds why not, or, when it also gives something back, a Result<T>: the value, or the
// failed Status in its place. `why` is a clause written to be placed inside the caller's own
// log line ("libm.so.6 has no function cosf"); the caller decides what the failure means.
//
//   if (Status s = mesh.Build(boxes, settings); !s.ok()) log::Error("bake failed: ", s.why());
//   Result<std::unique_ptr<RuntimeLibrary>> lib = RuntimeLibrary::Open("libm.so.6");
//   if (!lib.ok()) log::Error(lib.why());
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
 public:
  Status() = default;  // ok
  static Status Failed(std::string why) {
    Status s;
    s.failed_ = true;
    s.why_ = std::move(why);
    return s;
  }
  bool ok() const { return !failed_; }
  // Empty when ok.
  const std::string& why() const { return why_; }

 private:
  bool failed_ = false;
  std::string why_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  // A failed status only: a Result without a value says why.
  Result(Status failed) : status_(std::move(failed)) { assert(!status_.ok()); }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  const std::string& why() const { return status_.why(); }
  // Only when ok.
  T& value() { return *value_; }
  const T& value() const { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace engine
