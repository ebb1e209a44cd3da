#include "core/store/aspect_orb_keys.h"

#include "core/model/names/aspect_tables.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/text_edit.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/settings_binder.h"

namespace kes {
namespace {

std::string OrbSetKey(size_t set) {
  return "AspOrbs" + std::to_string(set);
}

const std::string& DefaultOrbSet() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < kAspectCount; ++i) t += i ? " 5" : "5";
    return t;
  }();
  return text;
}

// Rows over AspOn and the sets as AspOrbs holds them; AspOrbs must not grow meanwhile.
TSettingTable AspOrbKeys() {
  TSettingTable t;
  t.Reserve(AspOrbs.size() + 1);
  t.Add(kSystemSection, "AspOn", AspOn, std::string(kAspectCount, '1'))
      .Fitted(TListFit::lfAtLeast, kAspectCount);
  for (size_t i = 0; i < AspOrbs.size(); ++i) {
    // A blank first set would leave no set at all: it reads as the default.
    t.Add(kSystemSection, OrbSetKey(i), AspOrbs[i], DefaultOrbSet())
        .Fitted(TListFit::lfAtLeast, kAspectCount)
        .Preparing([](std::string& text) {
          if (Trim(text).empty()) text = DefaultOrbSet();
        });
  }
  return t;
}

}  // namespace

std::string LoadAspOrbs(const TIniFile& ini) {
  // The first set always exists; the others as long as their keys hold something.
  size_t sets = 1;
  while (!Trim(ini.ReadString(kSystemSection, OrbSetKey(sets), "")).empty()) ++sets;
  AspOrbs.assign(sets, {});
  return LoadSettings(ini, AspOrbKeys());
}

void SaveAspOrbs(TIniFile& ini) {
  SaveSettings(ini, AspOrbKeys());
  for (size_t i = AspOrbs.size(); ini.ValueExists(kSystemSection, OrbSetKey(i)); ++i) {
    ini.DeleteKey(kSystemSection, OrbSetKey(i));
  }
}

}  // namespace kes
