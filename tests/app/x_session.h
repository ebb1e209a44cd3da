// A private X display for tests of the real program: Xvfb with the openbox window manager,
// started by the test and ended by it, and the window operations the tests need (xdotool to
// find windows and send keys, screenshots straight from the X server).
#pragma once

#include <sys/types.h>

#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kes::test {

using namespace std::chrono_literals;

// Asks done() every 50 ms until it holds or the time is up; whether it held. A test waits so
// for the state it needs, however slowly a loaded machine brings the program there.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// A child process with its own environment, working folder and log file (standard output
// and error). Stopped, if still running, when the object goes.
class TChild {
 public:
  // fd3: a file descriptor the child gets as its descriptor 3, or -1.
  TChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
         const std::string& folder, const std::string& logFile, int fd3 = -1);
  ~TChild();
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The exit status once the child has ended within the time; none while it runs (or it was
  // ended by a signal: then -signal).
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  // SIGTERM, then SIGKILL after two seconds.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class TXSession {
 public:
  // A screen of width x height pixels.
  explicit TXSession(int width = 1280, int height = 1024);
  ~TXSession();
  TXSession(const TXSession&) = delete;
  TXSession& operator=(const TXSession&) = delete;

  // Empty when the display and its window manager are up; else what went wrong.
  const std::string& Problem() const { return problem_; }
  const std::string& Display() const { return display_; }

  // Visible top-level windows of the process (pid 0: any) whose name matches the regular
  // expression (POSIX extended, as xdotool takes it).
  std::vector<unsigned long> Windows(const std::string& nameRegex, pid_t pid = 0) const;
  // Waits until at least count such windows exist; what was found at the end.
  std::vector<unsigned long> WaitForWindows(const std::string& nameRegex, pid_t pid, size_t count,
                                            std::chrono::milliseconds timeout) const;
  std::string WindowName(unsigned long window) const;
  // Width and height of the window's inside, pixels.
  std::optional<std::pair<int, int>> WindowSize(unsigned long window) const;
  // The top left corner of the window's inside, screen pixels.
  std::optional<std::pair<int, int>> WindowOrigin(unsigned long window) const;
  // The top left corner of the frame the window manager put around the window (the
  // window's ancestor below the root), screen pixels.
  std::optional<std::pair<int, int>> FrameOrigin(unsigned long window) const;
  bool Viewable(unsigned long window) const;
  // The window the window manager has made the active one; 0 when none is.
  unsigned long ActiveWindow() const;
  // Runs xdotool with the arguments (split into words as a shell splits them, quoted parts
  // kept whole); its exit status, 124 when it did not end within 30 seconds.
  int XDoTool(const std::string& arguments) const;
  // Activates the window and sends it keys ("alt+t", "Return").
  bool SendKeys(unsigned long window, const std::string& keys) const;
  // Saves what the window shows as a PNG file.
  bool Grab(unsigned long window, const std::string& pngFile) const;
  // What the window shows; a null image when it cannot be read.
  QImage Picture(unsigned long window) const;
  // Reads the window's picture until it passes the test; that picture, or none when no
  // picture passed within the time.
  std::optional<QImage> WaitForPicture(unsigned long window,
                                       const std::function<bool(const QImage&)>& test,
                                       std::chrono::milliseconds timeout) const;
  // The window's picture once it has stayed the same for `still`, but for a blinking text
  // cursor (a window drawn, not only mapped); after the time, the last picture read.
  QImage SettledPicture(unsigned long window, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds still = 600ms) const;
  // Waits until no visible window of the process (pid 0: any) matches; whether none is left.
  bool WaitForNoWindows(const std::string& nameRegex, pid_t pid,
                        std::chrono::milliseconds timeout) const;
  // Waits until the window is viewable (or, with viewable false, no longer is); whether it
  // came to that.
  bool WaitForViewable(unsigned long window, bool viewable,
                       std::chrono::milliseconds timeout) const;
  // The text (UTF-8) of the selection ("CLIPBOARD", "PRIMARY") as its owner gives it; none
  // when nobody owns it or no answer comes within the time.
  std::optional<std::string> SelectionText(const std::string& selection,
                                           std::chrono::milliseconds timeout = 5s) const;

 private:
  std::string display_;
  std::string problem_;
  std::optional<TChild> xvfb_;
  std::optional<TChild> wm_;
};

}  // namespace kes::test
