#include "core/ui/preferences_load.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/time_zone_info.h"
#include "core/model/state/trading_state.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/atomic_file.h"
#include "core/store/color_file.h"
#include "core/store/feature_sections.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/orb_files.h"
#include "core/store/preference_keys.h"
#include "core/store/preferences_save.h"
#include "core/store/program_folders.h"
#include "core/store/rtf_color_file.h"
#include "core/store/star_table.h"
#include "core/store/system_prefs.h"
#include "core/store/template_files.h"
#include "core/store/work_list_files.h"
#include "core/ui/astro_fonts.h"
#include "core/ui/data_module.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "core/ui/printer_setup.h"
#include "core/ui/window_metrics.h"
#include "numeron.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr double kStarMagnitudeLimit = 2;
constexpr uint8_t kEphemerisModeOfRun = 3;

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void ShowBox(const std::string& text, TMsgDlgType type) {
  MessageDlg(QString::fromStdString(text), type, {mbOK});
}

// The steps of one load: each runs on its own, and its problems, or what it raised, are
// kept for the box at the end.
class TLoadSteps {
 public:
  void Run(const char* what, const std::function<std::string()>& step) {
    try {
      AddLines(problems_, step());
    } catch (const std::exception& e) {
      AddLines(problems_, std::string("LoadPreferences: ") + what + ": " + e.what());
    }
  }
  const std::string& Problems() const { return problems_; }

 private:
  std::string problems_;
};

std::string LoadFonts(const TIniFile& ini) {
  for (const std::string& message : LoadAstroFonts(Preferences.Fonts, ini, SysDir)) {
    ShowBox(message, mtError);
  }
  return {};
}

std::string SettleQuoteFolder() {
  const std::string folder = InBaseFolder(FinPath);
  std::error_code ec;
  if (!FinPath.empty() && fs::is_directory(folder, ec)) {
    FinPath = folder;
    return {};
  }
  FinPath = BaseDir + "Fin/";
  fs::create_directories(FinPath, ec);
  if (ec) return "The quote folder \"" + FinPath + "\" cannot be created: " + ec.message();
  return {};
}

std::string SetEphemerisFolder() {
  TShortString err{};
  SetEphePath(&err, EphDir.c_str());
  return std::string(reinterpret_cast<const char*>(err.Text + 1), err.Text[0]);
}

// False when the user refused to locate a missing chart database.
bool FindChartDatabase() {
  std::string file = InBaseFolder(EventFileName);
  if (EventFileName.empty() || !IsRegularFile(file)) file = DatDir + std::string(kChartDbName);
  if (!IsRegularFile(file)) {
    const TLocateResult located = LocateMissingFile(
        file, DatDir, QStringLiteral("Select main DB file"), QStringLiteral("mdb"));
    if (located.Refused) return false;
    if (located.Chosen) EventFileName = file;
  }
  ChartDbFile = file;
  return true;
}

std::string LoadOrbSet() {
  // Settings of an earlier version name the shipped set with no name: it has one now.
  if (Preferences.OrbsName.empty()) Preferences.OrbsName = kDefaultOrbSetName;
  const std::string text = LoadOrbsAtStart(Preferences.OrbsName, OrbTable);
  if (!text.empty()) ShowBox(text, mtWarning);
  return {};
}

std::string LoadTradingSections(const TIniFile& ini) {
  std::string problems = LoadTradingPlatform(ini, TradingPlatform);
  AddLines(problems, LoadAnalyzerPrefs(ini, Preferences.Analyzer));
  AddLines(problems, LoadGeoData(ini, Preferences.Geo));
  return problems;
}

