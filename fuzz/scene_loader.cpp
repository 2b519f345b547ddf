// libFuzzer target: the scene loader (see SceneInput.h), on an engine made once with the
// project's content folder, logging off.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/SceneInput.h"

namespace {
// Never destroyed: statics it uses (the preference store) may go first at exit.
engine::Engine* g_engine = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto data = std::filesystem::temp_directory_path() / "glossmend-fuzz-scene";
  engine::Engine::Options o;
  o.contentDir = std::string(GLOSSMEND_SOURCE_DIR) + "/content";
  o.dataDir = data.string();
  g_engine = new engine::Engine(o);
  engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glossmend::fuzz::SceneInput(*g_engine, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
