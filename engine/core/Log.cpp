/*
 * Sends each log line to stderr and then to the registered sinks, and lets a LogCapture gather
 * those lines for later lookups. The free functions fetch their shared state through State() on
 * every call, so they act on the log that is current at that moment. The level helpers test the
 * switch before they call Write, which does not test it again.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/RunState.h"

namespace engine {

namespace {
struct Sinks {
  std::mutex mutex;
  // Ids only grow, so walking the map by key calls the sinks in the order they were added.
  std::map<int, Log::Sink> sinks;
  bool console = true;
  bool enabled = true;
};

Sinks& State() { return RunState<Sinks>(); }

// Ids never repeat in the process, so that a capture that outlives its run removes nothing of
// the next one.
int NextSinkId() {
  static std::atomic<int> next{0};
  return ++next;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info: ";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  // Reached only by a value outside the enumerators, whose line is then printed without a prefix.
  return "";
}
}  // namespace

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool on) { State().enabled = on; }

void Log::Write(LogLevel level, const std::string& message) {
  Sinks& s = State();
  std::vector<Sink> targets;
  bool console;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    console = s.console;
    targets.reserve(s.sinks.size());
    // Copies the functions, so a sink that removes another during this write does not stop it from
    // hearing this line, and one added meanwhile starts with the next.
    for (auto& [id, sink] : s.sinks) targets.push_back(sink);
  }
  if (console) std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
  // Sinks run outside the lock: one may log or remove itself.
  LogEntry entry{level, message};
  for (auto& sink : targets) sink(entry);
}

void Log::Fault(const std::string& message) { Write(LogLevel::Error, message); }

int Log::AddSink(Sink sink) {
  Sinks& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  const int id = NextSinkId();
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  Sinks& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Erasing an id that is not in the map does nothing, so removing twice is harmless.
  s.sinks.erase(id);
}

void Log::SetConsole(bool on) {
  Sinks& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.console = on;
}

LogCapture::LogCapture() : id_(Log::AddSink(Sink())) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

Log::Sink LogCapture::Sink() {
  // Holds a pointer to this capture, not a copy of it, so the sink must not be called after the
  // capture is gone.
  return [this](const LogEntry& e) { entries_.push_back(e); };
}

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.message);
  return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(const std::string& exactMessage) const {
  for (auto& e : entries_)
    if (e.message == exactMessage) return true;
  return false;
}

// An empty part matches any entry, but the answer is still false when nothing was captured.
bool LogCapture::ContainsSubstring(const std::string& part) const {
  for (auto& e : entries_)
    if (e.message.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
