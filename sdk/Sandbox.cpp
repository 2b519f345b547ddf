/*
 * Keeps one JSON object of settings per engine run and delivers callbacks on the main loop after a
 * real-time wait. Load replaces the object and Set changes single values, while Section and Find
 * read it. Post works out a deadline, and PostWhenDue queues itself again until the clock gets
 * there.
 */
#include "sdk/Sandbox.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/MainThread.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"

namespace sdk {
namespace {

struct Settings {
  nlohmann::json doc = nlohmann::json::object();
};
nlohmann::json& Document() { return engine::RunState<Settings>().doc; }

// Re-posts itself each frame until its real-time deadline: stand-ins keep no polling of their
// own, and nothing is queued while no callback is pending.
void PostWhenDue(double due, std::shared_ptr<std::function<void()>> callback) {
  engine::MainThread::Post([due, callback] {
    if (engine::Time::unscaledTimeAsDouble() + engine::Time::deadlineSlack >= due) {
      (*callback)();
    } else {
      PostWhenDue(due, callback);
    }
  });
}

}  // namespace

void Sandbox::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot read the sandbox settings");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error(path + ": the sandbox settings must be a JSON object");
  // Reached only after parsing and the object check succeed, so a bad file leaves the earlier
  // settings as they were. A good one replaces them whole, including values scripted with Set.
  Document() = std::move(doc);
}

void Sandbox::LoadDefault() {
  const std::string path = engine::Assets::FullPath("settings/sandbox.json");
  if (std::filesystem::is_regular_file(path)) Load(path);
}

nlohmann::json Sandbox::Section(const std::string& name) {
  auto it = Document().find(name);
  return it != Document().end() && it->is_object() ? *it : nlohmann::json::object();
}

const nlohmann::json* Sandbox::Find(const std::string& pointer) {
  try {
    const nlohmann::json::json_pointer p(pointer);
    // A malformed pointer throws in the constructor above and counts as absent. The result points
    // into the live document, so use it before the next Set or Load.
    return Document().contains(p) ? &Document().at(p) : nullptr;
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
}

void Sandbox::Set(const std::string& pointer, nlohmann::json value) {
  Document()[nlohmann::json::json_pointer(pointer)] = std::move(value);
}

void Sandbox::Post(double latencySeconds, std::function<void()> callback) {
  // A negative latency counts as zero.
  const double due = engine::Time::unscaledTimeAsDouble() + (latencySeconds > 0 ? latencySeconds : 0.0);
  PostWhenDue(due, std::make_shared<std::function<void()>>(std::move(callback)));
}

}  // namespace sdk
