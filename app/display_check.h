// Whether the program has a display to open its windows on. Without one Qt ends the program
// while the application object is made, with an abort (status 134) and the advice to
// reinstall; kesper says instead, in one line, that it needs a display and how to get one, and
// ends with status 1.
#pragma once

#include <QtMessageHandler>
#include <string>

namespace kes {

inline constexpr int kNoDisplayStatus = 1;

// The one line said when there is no display (without its line end).
std::string NoDisplayText();

// The environment's variables that name a display or a platform; null for an unset one.
struct TDisplayEnvironment {
  const char* Display = nullptr;         // DISPLAY
  const char* WaylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* Platform = nullptr;        // QT_QPA_PLATFORM
};

TDisplayEnvironment ProcessDisplayEnvironment();

// Whether the environment names nothing to show windows on: no X or Wayland display and no
// platform chosen for Qt (an empty value counts as unset).
bool NoDisplayNamed(const TDisplayEnvironment& env);

// Held while the application object is made: a platform that cannot start (a display that is
// named but cannot be reached) ends the program with NoDisplayText() and kNoDisplayStatus.
// Qt's other messages of that time are held back and passed on when the guard goes, so that
// a failed start says one line.
class TPlatformStartGuard {
 public:
  TPlatformStartGuard();
  ~TPlatformStartGuard();
  TPlatformStartGuard(const TPlatformStartGuard&) = delete;
  TPlatformStartGuard& operator=(const TPlatformStartGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace kes
