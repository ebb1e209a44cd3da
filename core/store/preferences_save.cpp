#include "core/store/preferences_save.h"

#include <exception>
#include <functional>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/text/text_edit.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/color_file.h"
#include "core/store/feature_sections.h"
#include "core/store/fonts_section.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/program_folders.h"
#include "core/store/system_prefs.h"
#include "core/store/template_files.h"
#include "core/store/work_list_files.h"

namespace kes {
namespace {

void AddLines(std::string& text, const std::string& lines) {
  if (lines.empty()) return;
  if (!text.empty()) text += "\r\n";
  text += lines;
}

// Runs one step; its errors, or what it raised, join the others.
void Step(std::string& errors, const char* what, const std::function<std::string()>& step) {
  try {
    AddLines(errors, step());
  } catch (const std::exception& e) {
    AddLines(errors, std::string("SavePreferences: ") + what + ": " + e.what());
  }
}

std::string SaveTemplateFile() {
  const std::string_view name = Trim(GETemplName.at(kGETemplateGroup));
  if (name.empty()) return {};
  std::string file;
  if (std::string err = TemplateFileName(TplDir, name, kTemplateExt, file); !err.empty()) {
    return "SavePreferences: " + err;
  }
  return SaveTemplate(file, true, {}, GraphicEphemerisTarget());
}

// The program ini in one step, the current template and the colour file; with a store, the
// credentials and the private file first.
void SaveSettingsInto(std::string& errors, TCredentialStore* store) {
  TIniFile ini(IniFileName);
  const std::string unreadable = LoadForUpdate(ini);
  if (!unreadable.empty()) {
    AddLines(errors, "SavePreferences: " + unreadable + "; the program ini is left as it is");
  }

  if (store) {
    Step(errors, "credentials",
         [&] { return SaveSystemPrefs(ini, PrivateFileName, *store, Preferences); });
  }
  Step(errors, "settings", [&] {
    SavePreferenceKeys(ini, Preferences);
    SaveAspOrbs(ini);
    SaveFontPrefs(ini, Preferences.Fonts);
    return std::string();
  });
  Step(errors, "graphic ephemeris", [&] {
    SaveGEPrefs(GraphicEphemerisTarget(), ini);
    return SaveTemplateFile();
  });
  Step(errors, "trading platform", [&] {
    SaveTradingPlatform(TradingPlatform, ini);
    SaveAnalyzerPrefs(Preferences.Analyzer, ini);
    SaveGeoData(Preferences.Geo, ini);
    return std::string();
  });
  if (unreadable.empty()) {
    Step(errors, "program ini", [&] {
      const std::string err = ini.UpdateFile();
      return err.empty() ? err : "SavePreferences: " + err;
    });
  }
  if (ColorSetsChanged) {
    Step(errors, "colour sets", [] {
      return SaveColorSets(ColorSets, ChartTypeAttributes,
                           Preferences.GraphicEphemeris.OtherGraphStyles,
                           SysDir + std::string(kColorFileName), 0, kScreenPaletteCount - 1);
    });
  }
}

}  // namespace

TGETarget GraphicEphemerisTarget() {
  return {Preferences.GraphicEphemeris, ChartTypeAttributes.at(1), Stars};
}

std::string SavePreferences(TCredentialStore& store, TOnChangedFiles onChangedWorkList) {
  std::string errors;
  SaveSettingsInto(errors, &store);
  Step(errors, "work list",
       [onChangedWorkList] { return SaveChartsFile(kWorkListLockWait, onChangedWorkList); });
  return errors;
}

std::string SaveSettingsFiles() {
  std::string errors;
  SaveSettingsInto(errors, nullptr);
  return errors;
}

}  // namespace kes
