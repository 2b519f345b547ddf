/*
 * Creates uniquely named folders and records each in a process-wide list guarded by a lock. An
 * object's removal leaves its entry on that list, which is what lets the sweep at exit catch later
 * writes.
 */
#include "support/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine::test {
namespace {

// Every folder made here; swept once more at exit by the process that made it (a forked child
// that ends leaves its parent's folders alone).
struct Made {
  std::mutex lock;
  std::vector<std::pair<pid_t, std::filesystem::path>> paths;
  ~Made() {
    for (const auto& [maker, p] : paths) {
      if (maker != ::getpid()) continue;
      // Errors go into ec and are ignored, because a throw from a destructor would end the
      // program.
      std::error_code ec;
      std::filesystem::remove_all(p, ec);
    }
  }
};

Made& AllMade() {
  static Made made;
  return made;
}

}  // namespace

TempFolder::TempFolder(const std::string& what) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / ("glossmend-" + what + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder under " + base.string());
  path_ = pattern;
  maker_ = ::getpid();
  Made& made = AllMade();
  std::lock_guard<std::mutex> hold(made.lock);
  made.paths.emplace_back(::getpid(), path_);
}

TempFolder::~TempFolder() { Remove(); }

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)), maker_(other.maker_) {
  // An empty path marks an object that owns nothing, so the moved-from one removes nothing.
  other.path_.clear();
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::move(other.path_);
    maker_ = other.maker_;
    other.path_.clear();
  }
  return *this;
}

void TempFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ec;
  // In a forked child the object merely forgets the path.
  if (maker_ == ::getpid()) std::filesystem::remove_all(path_, ec);
  path_.clear();
}

}  // namespace engine::test
