/*
 * Holds the app-wide settings and answers of one engine run in a single AppState, which the static
 * methods reach through A(). The data folder and the reachability answer each have an override
 * that wins over the value worked out from the system. Links are checked first and only then
 * handed to an opener, and desktop openers are child processes that are collected later without
 * waiting. Quit only raises a flag, which the platform module reads at the end of the frame.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/PreferenceStore.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

struct AppState {
  RuntimePlatform platform = RuntimePlatform::Android;
  // Empty means no override, so DefaultDataPath() decides.
  std::string dataPathOverride;
  int sleepTimeout = SleepTimeout::SystemSetting;
  Application::UrlOpener opener;
  bool quitRequested = false;
  std::optional<NetworkReachability> reachability;  // forced answer; empty: live query
  std::vector<pid_t> openers;                       // spawned desktop openers not reaped yet
  int vibrations = 0;
  ~AppState();  // reaps the openers that have finished
};

AppState& A() { return RunState<AppState>(); }

// Picks the first usable base: XDG_DATA_HOME, HOME, the user's passwd entry, then the temp folder.
// With only HOME=/home/u set, the result is /home/u/.local/share/glossmend.
std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored, since it would make the folder depend on the working directory.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "glossmend").string();
  const char* home = std::getenv("HOME");
  std::string base = home && home[0] == '/' ? home : "";
  if (base.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = pw->pw_dir;
  }
  if (base.empty()) base = fs::temp_directory_path().string();
  return (fs::path(base) / ".local" / "share" / "glossmend").string();
}

// Collects finished children so that they do not stay behind as zombies. WNOHANG makes each check
// return at once.
void ReapOpeners(std::vector<pid_t>& pids) {
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    pid_t r = waitpid(pids[i], &status, WNOHANG);
    // Zero means the child is still running. A pid or an error (-1, no such child) both end the
    // tracking, and i stays put because erase moves the next entry into its place.
    if (r == 0) {
      ++i;
    } else {
      pids.erase(pids.begin() + static_cast<long>(i));
    }
  }
}

// Openers still running are not waited for, so ending a run cannot hang on a browser.
AppState::~AppState() { ReapOpeners(openers); }

// Hands the link to the desktop opener as one argument: no shell ever sees it.
bool SpawnDesktopOpener(const std::string& url) {
  // Each new link is also the occasion to collect earlier openers, which keeps the list short
  // during a long run.
  ReapOpeners(A().openers);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With standard input on /dev/null, the opener cannot take input from the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  std::string arg = url;
  // argv needs writable char pointers, hence the local string copies, which must live until the
  // spawn call returns.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error code itself, so rc and not errno goes to strerror. Success
  // means that the opener was started, not that it managed to show the link.
  if (rc != 0) {
    Log::Warning("Application: cannot start xdg-open: " + std::string(std::strerror(rc)));
    return false;
  }
  A().openers.push_back(pid);
  return true;
}

// Decodes one UTF-8 sequence at `i`; false when it is malformed.
bool NextCodePoint(const std::string& s, size_t& i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
  // start a sequence. For E2 82 AC, extra is 2 and the bits join to 0x20AC.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  // A sequence cut off by the end of the string is refused before any byte past it is read.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
  cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + static_cast<size_t>(k));
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Smallest value that each length may encode. C0 AF decodes to 0x2F, below 0x80, so this
  // overlong form of "/" is refused, as are surrogates and values above 0x10FFFF. The index moves
  // on only after success.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

// The range 0x7F to 0xA0 takes in DEL, the C1 controls and the no-break space; the later values
// are Unicode spaces, line separators and the byte order mark.
bool IsSpaceOrControl(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The link as a log line may show it: anything unprintable as \xNN.
std::string Printable(const std::string& s) {
  // A newline becomes \x0A, so a refused link cannot split its log entry into several lines.
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform p) { A().platform = p; }
bool Application::isPlaying() { return Engine::Exists(); }

std::string Application::persistentDataPath() {
  AppState& a = A();
  std::string path = a.dataPathOverride.empty() ? DefaultDataPath() : a.dataPathOverride;
  std::error_code ec;
  // Checked on every call, so a folder deleted during the run is made again. If creation fails,
  // the error is logged and the path is still returned.
  if (!fs::is_directory(path, ec)) {
    fs::create_directories(path, ec);
    if (ec) Log::Error("Application: cannot create the data folder " + path + ": " + ec.message());
  }
  return path;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
  AppState& a = A();
  // Normalising lets /data/x/../y and /data/y compare equal, so naming the current folder again
  // leaves the store open. An empty path drops the override.
  std::string next = path.empty() ? std::string() : fs::absolute(path).lexically_normal().string();
  if (next == a.dataPathOverride) return;
  if (PreferenceStore::IsOpen()) PreferenceStore::Close();
  a.dataPathOverride = next;
}

// Kept by the engine's core, whose frame loop paces itself by it.
int Application::targetFrameRate() { return Time::targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps); }
int Application::sleepTimeout() { return A().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { A().sleepTimeout = timeout; }

bool Application::IsOpenableUrl(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    size_t n = std::strlen(prefix);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (rest == 0) return false;
  // A host must follow the scheme: "https:///x" or "https://?q" name no place.
  size_t hostEnd = url.find_first_of("/?#", rest);
  // With no "/", "?" or "#" after the scheme, the authority runs to the end of the link.
  std::string authority = url.substr(rest, hostEnd == std::string::npos ? std::string::npos : hostEnd - rest);
  size_t at = authority.rfind('@');
  std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host[0] == ':') return false;
  // Walks code points over the whole link, so malformed UTF-8 is refused along with spaces and
  // controls.
  for (size_t i = 0; i < url.size();) {
    char32_t cp = 0;
    if (!NextCodePoint(url, i, cp) || IsSpaceOrControl(cp)) return false;
  }
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Application: refused to open the link \"" + Printable(url) +
                 "\" (only absolute http or https links without white space or control characters)");
    return false;
  }
  AppState& a = A();
  // A custom opener replaces only this last step; the check above applies to it too.
  return a.opener ? a.opener(url) : SpawnDesktopOpener(url);
}

void Application::SetUrlOpener(UrlOpener opener) { A().opener = std::move(opener); }

void Application::Quit() { A().quitRequested = true; }
bool Application::quitRequested() { return A().quitRequested; }

void Application::NotifyPause(bool paused) {
  if (Engine::Exists()) Engine::Current().BroadcastPause(paused);
  // After the components' own pause hooks, so that what they write on pause is kept too.
  if (paused) PreferenceStore::Save();
}

void Application::NotifyFocus(bool focused) {
  if (Engine::Exists()) Engine::Current().BroadcastFocus(focused);
}

namespace {

// A file that cannot be opened gives an empty string, which the callers treat as no information.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// IFF_UP in /sys/class/net/<iface>/flags (hexadecimal text).
bool InterfaceUp(const std::string& iface) {
  // The name becomes part of a path, so anything that could lead out of the interface's own folder
  // is refused.
  if (iface.empty() || iface.find('/') != std::string::npos || iface == "." || iface == "..") return false;
  const std::string text = ReadWhole("/sys/class/net/" + iface + "/flags");
  if (text.empty()) return false;
  try {
    // "0x1003" has its lowest bit set, so the interface is up. Text that is no number makes stoul
    // throw, which counts as down.
    return (std::stoul(text, nullptr, 16) & 0x1) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The first usable default route decides, and IPv6 is looked at only when IPv4 has none. Empty
// tables give NotReachable.
NetworkReachability ReachabilityFromRouteTables(const std::string& ipv4Routes, const std::string& ipv6Routes,
                                                const std::function<bool(const std::string& iface)>& isUp) {
  auto usable = [&](const std::string& iface) { return iface != "lo" && isUp(iface); };
  // IPv4: "Iface Destination Gateway Flags ..." after a header line, numbers in hex; a default
  // route has destination 0 and mask 0, and the route's own up flag (RTF_UP = 1).
  std::istringstream v4(ipv4Routes);
  std::string line;
  std::getline(v4, line);  // header
  while (std::getline(v4, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
    // Lines with too few fields are skipped, not treated as the end of the table.
    if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    unsigned long flagBits = 0;
    try {
      flagBits = std::stoul(flags, nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    // A row with flags 0003 passes the up test. The interface is asked about last, so isUp runs
    // only for default routes.
    if (dest == "00000000" && mask == "00000000" && (flagBits & 0x1) && usable(iface))
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  // IPv6: "dest prefixlen src srcprefixlen nexthop metric refcnt use flags iface", no header.
  std::istringstream v6(ipv6Routes);
  while (std::getline(v6, line)) {
    std::istringstream f(line);
    std::string dest, plen, src, splen, next, metric, refcnt, use, flags, iface;
    if (!(f >> dest >> plen >> src >> splen >> next >> metric >> refcnt >> use >> flags >> iface)) continue;
    unsigned long flagBits = 0;
    try {
      flagBits = std::stoul(flags, nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    // RTF_UP, and not a reject route (RTF_REJECT = 0x200): the kernel lists an unreachable
    // default on "lo" when no IPv6 route exists.
    if (dest == std::string(32, '0') && plen == "00" && (flagBits & 0x1) && !(flagBits & 0x200) && usable(iface))
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

NetworkReachability Application::internetReachability() {
  // Tests whether an answer is set, not what it is, so a forced NotReachable holds as well.
  if (A().reachability) return *A().reachability;
  return ReachabilityFromRouteTables(ReadWhole("/proc/net/route"), ReadWhole("/proc/net/ipv6_route"), InterfaceUp);
}
void Application::SetInternetReachability(NetworkReachability r) { A().reachability = r; }
void Application::ClearInternetReachabilityOverride() { A().reachability.reset(); }

void Handheld::Vibrate() {
  ++A().vibrations;
  Log::Info("Vibrate");
}

int Handheld::vibrationCount() { return A().vibrations; }

}  // namespace engine
