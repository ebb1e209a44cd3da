#include "present/reports/font_presets.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>

#include "core/model/base/checked.h"

namespace kes {

bool SetFontPreset(QFont& font, long long preset, int size, const TFontPrefs& fonts) {
  struct TPreset {
    const std::string& Name;
    int Size;
  };
  const TPreset presets[kFontPresetCount] = {
      {fonts.FormFontName, fonts.FormFontSize},
      {fonts.TextFontName, fonts.TextFontSize},
      {fonts.FixFontName, kFixFontSize},
      {fonts.AstroFontNameBMP, fonts.AstroFontSizeBMP},
      {fonts.AstroFontNameTTF, fonts.AstroFontSizeTTF},
      {fonts.AstroFontNameBMP, fonts.AstroFontSizeBMP},
  };
  const TPreset& p = presets[CheckedIndex(preset, kFontPresetCount, "SetFontPreset")];
  const QString family = QString::fromStdString(p.Name);
  font = QFont(family);
  font.setPointSize(size > 0 ? size : std::max(p.Size, 1));
  return QFontDatabase::families().contains(family, Qt::CaseSensitive);
}

}  // namespace kes
