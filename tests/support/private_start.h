// The places of a start of the program, private to one test: a temporary folder holding the
// folder it starts from ("start"), its program folder ("prog") and a desktop ("Desktop"). The
// program changes the working folder and the library's ephemeris folder: Restore puts both
// back. No keyring is reached from such a start: its settings hold no secret.
#pragma once

#include <stdlib.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>

#include "core/ui/init_program.h"
#include "numeron.h"
#include "tests/support/test_paths.h"

namespace kes::test {

class TPrivateStart {
 public:
  // False when the temporary folder or the session's settings could not be made.
  bool Make() {
    if (setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1) != 0) return false;
    if (!tmp_.isValid()) return false;
    cwd_ = QDir::currentPath();
    const std::filesystem::path root = tmp_.path().toStdString();
    places.StartDir = (root / "start").string();
    places.ProgramDir = (root / "prog").string();
    places.DesktopDir = (root / "Desktop").string();
    places.Title = "Kestrion";
    std::filesystem::create_directories(places.StartDir);
    std::filesystem::create_directories(places.ProgramDir);
    return true;
  }

  void Restore() const {
    QDir::setCurrent(cwd_);
    TShortString err{};
    SetEphePath(&err, EphemerisDir().c_str());
  }

  // The temporary folder that holds the places.
  QString Root() const { return tmp_.path(); }
  // The working folder before the start.
  const QString& WorkingDir() const { return cwd_; }

  TStartPlaces places;

 private:
  QTemporaryDir tmp_;
  QString cwd_;
};

}  // namespace kes::test
