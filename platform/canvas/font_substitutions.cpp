#include "platform/canvas/font_substitutions.h"

#include <QFont>
#include <QString>

namespace kes {

void InstallFontSubstitutions() {
  static const struct {
    const char* windowsName;
    const char* debianName;
  } kSubstitutions[] = {
      {"Arial", "Liberation Sans"},      // fonts-liberation2
      {"MS Sans Serif", "DejaVu Sans"},  // fonts-dejavu-core
      {"Tahoma", "DejaVu Sans"},
      {"Trebuchet MS", "DejaVu Sans"},
      {"Lucida Console", "DejaVu Sans Mono"},
  };
  for (const auto& s : kSubstitutions) {
    // Replace, not append, so that calling twice leaves one substitute per name.
    QFont::removeSubstitutions(s.windowsName);
    QFont::insertSubstitution(s.windowsName, s.debianName);
  }
}

}  // namespace kes
