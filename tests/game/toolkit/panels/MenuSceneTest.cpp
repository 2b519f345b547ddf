/*
 * Loads a menu scene and follows a player through it: ask to quit, refuse in the popup, then play.
 * Find and ButtonAt reach the objects by path, hidden ones included.
 */
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/platform/Application.h"

namespace panelstest {
namespace {

// The panel manager and its button records as a scene file sets them.
class MenuSceneTest : public PanelsTest {
 protected:
  SceneObject* Find(const std::string& path) {
    for (SceneObject* root : scene().GetRootObjects()) {
      if (path == root->GetName()) return root;
      // The added "/" keeps a root from matching a longer name that merely starts the same. For
      // GenericPopup/Second/Label the first 13 characters are cut, and Second/Label is looked up
      // below the root.
      if (path.rfind(root->GetName() + "/", 0) == 0)
        if (Transform* t = root->transform().Find(path.substr(root->GetName().size() + 1))) return &t->GetSceneObject();
    }
    return nullptr;
  }
  // The path must exist, as the result of Find is used unchecked.
  Button* ButtonAt(const std::string& path) { return Find(path)->GetComponent<Button>(); }
};

TEST_F(MenuSceneTest, ASceneWiresItsPanelsButtonsAndPopup) {
  LoadNow("Menu");
  Step();
  EXPECT_EQ(Find("MainMenuPanel/Coins")->GetComponent<Text>()->text(), "10");

  ButtonAt("MainMenuPanel/Quit")->Press();
  EXPECT_TRUE(Find("GenericPopup")->activeSelf());
  AdvanceSeconds(0.7);
  EXPECT_EQ(Find("GenericPopup/Message")->GetComponent<Text>()->text(), "Leave?");
  EXPECT_EQ(Find("GenericPopup/Second/Label")->GetComponent<Text>()->text(), "No");
  ButtonAt("GenericPopup/Second")->Press();
  EXPECT_FALSE(Find("GenericPopup")->activeSelf());
  EXPECT_FALSE(Application::quitRequested());

  ButtonAt("MainMenuPanel/Play")->Press();
  EXPECT_TRUE(Find("PlayPanel")->activeSelf());
  EXPECT_FALSE(Find("MainMenuPanel")->activeSelf());
}

}  // namespace
}  // namespace panelstest
