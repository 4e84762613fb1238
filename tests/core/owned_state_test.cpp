// What a module keeps for an owner: every owner has its own struct of each type, made once.
#include <gtest/gtest.h>

#include "engine/core/owned_state.h"

using engine::OwnedState;

namespace {

struct Counter {
  int n = 0;
};
struct Other {
  int n = 0;
};

TEST(OwnedState, EachOwnerKeepsOneStructOfEachType) {
  OwnedState a, b;
  a.Get<Counter>().n = 1;
  b.Get<Counter>().n = 2;
  a.Get<Other>().n = 3;
  EXPECT_EQ(a.Get<Counter>().n, 1);
  EXPECT_EQ(b.Get<Counter>().n, 2);
  EXPECT_EQ(a.Get<Other>().n, 3);
  EXPECT_EQ(b.Get<Other>().n, 0);
  EXPECT_EQ(&a.Get<Counter>(), &a.Get<Counter>());
}

}  // namespace
