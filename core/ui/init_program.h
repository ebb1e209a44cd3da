// The start-up set-up, run once after the application object exists and before the data
// module, the main window or any setting: the undo of an update cut short
// (update_journal.h), the base folder and the folder layout (program_folders.h), the folders
// later steps write into, the hand-off of a delivered updater (updater_swap.h), the desktop
// shortcut after an installation, the user's language name, the places database check and
// the system's time zone.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/store/updater_swap.h"

namespace kes {

// Where a start happens.
struct TStartPlaces {
  std::string StartDir;    // the current folder when the program started (absolute)
  std::string ProgramDir;  // the folder of the program file
  std::string DesktopDir;  // where the desktop shortcut goes
  QString Title;           // the application's title, the shortcut's name
};

// The current folder, the application's folder, the user's desktop and the application's
// display name.
TStartPlaces SystemStartPlaces();

// In this order:
// 1. LC_NUMERIC back to "C" (the application object set the user's locale; number texts,
//    and the star catalogue the Swiss Ephemeris reads, need the point);
// 2. the undo of an update cut short in places.ProgramDir; the base folder of
//    places.StartDir and the folder and file names under it; the folders created, one error
//    box (one OK button) naming those that cannot be; the undo in the base folder;
// 3. the updater hand-off in places.ProgramDir with key; a warning box with the problems of
//    each undo and of the hand-off;
// 4. when a file "<name>_setup*" lies in the program folder (the first start after an
//    installation), the desktop shortcut to the program, working in the base folder, under
//    the title; the current folder becomes the base folder;
// 5. the user's language name;
// 6. unless name is "qvm": the places database SYS/cities_bas.mdb, its path stored in the
//    preferences whether it exists or not; when missing, the error box "Places database" CR
//    LF + path + " or" CR LF + "not found";
// 7. the system's time-zone information.
// Returns true: nothing here stops the start.
bool InitProgram(const std::string& name, const TStartPlaces& places,
                 const std::optional<TUpdateKey>& key);

// With the system's places and the key built into the program.
bool InitProgram(const std::string& name);

}  // namespace kes
