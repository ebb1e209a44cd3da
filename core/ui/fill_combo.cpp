#include "core/ui/fill_combo.h"

namespace kes {

void FillCombo(QComboBox& combo, const QStringList& texts, bool numbered, int lastIndex,
               int itemIndex) {
  combo.clear();
  const qsizetype count =
      lastIndex < 0 ? texts.size() : std::min<qsizetype>(texts.size(), qsizetype{lastIndex} + 1);
  for (qsizetype i = 0; i < count; ++i) {
    const QString prefix =
        numbered ? QString::asprintf("%2d. ", static_cast<int>(i + 1)) : QString();
    combo.addItem(prefix + texts[i]);
  }
  combo.setCurrentIndex(itemIndex >= 0 && itemIndex < combo.count() ? itemIndex : -1);
}

}  // namespace kes
