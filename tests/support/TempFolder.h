#pragma once
// A temporary folder of a test's own: $TMPDIR/glossmend-<what>-XXXXXX (/tmp without TMPDIR),
// removed with everything in it when the object goes. Whatever writes into it again after that
// (a store opened late, a child process still ending) is removed once more when the test program
// exits, so that no run of the suite leaves folders behind.
//
//   engine::test::TempFolder dir("prefs");
//   std::ofstream(dir / "a.txt") << "x";
#include <filesystem>
#include <string>

namespace engine::test {

class TempFolder {
 public:
  explicit TempFolder(const std::string& what = "test");
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  void Remove();
  std::filesystem::path path_;
  int maker_ = 0;  // the process that made it, the only one that removes it
};

}  // namespace engine::test
