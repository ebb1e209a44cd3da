#include "core/model/settings/preferences.h"

namespace kes {

TPreferences Preferences;
TPreferences PreferencesBackup;

std::vector<bool> AspOn;
std::vector<TFloatA> AspOrbs;
std::array<TFloatA, kCGIOrbSetCount> CGIOrbs;

TIntA SelChList;
int32_t SelMID = 0;
int32_t SelLID = 0;
double DefPgsDate = 0;
std::string ImpPath;

std::string WindowsDir;

}  // namespace kes
