// A library opened at run time gives its functions by name, and says clearly what is missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/runtime_library.h"

using namespace engine;

namespace {

// These tests open the C maths library by its soname, look functions up by name into typed
// pointers and call through them. The first two use Open and Find directly, while the last goes
// through LoadApi, whose callback fills this table from the library it is handed. Failure shows as
// a null library, a false result or an incomplete table, with the reason left in a string.
struct MathApi {
  double (*cos)(double) = nullptr;
  double (*sqrt)(double) = nullptr;
};

}  // namespace

TEST(RuntimeLibrary, FindsAFunctionByNameAndCallsIntoTheLibrary) {
  std::string why;
  auto lib = RuntimeLibrary::Open("libm.so.6", &why);
  ASSERT_NE(lib, nullptr) << why;
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(lib->Find(cosine, "cos", &why)) << why;
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(RuntimeLibrary, AMissingLibraryOrFunctionIsNamedInTheReason) {
  std::string why;
  EXPECT_EQ(RuntimeLibrary::Open("libsg-no-such-library.so.7", &why), nullptr);
  EXPECT_NE(why.find("libsg-no-such-library.so.7"), std::string::npos) << why;

  auto lib = RuntimeLibrary::Open("libm.so.6", &why);
  ASSERT_NE(lib, nullptr) << why;
  // Starts at a real function, so the null check below proves that Find cleared it; a pointer that
  // began null would prove nothing.
  double (*missing)(double) = [](double x) { return x; };
  EXPECT_FALSE(lib->Find(missing, "sg_no_such_function", &why));
  EXPECT_EQ(missing, nullptr) << "a function not found is left null, never stale";
  EXPECT_EQ(why, "libm.so.6 has no function sg_no_such_function");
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
        LoadApi<MathApi>(c.soname, [&](const RuntimeLibrary& lib, MathApi& api, std::string* why) {
          // && stops at the first missing name, so `why` keeps that name's reason: with sg_sqrt,
          // cos is found first and the reason names sg_sqrt.
          return lib.Find(api.cos, "cos", why) && lib.Find(api.sqrt, c.second, why);
        });
    EXPECT_EQ(l.complete, c.complete) << c.soname << " " << c.second;
    if (c.complete) {
      EXPECT_DOUBLE_EQ(l.api.sqrt(9.0), 3.0);
    } else {
      EXPECT_NE(l.why.find(c.reason), std::string::npos) << l.why;
    }
  }
}
