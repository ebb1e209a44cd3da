// The program's folder layout under its base folder, fixed once at start: every folder and
// file name is absolute from then on, so nothing depends on the current folder later.
//
// Under the base folder: "SYS/" (databases, fonts, tables; "SYS/orbs/" the orb sets), "rep/",
// "tmp/", and for the program "kesper" also "TPL/", "DAT/", "EPH/", "GEO/" and "HST/"; the
// program ini "<name>.ini", the private settings file "secure_data.pvt" and the help file
// "<name>.hlp" lie in the base folder itself.
#pragma once

#include <string>
#include <string_view>

namespace kes {

inline constexpr std::string_view kSysFolder = "SYS/";
inline constexpr std::string_view kPrivateFileName = "secure_data.pvt";
// Files of the system and data folders, one spelling each.
inline constexpr std::string_view kColorFileName = "COLOR.INI";      // SYS/
inline constexpr std::string_view kStarsDbName = "stars.mdb";        // SYS/
inline constexpr std::string_view kPlacesDbName = "cities_bas.mdb";  // SYS/
// The places table of the locations editor (dBASE), in SYS/.
inline constexpr std::string_view kLocationsTableName = "cities_bas.dbf";
inline constexpr std::string_view kChartDbName = "events.mdb";        // DAT/
inline constexpr std::string_view kHousesTextName = "houses.txt";     // SYS/
inline constexpr std::string_view kPhenomenaDbName = "transit.mdb";   // SYS/
inline constexpr std::string_view kZoneCipherName = "timezone.bsh";   // SYS/
inline constexpr std::string_view kMapDbName = "TGlobe.sdb";          // SYS/
inline constexpr std::string_view kEconCalendarName = "econcal.mdb";  // SYS/
// The offline help: our HTML pages (data/help), in the base folder's "help/", opened at
// "index.html".
inline constexpr std::string_view kHelpFolder = "help/";
inline constexpr std::string_view kHelpIndexName = "index.html";
// The system information of a problem report and the last screenshot, in rep/.
inline constexpr std::string_view kSysInfoName = "SysInfo.txt";
inline constexpr std::string_view kScreenshotName = "KS_ScreenShot.gif";
// The cities the Preferences offer for the default place, one name of the places database a
// line, in SYS/.
inline constexpr std::string_view kMajorCitiesName = "major_cities.txt";
// The lunations list of the Charts Manager, in SYS/.
inline constexpr std::string_view kLunationsFileName = "Lunations.txt";

// The base folder of a program started in startDir (absolute): startDir ending in "/"; when
// it does not contain the program's name in any case, the name and "/" are appended
// ("/home/ann" gives "/home/ann/kesper/", "/opt/Kesper-2" stays), unless startDir already holds
// something of that name that is not a folder: a base folder copied or moved under another
// name holds the program itself there, so it is the base folder (and no folder of that name
// could be made beside the file anyway).
std::string BaseFolderOf(std::string_view startDir, std::string_view name);

// Sets ProgName, BaseDir and the folder and file names under it (folders.h); for a name
// other than "kesper" (any case) the template, data, ephemeris, map and history folders stay
// empty.
void SetProgramFolders(const std::string& base, std::string_view name);

// A path from the settings as an absolute one: an absolute path as it is, a relative one
// under the base folder (never the current folder, which a desktop start sets to the home
// folder; "./" is the base folder itself).
std::string InBaseFolder(std::string_view path);

// A path as the settings files keep it: one inside the base folder relative to it ("Fin/",
// "./" for the base folder itself), so that a copied or moved folder reads its own; any other
// as it is.
std::string RelativeToBase(std::string_view path);

// For the settings' path keys: a non-empty relative text made absolute under the base folder
// (InBaseFolder), and what the file gets (RelativeToBase).
void MakeAbsoluteInBase(std::string& text);

// Creates the folders of the layout that are missing, the base folder first (whatever a later
// step writes into must exist: the orb set saved at the first start, the work-list files at
// exit). Returns one line per folder that cannot be created, naming it and the reason (CR LF
// between lines); empty when all exist.
std::string CreateProgramFolders();

}  // namespace kes
