/*
 * Checks which pointer callbacks MouseTriggers relays for a given mask, and in which order. Play
 * takes the pointer through one visit to a collider with all five events bound to a log line, so
 * the returned list shows the events and the component's own lines in sequence.
 */
#include "game/toolkit/behaviours/MouseTriggers.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/TestEngine.h"

namespace {

using Events = MouseTriggers::MouseTriggersEvents;
using Strings = std::vector<std::string>;

class MouseTriggersTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    // Screen and world coordinates coincide here, so {0, 0} lands on the button and {9, 9} misses
    // it.
    engine::Physics2D::SetScreenToWorld([](engine::Vector2 s) { return s; });
  }
  void TearDown() override {
    engine::Physics2D::SetScreenToWorld(nullptr);
    EngineTest::TearDown();
  }
  // Enter, over, press, release, leave; returns the log lines, each event bound to log "event".
  Strings Play(Events triggers) {
    engine::SceneObject* o = CreateObject("Button3D");
    o->AddComponent<engine::BoxCollider2D>();
    auto* m = o->AddComponent<MouseTriggers>();
    m->triggers = triggers;
    for (auto* e : {&m->m_OnMouseDown, &m->m_OnMouseUp, &m->m_OnMouseEnter, &m->m_OnMouseExit, &m->m_OnMouseOver})
      e->AddListener([] { engine::Log::Info("event"); });
    MovePointer({9, 9});
    Step();
    // Drops anything logged while starting up, so the list begins with the visit itself.
    log().Clear();
    MovePointer({0, 0});
    Step();
    PressPointer({0, 0});
    Step();
    ReleasePointer({0, 0});
    Step();
    MovePointer({9, 9});
    Step();
    engine::SceneObject::DestroyImmediate(o);
    return log().Messages();
  }
};

TEST_F(MouseTriggersTest, RelaysOnlyTheSelectedCallbacksEventFirstThenItsLine) {
  EXPECT_EQ(Play(Events(3)), (Strings{"event", "Mouse Down", "event", "Mouse Up"}));
  // Over comes once for each of the three steps that end with the pointer inside: move, press and
  // release.
  EXPECT_EQ(Play(Events(4 | 8 | 16)), (Strings{"event", "Mouse Enter", "event", "Mouse Over", "event", "Mouse Over",
                                               "event", "Mouse Over", "event", "Mouse Exit"}));
  EXPECT_TRUE(Play(Events::None).empty());
}

}  // namespace
