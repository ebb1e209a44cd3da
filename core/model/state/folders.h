// Program-wide folder and file names. Texts are UTF-8; a folder is one folder (never a
// ':'-separated list) and ends in "/", so that a file name can be appended to it. Empty
// until the start-up set-up and the preferences load fill them.
#pragma once

#include <string>

namespace kes {

// Fixed by the start-up set-up.
extern std::string BaseDir;      // the base folder
extern std::string SysDir;       // system files: databases, fonts, orb sets, zone tables
extern std::string RepDir;       // reports
extern std::string TmpDir;       // temporary pictures, downloads, replies
extern std::string TplDir;       // graphic-ephemeris templates, Bradley profiles
extern std::string DatDir;       // work-list files, chart database
extern std::string EphDir;       // ephemeris files; the chart calculation replaces it with the
                                 // folder the calculation library reports
extern std::string GeoDir;       // map data
extern std::string HstDir;       // history
extern std::string ProgName;     // the program's name, "kesper"
extern std::string IniFileName;  // the program ini
extern std::string HelpFileName;
extern std::string PrivateFileName;  // the private settings file

// Folders and file names of the settings, named by their ini keys.
extern std::string FinPath;    // quote folder
extern std::string MTFinPath;  // MetaTrader 4 history folder
extern std::string MStockPath;
extern std::string GCIPath;
extern std::string ListAll;  // instrument lists
extern std::string ListMy;
extern std::string LiveModeTemplName;
extern std::string LastSavedPictureName;
extern std::string SavedRepPath;
extern std::string SavedRepName;
extern std::string EventFileName;  // the chart database file
// The chart database in use, found by the preferences load from EventFileName (or the
// user's choice when neither it nor DAT/events.mdb exists); absolute.
extern std::string ChartDbFile;
extern std::string HelpOnlineURL;  // the web help

// Set at the start when the base folder (or its DAT/) takes no files: the start says that
// nothing of the session is kept, and no save into it is tried afterwards.
extern bool BaseFolderWriteProtected;
inline constexpr const char* kHelpOnlineDefault = "https://kestrion.org/help/";

}  // namespace kes
