#include "tests/app/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <regex.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace kes::test {
namespace {

std::vector<char*> CStrings(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

// One connection to the display for the queries the session asks of the X server itself.
struct TXcb {
  explicit TXcb(const std::string& display) : c(xcb_connect(display.c_str(), nullptr)) {}
  ~TXcb() { xcb_disconnect(c); }
  bool Ok() const { return c && !xcb_connection_has_error(c); }
  xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }
  xcb_connection_t* c;
};

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The words of an xdotool command line as a shell splits it: blanks between words, and quotes
// (single or double) around a part that holds blanks. The callers' texts hold no escapes.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (const char c : line) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        word += c;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

// Runs xdotool with the arguments of the command line, started straight from this process
// (no shell, no timeout(1): a test makes hundreds of these calls, and each program started
// costs a good part of the call), its error output dropped. Its standard output goes to *out
// where given. After `limit` it is ended as timeout(1) ends it (SIGTERM) and the result is
// timeout's, 124; -1 when it cannot start.
int RunXdoTool(const std::string& arguments, std::chrono::seconds limit,
               std::string* out = nullptr) {
  std::vector<std::string> argv = Words(arguments);
  argv.insert(argv.begin(), "xdotool");
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = CStrings(argv);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return -1;
  }
  // Its output until it closes it (it ends), or until the time is up.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (out) out->append(buffer, n);
  }
  close(pipeFds[0]);
  if (timedOut) kill(pid, SIGTERM);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) return 124;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

TChild::TChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& folder, const std::string& logFile, int fd3) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> args = CStrings(argv);
  std::vector<char*> envp = CStrings(env);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

TChild::~TChild() {
  Stop();
}

