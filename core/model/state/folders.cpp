#include "core/model/state/folders.h"

namespace kes {

std::string BaseDir;
std::string SysDir;
std::string RepDir;
std::string TmpDir;
std::string TplDir;
std::string DatDir;
std::string EphDir;
std::string GeoDir;
std::string HstDir;
std::string ProgName;
std::string IniFileName;
std::string HelpFileName;
std::string PrivateFileName;

bool BaseFolderWriteProtected = false;

std::string FinPath;
std::string MTFinPath;
std::string MStockPath;
std::string GCIPath;
std::string ListAll;
std::string ListMy;
std::string LiveModeTemplName;
std::string LastSavedPictureName;
std::string SavedRepPath;
std::string SavedRepName;
std::string EventFileName;
std::string ChartDbFile;
std::string HelpOnlineURL;

}  // namespace kes
