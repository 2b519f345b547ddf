/*
 * Plays each case through two harnesses in turn.
 */
#include "support/NextRun.h"

#include <memory>

namespace engine::test {

void ExpectNextRunsFresh(const std::vector<NextRunCase>& cases) {
  for (const NextRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto te = std::make_unique<TestEngine>();
    c.leave(*te);
    // Ends the first run before the next is built, as only one engine may live at a time.
    te.reset();
    te = std::make_unique<TestEngine>();
    EXPECT_TRUE(c.fresh(*te));
  }
}

}  // namespace engine::test
