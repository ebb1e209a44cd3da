// The settings binder over every key table of the program on any ini text: each table loads
// the text, saves into an empty file, and that file loads without a complaint and saves the
// same text again. The fonts section and the aspect orb sets, which are read by their own
// routines, go the same way.
#include <memory>
#include <vector>

#include "core/model/base/clock.h"
#include "core/model/settings/analyzer_prefs.h"
#include "core/model/settings/bradley_prefs.h"
#include "core/model/settings/font_prefs.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/trading_platform.h"
#include "core/model/state/trading_state.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/bradley_profile.h"
#include "core/store/feature_sections.h"
#include "core/store/fonts_section.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/system_prefs.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;

// Every record a key table fills. Program-wide settings are shared by all copies.
struct TRecords {
  TPreferences Prefs;
  TTradingPlatform Trading;
  TAnalyzer Analyzer;
  TGeoPrefs Geo;
  TBradleyPrefs Bradley;
  TEMail Mail;
  TGCI Login;
  TGraphicEphemeris GE;
  TChartTypeAttributesA ChartTypes{};
  TStars Stars = TStars(12);
  TFontPrefs Fonts;

  std::vector<TSettingTable> Tables() {
    return {PreferenceKeys(Prefs),          TradingPlatformKeys(Trading),
            AnalyzerKeys(Analyzer),         GeoDataKeys(Geo),
            BradleyKeys(Bradley),           CredentialKeys(Mail, Login),
            GEKeys({GE, ChartTypes, Stars})};
  }
};

std::string Load(const TIniFile& ini, TRecords& r) {
  std::string problems;
  for (const TSettingTable& table : r.Tables()) problems += LoadSettings(ini, table);
  problems += LoadAspOrbs(ini);
  LoadFontPrefs(ini, r.Fonts);
  return problems;
}

std::string Save(TRecords& r) {
  TIniFile ini;
  for (const TSettingTable& table : r.Tables()) SaveSettings(ini, table);
  SaveAspOrbs(ini);
  SaveFontPrefs(ini, r.Fonts);
  return ini.Text();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Defaults taken from "now" must not move between the loads of one input.
  static TFixedClock clock(TClockTime(std::chrono::seconds(1700000000)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIniFile input;
  input.Parse(fuzz::AsText(data, size));
  auto first = std::make_unique<TRecords>();
  Load(input, *first);
  const std::string saved = Save(*first);

  TIniFile again;
  KES_FUZZ_CHECK(again.Parse(saved) == "", saved);
  auto second = std::make_unique<TRecords>();
  const std::string problems = Load(again, *second);
  KES_FUZZ_CHECK(problems.empty(), problems);
  const std::string savedAgain = Save(*second);
  KES_FUZZ_CHECK(savedAgain == saved, "first save:\n" + saved + "\nsecond save:\n" + savedAgain);
  return 0;
}
