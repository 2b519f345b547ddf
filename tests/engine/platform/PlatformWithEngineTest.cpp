// The platform layer as the running engine uses it: notices reach components, and values
// changed in a frame are on disk when the frame ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::PreferenceStore;

namespace {

class NoticeRecorder : public engine::Component {
 public:
  std::vector<std::string>* notices = nullptr;
  void OnApplicationPause(bool paused) override {
    notices->push_back(paused ? "pause" : "resume");
    PreferenceStore::SetInt("PausedAt", paused ? 1 : 0);  // written while pausing
  }
  void OnApplicationFocus(bool focused) override { notices->push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { PreferenceStore::SetString("LastWords", "bye"); }
};

class Writer : public engine::Component {
 public:
  int value = 0;
  void Update() override { PreferenceStore::SetInt("Coins", value); }
};

class PlatformWithEngineTest : public engine::test::EngineTest {
 protected:
  std::vector<std::string> notices_;
};

TEST_F(PlatformWithEngineTest, NoticesReachComponentsAndAPauseSavesWhatTheyWrote) {
  auto* r = Create<NoticeRecorder>("Recorder");
  r->notices = &notices_;
  Step();
  Application::NotifyFocus(false);
  Application::NotifyPause(true);
  EXPECT_FALSE(PreferenceStore::Dirty());
  Application::NotifyPause(false);
  Application::NotifyFocus(true);
  EXPECT_EQ(notices_, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(PlatformWithEngineTest, AQuitRequestRunsTheQuitHooksThenSaves) {
  auto* r = Create<NoticeRecorder>("Recorder");
  r->notices = &notices_;
  Step();
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Step();
  EXPECT_FALSE(PreferenceStore::Dirty());
  PreferenceStore::Close();
  PreferenceStore::Open();
  EXPECT_EQ(PreferenceStore::GetString("LastWords"), "bye");
}

TEST(PlatformProcessTest, AProcessKilledRightAfterAFrameKeepsThatFramesValues) {
  const engine::test::TempFolder folder("frame");
  const fs::path dir = folder.path();
  PreferenceStore::Close();  // the child must not inherit an open SQLite connection
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    engine::Engine::Options options;
    auto clock = std::make_shared<engine::ManualClock>();
    options.clock = clock;
    options.dataDir = dir.string();
    auto* e = new engine::Engine(options);  // never destroyed: the process dies without cleanup
    e->SetActiveScene(e->CreateScene("Kill"));
    auto* w = engine::SceneObject::Create("Writer")->AddComponent<Writer>();
    w->value = 41;
    clock->Advance(1.0 / 60);
    e->Frame();
    w->value = 42;
    clock->Advance(1.0 / 60);
    e->Frame();
    _exit(PreferenceStore::Dirty() ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  Application::SetPersistentDataPath(dir);
  PreferenceStore::Open();
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 42);
  PreferenceStore::Close();
  Application::SetPersistentDataPath("");
}

// A test's data folder is gone once its program has ended, even when the store opened there
// again after the test engine had removed it (the last user of the store is not always first).
TEST(PlatformProcessTest, ATestsDataFolderIsGoneWhenItsProgramEndsEvenIfTheStoreWroteThereLate) {
  const engine::test::TempFolder report("report");
  PreferenceStore::Close();  // the child must not inherit an open SQLite connection
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string dir;
    {
      engine::test::TestEngine te;
      dir = te.dataDir().string();
    }
    PreferenceStore::SetInt("late", 1);  // opens the store under the folder just removed
    PreferenceStore::Close();
    std::ofstream(report / "dir.txt") << dir;
    std::exit(fs::exists(dir) ? 0 : 2);  // an ordinary end of the program
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the late store did not make the folder again";
  std::ifstream in(report / "dir.txt");
  std::string dir;
  std::getline(in, dir);
  ASSERT_FALSE(dir.empty());
  EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