std::optional<int> TChild::Wait(std::chrono::milliseconds timeout) {
  if (status_ || pid_ <= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      return status_;
    }
    std::this_thread::sleep_for(10ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool TChild::Running() {
  return pid_ > 0 && !Wait(0ms);
}

void TChild::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  if (!Wait(2s)) {
    kill(pid_, SIGKILL);
    Wait(5s);
  }
}

TXSession::TXSession(int width, int height) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> env;
  // Without DISPLAY: an earlier session of this process named its own display there, and a
  // child given two entries reads the first.
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).substr(0, 8) != "DISPLAY=") env.emplace_back(*e);
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen,
                                         "-nolisten", "tcp"},
                env, "", "/dev/null", pipeFds[1]);
  close(pipeFds[1]);
  if (!xvfb_->Started()) {
    close(pipeFds[0]);
    problem_ = "Xvfb does not start (Debian package xvfb)";
    return;
  }
  std::string number;
  pollfd p{pipeFds[0], POLLIN, 0};
  char buffer[16];
  // Xvfb names its display once it is ready. On a loaded machine (a parallel ctest with
  // several sessions starting at once) that takes well over ten seconds.
  while (poll(&p, 1, 60000) > 0) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, n);
    if (number.find('\n') != std::string::npos) break;
  }
  close(pipeFds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    problem_ = "Xvfb gave no display number";
    return;
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);  // for xdotool

  std::vector<std::string> wmEnv = env;
  wmEnv.push_back("DISPLAY=" + display_);
  wm_.emplace(std::vector<std::string>{"openbox"}, wmEnv, "", "/dev/null");
  if (!wm_->Started()) {
    problem_ = "openbox does not start (Debian package openbox)";
    return;
  }
  // The window manager is ready once it names its check window on the root.
  TXcb x(display_);
  if (!x.Ok()) {
    problem_ = "cannot connect to " + display_;
    return;
  }
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  TReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, sizeof name - 1, name), nullptr),
      &std::free);
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (atom && std::chrono::steady_clock::now() < deadline) {
    TReply<xcb_get_property_reply_t> prop(
        xcb_get_property_reply(
            x.c, xcb_get_property(x.c, 0, x.Root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (prop && xcb_get_property_value_length(prop.get()) > 0) return;
    std::this_thread::sleep_for(20ms);
  }
  problem_ = "openbox did not take the display";
}

TXSession::~TXSession() {
  wm_.reset();
  xvfb_.reset();
}

// A sanitized program on a busy machine can take more than ten seconds to take the focus
// (windowactivate --sync waits for it).
int TXSession::XDoTool(const std::string& arguments) const {
  return RunXdoTool(arguments, 30s);
}

// What `xdotool search --all --onlyvisible [--pid <pid>] --name <regex>` finds, in its order,
// asked of the X server in this process: the tests poll for windows many times a second, and
// a program started for each poll cost more than the program under test. As xdotool: the root
// and then, level after level, each window's children are checked before the children's own;
// a window matches when it is viewable, carries the process id (_NET_WM_PID) where one is
// asked for, and its name (WM_NAME, each of its texts; a window without one counts as named
// "") matches the regular expression, extended and ignoring case.
std::vector<unsigned long> TXSession::Windows(const std::string& nameRegex, pid_t pid) const {
  regex_t re;
  if (regcomp(&re, nameRegex.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) return {};
  std::unique_ptr<regex_t, decltype(&regfree)> freeRe(&re, &regfree);
  TXcb x(display_);
  if (!x.Ok()) return {};
  const auto atom = [&x](std::string_view name) -> xcb_atom_t {
    TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            x.c, xcb_intern_atom(x.c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  };
  const xcb_atom_t pidAtom = atom("_NET_WM_PID");
  const xcb_atom_t utf8 = atom("UTF8_STRING");
  const xcb_atom_t netName = atom("_NET_WM_NAME");
  // The texts of a window's name as UTF-8. Qt writes WM_NAME in Latin-1 where the title fits
  // it and else as compound text, which xdotool converts with Xlib; for the latter the same
  // title in _NET_WM_NAME, which Qt writes in UTF-8, stands in for the conversion.
  const auto nameOf = [&](xcb_window_t w, const xcb_get_property_reply_t* name) -> std::string {
    if (!name || name->format != 8) return {};
    std::string text(static_cast<const char*>(xcb_get_property_value(name)),
                     static_cast<size_t>(xcb_get_property_value_length(name)));
    if (name->type == XCB_ATOM_STRING) {
      return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    }
    if (name->type == utf8 || text.empty()) return text;
    TReply<xcb_get_property_reply_t> net(
        xcb_get_property_reply(x.c, xcb_get_property(x.c, 0, w, netName, utf8, 0, 1 << 16),
                               nullptr),
        &std::free);
    if (!net || net->format != 8 || xcb_get_property_value_length(net.get()) == 0) return text;
    return std::string(static_cast<const char*>(xcb_get_property_value(net.get())),
                       static_cast<size_t>(xcb_get_property_value_length(net.get())));
  };

  // The requests for a list of windows go out together, then their answers are read.
  const auto matching = [&](const std::vector<xcb_window_t>& windows) {
    struct TAsked {
      xcb_get_window_attributes_cookie_t attributes;
      xcb_get_property_cookie_t pid;
      xcb_get_property_cookie_t name;
    };
    std::vector<TAsked> asked;
    for (const xcb_window_t w : windows) {
      asked.push_back(
          {xcb_get_window_attributes(x.c, w),
           xcb_get_property(x.c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
           xcb_get_property(x.c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16)});
    }
    std::vector<bool> matches;
    for (size_t i = 0; i < asked.size(); ++i) {
      const TAsked& a = asked[i];
      TReply<xcb_get_window_attributes_reply_t> attributes(
          xcb_get_window_attributes_reply(x.c, a.attributes, nullptr), &std::free);
      TReply<xcb_get_property_reply_t> pidProp(xcb_get_property_reply(x.c, a.pid, nullptr),
                                               &std::free);
      TReply<xcb_get_property_reply_t> nameProp(xcb_get_property_reply(x.c, a.name, nullptr),
                                                &std::free);
      bool match = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      if (match && pid > 0) {
        uint32_t windowPid = 0;
        if (pidProp && pidProp->format == 32 && xcb_get_property_value_length(pidProp.get()) >= 4) {
          std::memcpy(&windowPid, xcb_get_property_value(pidProp.get()), 4);
        }
        match = windowPid == static_cast<uint32_t>(pid);
      }
      if (match) {
        const std::string names = nameOf(windows[i], nameProp.get());
        bool named = false;
        std::istringstream texts(names);
        for (std::string text; std::getline(texts, text, '\0');) {
          named = named || regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
        }
        if (names.empty()) named = regexec(&re, "", 0, nullptr, 0) == 0;
        match = named;
      }
      matches.push_back(match);
    }
    return matches;
  };

  std::vector<unsigned long> found;
  const xcb_window_t root = x.Root();
  if (matching({root})[0]) found.push_back(root);
  std::function<void(xcb_window_t)> below = [&](xcb_window_t window) {
    TReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x.c, xcb_query_tree(x.c, window), nullptr), &std::free);
    if (!tree) return;
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    const std::vector<xcb_window_t> children(first,
                                             first + xcb_query_tree_children_length(tree.get()));
    const std::vector<bool> matches = matching(children);
    for (size_t i = 0; i < children.size(); ++i) {
      if (matches[i]) found.push_back(children[i]);
    }
    for (const xcb_window_t child : children) below(child);
  };
  below(root);
  return found;
}

std::vector<unsigned long> TXSession::WaitForWindows(const std::string& nameRegex, pid_t pid,
                                                     size_t count,
                                                     std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<unsigned long> found;
  do {
    found = Windows(nameRegex, pid);
    if (found.size() >= count) break;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return found;
}

// What `xdotool getwindowname` prints, asked of the X server in this process (tests poll a
// caption while they wait for a view to be built again): _NET_WM_NAME where the window has
// one, else WM_NAME, as it stands.
std::string TXSession::WindowName(unsigned long window) const {
  TXcb x(display_);
  if (!x.Ok()) return {};
  const char netName[] = "_NET_WM_NAME";
  TReply<xcb_intern_atom_reply_t> netAtom(
      xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, sizeof netName - 1, netName), nullptr),
      &std::free);
  for (const xcb_atom_t property :
       {netAtom ? netAtom->atom : xcb_atom_t{XCB_ATOM_NONE}, xcb_atom_t{XCB_ATOM_WM_NAME}}) {
    if (property == XCB_ATOM_NONE) continue;
    TReply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(x.c,
                               xcb_get_property(x.c, 0, static_cast<xcb_window_t>(window), property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                               nullptr),
        &std::free);
    if (!name || xcb_get_property_value_length(name.get()) == 0) continue;
    std::string text(static_cast<const char*>(xcb_get_property_value(name.get())),
                     static_cast<size_t>(xcb_get_property_value_length(name.get())));
    return text.substr(0, text.find('\0'));
  }
  return {};
}

std::optional<std::pair<int, int>> TXSession::WindowSize(unsigned long window) const {
  TXcb x(display_);
  if (!x.Ok()) return std::nullopt;
  TReply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, window), nullptr), &std::free);
  if (!g) return std::nullopt;
  return std::pair{int(g->width), int(g->height)};
}

