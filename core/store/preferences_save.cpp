#include "core/store/preferences_save.h"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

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

// A key of the program ini: its section and name folded to lower case (ASCII), as the ini
// compares them.
using TIniKey = std::pair<std::string, std::string>;

std::string FoldedName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

struct TIniValue {
  std::string Section;  // as spelt in the file
  std::string Key;
  std::string Value;
};
using TIniValues = std::map<TIniKey, TIniValue>;

// Every key of the file with its first value.
TIniValues ValuesOf(const TIniFile& ini) {
  TIniValues values;
  for (const std::string& section : ini.ReadSections()) {
    ini.ForEachKeyLine(section, [&](std::string_view key, std::string_view value) {
      values.try_emplace({FoldedName(section), FoldedName(key)},
                         TIniValue{section, std::string(key), std::string(value)});
    });
  }
  return values;
}

std::optional<std::string> ValueAt(const TIniValues& values, const TIniKey& key) {
  const auto at = values.find(key);
  if (at == values.end()) return std::nullopt;
  return at->second.Value;
}

// The program ini as this copy of the program read it (or last wrote it) and what its
// settings wrote over it then: a save tells by them which keys this copy changed since, and
// which another copy did.
struct TSettingsAsRead {
  std::string File;
  TIniValues Read;
  TIniValues Written;
  // Keys another copy wrote that this copy kept as that copy left them, though its own
  // settings say otherwise: written back only when this copy changes them.
  std::set<TIniKey> Theirs;
};

std::optional<TSettingsAsRead>& SettingsAsRead() {
  static std::optional<TSettingsAsRead> asRead;
  return asRead;
}

// The settings' keys over ini, as a save writes them, without writing any file: the
// credential keys (placeholders while the private file is in use), the key tables, the
// aspect switches and orb sets, the fonts, section "GE", and sections "TradingPlatform",
// "Analyzer" and "GeoData".
void WriteSettingKeys(TIniFile& ini) {
  SaveCredentialKeys(ini, PrivateFileName, Preferences);
  SavePreferenceKeys(ini, Preferences);
  SaveAspOrbs(ini);
  SaveFontPrefs(ini, Preferences.Fonts);
  SaveGEPrefs(GraphicEphemerisTarget(), ini);
  SaveTradingPlatform(TradingPlatform, ini);
  SaveAnalyzerPrefs(Preferences.Analyzer, ini);
  SaveGeoData(Preferences.Geo, ini);
}

// Onto disk (the file as it is now) the keys of mine (the settings written over it) that this
// copy changed since asRead, and those no other copy changed; a key another copy changed
// while this one did not stays as that copy left it. Removals alike. theirs receives the keys
// kept so.
void MergeSettings(TIniFile& disk, const TIniFile& mine, const TSettingsAsRead& asRead,
                   std::set<TIniKey>& theirs) {
  const TIniValues onDisk = ValuesOf(disk);
  const TIniValues ours = ValuesOf(mine);
  std::set<TIniKey> keys;
  for (const auto& [key, value] : onDisk) keys.insert(key);
  for (const auto& [key, value] : ours) keys.insert(key);
  for (const TIniKey& key : keys) {
    const std::optional<std::string> now = ValueAt(onDisk, key);
    const std::optional<std::string> mineValue = ValueAt(ours, key);
    const bool changedHere = mineValue != ValueAt(asRead.Written, key);
    const bool changedThere = now != ValueAt(asRead.Read, key);
    if (!changedHere && (changedThere || (asRead.Theirs.contains(key) && now))) {
      theirs.insert(key);
      continue;
    }
    if (mineValue == now) continue;
    if (mineValue) {
      const TIniValue& v = ours.at(key);
      disk.WriteString(v.Section, v.Key, v.Value);
    } else {
      const TIniValue& v = onDisk.at(key);
      disk.DeleteKey(v.Section, v.Key);
    }
  }
}

// The program ini in one step, the current template and the colour file; with a store, the
// credentials and the private file first. The settings are written over the file as this
// copy read it; only the keys it changed, and those no other copy changed since, go into the
// file as it is now.
void SaveSettingsInto(std::string& errors, TCredentialStore* store) {
  TIniFile disk(IniFileName);
  const std::string unreadable = LoadForUpdate(disk);
  if (!unreadable.empty()) {
    AddLines(errors, "SavePreferences: " + unreadable + "; the program ini is left as it is");
  }
  std::optional<TSettingsAsRead>& asRead = SettingsAsRead();
  if (asRead && asRead->File != IniFileName) asRead.reset();
  TIniFile ini = disk;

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
      std::set<TIniKey> theirs;
      TIniFile merged = disk;
      if (asRead) {
        MergeSettings(merged, ini, *asRead, theirs);
      } else {
        merged = ini;
      }
      const std::string err = merged.UpdateFile();
      if (!err.empty()) return "SavePreferences: " + err;
      asRead = TSettingsAsRead{IniFileName, ValuesOf(merged), ValuesOf(ini), std::move(theirs)};
      return err;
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

void RememberSettingsAsRead(const TIniFile& ini) {
  TIniFile written = ini;
  try {
    WriteSettingKeys(written);
  } catch (const std::exception&) {
    // What the settings cannot write, the save reports; without a record every key is written.
    SettingsAsRead().reset();
    return;
  }
  SettingsAsRead() = TSettingsAsRead{ini.FileName(), ValuesOf(ini), ValuesOf(written), {}};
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
