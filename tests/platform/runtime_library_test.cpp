// A library opened at run time gives its functions by name, and says clearly what is missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/status.h"
#include "engine/platform/runtime_library.h"

using namespace engine;

namespace {

// Checks run against the real libm and against a library name that is expected not to open, first
// with single Find lookups, then with LoadApi filling a whole table. MathApi is that table, and a
// lambda binds its two pointers one after the other.
struct MathApi {
  double (*cos)(double) = nullptr;
  double (*sqrt)(double) = nullptr;
};

}  // namespace

TEST(RuntimeLibrary, FindsAFunctionByNameAndCallsIntoTheLibrary) {
  auto lib = RuntimeLibrary::Open("libm.so.6");
  ASSERT_TRUE(lib.ok()) << lib.why();
  double (*cosine)(double) = nullptr;
  const Status found = lib.value()->Find(cosine, "cos");
  // Has to be an ASSERT: a failed lookup leaves the pointer null, and the call below would crash.
  ASSERT_TRUE(found.ok()) << found.why();
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(RuntimeLibrary, AMissingLibraryOrFunctionIsNamedInTheReason) {
  const auto none = RuntimeLibrary::Open("libsg-no-such-library.so.7");
  EXPECT_FALSE(none.ok());
  EXPECT_NE(none.why().find("libsg-no-such-library.so.7"), std::string::npos) << none.why();

  auto lib = RuntimeLibrary::Open("libm.so.6");
  ASSERT_TRUE(lib.ok()) << lib.why();
  // Starts at a working function so that the null check below proves Find cleared it; a null start
  // would pass even if Find never touched the pointer.
  double (*missing)(double) = [](double x) { return x; };
  const Status found = lib.value()->Find(missing, "sg_no_such_function");
  EXPECT_FALSE(found.ok());
  EXPECT_EQ(missing, nullptr) << "a function not found is left null, never stale";
  EXPECT_EQ(found.why(), "libm.so.6 has no function sg_no_such_function");
}

TEST(RuntimeLibrary, ATableIsCompleteOnlyWhenEveryFunctionIsFound) {
  const struct {
    const char* soname;
    const char* second;  // the name looked up for MathApi::sqrt
    bool complete;
    const char* reason;  // a part of `why` when incomplete
  } cases[] = {
      {"libm.so.6", "sqrt", true, ""},
      {"libm.so.6", "sg_sqrt", false, "has no function sg_sqrt"},
      {"libsg-no-such-library.so.7", "sqrt", false, "libsg-no-such-library.so.7"},
  };
  for (const auto& c : cases) {
    const LoadedApi<MathApi> l =
        LoadApi<MathApi>(c.soname, [&](const RuntimeLibrary& lib, MathApi& api) {
          // Stops at the first failure so its reason reaches l.status. With "sg_sqrt", cos binds,
          // the second lookup fails, and the status names sg_sqrt.
          if (Status found = lib.Find(api.cos, "cos"); !found.ok()) return found;
          return lib.Find(api.sqrt, c.second);
        });
    EXPECT_EQ(l.status.ok(), c.complete) << c.soname << " " << c.second;
    if (c.complete) {
      EXPECT_DOUBLE_EQ(l.api.sqrt(9.0), 3.0);
    } else {
      EXPECT_NE(l.status.why().find(c.reason), std::string::npos) << l.status.why();
    }
  }
}
