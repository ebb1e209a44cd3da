#include "app/form_placement.h"

#include <QByteArray>
#include <QWidget>

#include "core/store/ini_file.h"
#include "core/store/settings_binder.h"

namespace kes {

void SetTrackingLimits(QWidget& window) {
  window.setMinimumSize(kFormMinSize);
  window.setMaximumSize(kFormMaxSize);
}

bool RestoreFormPlacement(QWidget& window, const TIniFile& ini) {
  const std::string text = ini.ReadString(kFormPlacementSection, kFormPlacementKey, "");
  if (text.empty()) return false;
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;
  return window.restoreGeometry(*decoded);
}

std::string SaveFormPlacement(const QWidget& window, const std::string& iniFile) {
  TIniFile ini(iniFile);
  if (std::string unreadable = LoadForUpdate(ini); !unreadable.empty()) {
    return "SaveFormPlacement: " + unreadable;
  }
  ini.WriteString(kFormPlacementSection, kFormPlacementKey,
                  window.saveGeometry().toBase64().toStdString());
  std::string err = ini.UpdateFile();
  return err.empty() ? err : "SaveFormPlacement: " + err;
}

}  // namespace kes