std::optional<std::pair<int, int>> TXSession::WindowOrigin(unsigned long window) const {
  TXcb x(display_);
  if (!x.Ok()) return std::nullopt;
  TReply<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(
          x.c, xcb_translate_coordinates(x.c, static_cast<xcb_window_t>(window), x.Root(), 0, 0),
          nullptr),
      &std::free);
  if (!at) return std::nullopt;
  return std::pair{int(at->dst_x), int(at->dst_y)};
}

std::optional<std::pair<int, int>> TXSession::FrameOrigin(unsigned long window) const {
  TXcb x(display_);
  if (!x.Ok()) return std::nullopt;
  xcb_window_t w = static_cast<xcb_window_t>(window);
  for (int depth = 0; depth < 16; ++depth) {
    TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, w), nullptr),
                                        &std::free);
    if (!tree) return std::nullopt;
    if (tree->parent == tree->root) {
      TReply<xcb_get_geometry_reply_t> g(
          xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, w), nullptr), &std::free);
      if (!g) return std::nullopt;
      return std::pair{int(g->x), int(g->y)};
    }
    w = tree->parent;
  }
  return std::nullopt;
}

bool TXSession::Viewable(unsigned long window) const {
  TXcb x(display_);
  if (!x.Ok()) return false;
  TReply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr),
      &std::free);
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

unsigned long TXSession::ActiveWindow() const {
  std::string found;
  RunXdoTool("getactivewindow", 10s, &found);
  return std::strtoul(found.c_str(), nullptr, 10);
}

