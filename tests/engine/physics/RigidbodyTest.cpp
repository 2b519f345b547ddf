#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

class RigidbodyTest : public test::EngineTest {};

// The flags combine in scene files as the freeze checkboxes of an editor would store them.
TEST_F(RigidbodyTest, ConstraintsLoadAsCombinedFlags) {
  SceneDocument doc{"body.json", Json::parse(R"({"objects": [
    {"name": "Ball", "components": [{"type": "Rigidbody", "fields": {"constraints": "FreezePosition|FreezeRotationZ"}}]},
    {"name": "Box", "components": [{"type": "Rigidbody", "fields": {"constraints": 126}}]}]})")};
  auto built = BuildScene(doc, scene());
  EXPECT_EQ(static_cast<int>(built.roots[0]->GetComponent<Rigidbody>()->constraints), 14 + 64);
  EXPECT_EQ(built.roots[1]->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
}

}  // namespace
}  // namespace engine