// The stars, then the graphic ephemeris's settings, which name stars to show.
std::string LoadStarsAndTemplate(const TIniFile& ini) {
  std::string starsError;
  ReadStars(SysDir + std::string(kStarsDbName), Stars, starsError, kStarMagnitudeLimit);

  std::string problems;
  const TGETarget target = GraphicEphemerisTarget();
  const std::string_view name = Trim(GETemplName.at(kGETemplateGroup));
  std::string file;
  if (!name.empty() && TemplateFileName(TplDir, name, kTemplateExt, file).empty() &&
      IsRegularFile(file)) {
    std::string message;
    LoadTemplate(file, target, message);
    problems = message;
  } else {
    problems = LoadGEPrefs(ini, target);
  }
  if (!starsError.empty()) Preferences.GraphicEphemeris.ShowStars = false;
  return problems;
}

std::string LoadColours() {
  const std::string colorFile = SysDir + std::string(kColorFileName);
  std::string problems;
  const std::string colours =
      LoadColorSets(colorFile, ColorSets, 0, kScreenPaletteCount - 1, ChartTypeAttributes,
                    Preferences.GraphicEphemeris.OtherGraphStyles);
  if (IsRegularFile(colorFile)) problems = colours;  // a missing file only leaves the defaults
  AddLines(problems, LoadRTFColors(SysDir + std::string(kRTFColorFileName)));
  return problems;
}

}  // namespace

bool LoadPreferences(TCredentialStore& store, TBlockReading reading) {
  TLoadSteps steps;
  steps.Run("time zone", [] {
    LoadTimeZoneInfo();
    return std::string();
  });
  // What saves killed in an earlier run left beside the settings files (the work-list
  // files' are seen to by their load).
  for (const std::string& file :
       {IniFileName, PrivateFileName, SysDir + std::string(kColorFileName)}) {
    RemoveStaleTempFiles(file);
  }
  TIniFile ini(IniFileName);
  steps.Run("program ini", [&] { return ini.Load(); });
  steps.Run("settings", [&] {
    return LoadPreferenceKeys(ini, Preferences,
                              static_cast<int>(InstalledPrinters().Names().size()));
  });
  // The interface language's translations from here on: the boxes of the later steps speak
  // it.
  if (DM && (Lng == lngEnglish || Lng == lngRussian)) DM->SetLanguage(Lng);
  steps.Run("fonts", [&] { return LoadFonts(ini); });
  steps.Run("quote folder", SettleQuoteFolder);
  EphemerisMode = kEphemerisModeOfRun;
  EphemerisModeInUse = kEphemerisModeOfRun;
  steps.Run("ephemeris folder", SetEphemerisFolder);
  if (!FindChartDatabase()) return false;
  steps.Run("orb set", LoadOrbSet);
  steps.Run("aspect orbs", [&] { return LoadAspOrbs(ini); });
  steps.Run("credentials", [&] {
    std::string problems = LoadSystemPrefs(ini, PrivateFileName, store, Preferences);
    // The passwords this start told it could not read are not told again, even when the
    // program ends before its exit saves the settings.
    if (SaveToldSecrets(ini, Preferences)) {
      TIniFile disk(IniFileName);
      if (LoadForUpdate(disk).empty()) {
        SaveToldSecrets(disk, Preferences);
        AddLines(problems, disk.UpdateFile());
      }
    }
    return problems;
  });
  steps.Run("trading platform", [&] { return LoadTradingSections(ini); });
  steps.Run("stars and template", [&] { return LoadStarsAndTemplate(ini); });
  steps.Run("colours", LoadColours);
  steps.Run("window metrics", [] {
    ReadWindowMetrics();
    return std::string();
  });
  // What the exit compares the settings with, so that it writes back only what this copy
  // changed (another copy may save the same ini meanwhile).
  RememberSettingsAsRead(ini);
  if (!steps.Problems().empty()) ShowBox(steps.Problems(), mtWarning);

  std::string message;
  LoadChartsFile(message, reading);
  return true;
}

void LoadChartsFile(std::string& message, TBlockReading reading) {
  std::string text;
  try {
    text = LoadWorkListFiles(kWorkListLockWait, reading);
  } catch (const std::exception& e) {
    text = std::string("LoadChartsFile: ") + e.what();
  }
  if (!text.empty() && text != message) ShowBox(text, mtError);
  message = text;
}

}  // namespace kes
