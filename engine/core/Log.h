#pragma once
// Logging with a switch that is tested before any formatting. Messages use "{0}" placeholders
// (fmt syntax). Sinks: the console by default, plus any number of others (tests). The switch,
// the sinks and the console belong to the running engine (its run starts with logging on, the
// console on and no other sink); outside any run, one log serves the process.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static bool Enabled();
  static void SetEnabled(bool on);

  static void Info(const std::string& message) {
    if (Enabled()) Write(LogLevel::Info, message);
  }
  static void Warning(const std::string& message) {
    if (Enabled()) Write(LogLevel::Warning, message);
  }
  static void Error(const std::string& message) {
    if (Enabled()) Write(LogLevel::Error, message);
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    if (Enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    if (Enabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    if (Enabled()) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Engine faults (a caught exception in a hook) bypass the switch: they are never silent.
  static void Fault(const std::string& message);

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);    // returns an id for RemoveSink, unique in the process
  static void RemoveSink(int id);   // an id of another log (a run that ended) is ignored
  static void SetConsole(bool on);  // the console sink, on by default

  static void Write(LogLevel level, const std::string& message);
};

// Collects log lines while alive (tests): those of the log that is current when it is made.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  // A sink that adds to this capture, for Engine::Options::logSink: it hears that run's log
  // from its first line. The capture must outlive the run.
  Log::Sink Sink();
  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Messages() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(const std::string& exactMessage) const;
  bool ContainsSubstring(const std::string& part) const;
  void Clear() { entries_.clear(); }

 private:
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
