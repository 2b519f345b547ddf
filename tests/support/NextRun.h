#pragma once
// Checks that what a run keeps ends with it: each case plays in a run of its own, that run
// ends, and the next run must start clean.
#include <functional>
#include <vector>

#include "support/TestEngine.h"

namespace engine::test {

struct NextRunCase {
  const char* name;
  std::function<void(TestEngine&)> leave;  // what the first run leaves behind
  std::function<bool(TestEngine&)> fresh;  // whether the next run starts clean
};

// One expectation per case, traced by its name.
void ExpectNextRunsFresh(const std::vector<NextRunCase>& cases);

}  // namespace engine::test