bool TXSession::SendKeys(unsigned long window, const std::string& keys) const {
  return XDoTool("windowactivate --sync " + std::to_string(window)) == 0 &&
         XDoTool("key --clearmodifiers " + keys) == 0;
}

bool TXSession::Grab(unsigned long window, const std::string& pngFile) const {
  const QImage picture = Picture(window);
  return !picture.isNull() && picture.save(QString::fromStdString(pngFile), "PNG");
}

QImage TXSession::Picture(unsigned long window) const {
  const auto size = WindowSize(window);
  if (!size) return {};
  TXcb x(display_);
  if (!x.Ok()) return {};
  const auto [w, h] = *size;
  TReply<xcb_get_image_reply_t> image(
      xcb_get_image_reply(
          x.c, xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, w, h, ~0u), nullptr),
      &std::free);
  if (!image || image->depth != 24) return {};
  const int length = xcb_get_image_data_length(image.get());
  if (length != w * h * 4) return {};
  return QImage(xcb_get_image_data(image.get()), w, h, w * 4, QImage::Format_RGB32).copy();
}

std::optional<QImage> TXSession::WaitForPicture(unsigned long window,
                                                const std::function<bool(const QImage&)>& test,
                                                std::chrono::milliseconds timeout) const {
  std::optional<QImage> passed;
  WaitUntil(
      [&] {
        const QImage picture = Picture(window);
        if (picture.isNull() || !test(picture)) return false;
        passed = picture;
        return true;
      },
      timeout);
  return passed;
}

QImage TXSession::SettledPicture(unsigned long window, std::chrono::milliseconds timeout,
                                 std::chrono::milliseconds still) const {
  // A text cursor blinks in a window that has the keyboard: a few pixels that change are
  // that, not a window still being drawn.
  constexpr int kCursorPixels = 64;
  const auto alike = [](const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) {
        if (p[x] != q[x] && ++differing > kCursorPixels) return false;
      }
    }
    return true;
  };
  QImage last = Picture(window);
  auto since = std::chrono::steady_clock::now();
  WaitUntil(
      [&] {
        QImage now = Picture(window);
        if (now.isNull() || !alike(now, last)) {
          last = std::move(now);
          since = std::chrono::steady_clock::now();
          return false;
        }
        return std::chrono::steady_clock::now() - since >= still;
      },
      timeout);
  return last;
}

bool TXSession::WaitForNoWindows(const std::string& nameRegex, pid_t pid,
                                 std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return Windows(nameRegex, pid).empty(); }, timeout);
}

bool TXSession::WaitForViewable(unsigned long window, bool viewable,
                                std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return Viewable(window) == viewable; }, timeout);
}

}  // namespace kes::test

namespace kes::test {

std::optional<std::string> TXSession::SelectionText(const std::string& selection,
                                                    std::chrono::milliseconds timeout) const {
  TXcb x(display_);
  if (!x.Ok()) return std::nullopt;
  const auto atom = [&x](const std::string& name) -> xcb_atom_t {
    TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            x.c, xcb_intern_atom(x.c, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  };
  const xcb_atom_t from = atom(selection);
  const xcb_atom_t utf8 = atom("UTF8_STRING");
  const xcb_atom_t into = atom("KES_SELECTION");
  // A window of our own receives the text in one of its properties.
  const xcb_window_t window = xcb_generate_id(x.c);
  xcb_create_window(x.c, XCB_COPY_FROM_PARENT, window, x.Root(), 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(x.c, window, from, utf8, into, XCB_CURRENT_TIME);
  xcb_flush(x.c);
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x.c),
                                                                     &std::free);
    if (!event) {
      if (xcb_connection_has_error(x.c)) return std::nullopt;
      std::this_thread::sleep_for(20ms);
      continue;
    }
    if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) continue;
    const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
    if (notify->property == XCB_ATOM_NONE) return std::nullopt;
    TReply<xcb_get_property_reply_t> prop(
        xcb_get_property_reply(
            x.c, xcb_get_property(x.c, 1, window, into, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
            nullptr),
        &std::free);
    if (!prop) return std::nullopt;
    const char* bytes = static_cast<const char*>(xcb_get_property_value(prop.get()));
    return std::string(bytes, static_cast<size_t>(xcb_get_property_value_length(prop.get())));
  }
  return std::nullopt;
}

}  // namespace kes::test
