#include "core/ui/color_dialog.h"

#include <QColorDialog>

#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

TColorDialogRunner& Runner() {
  static TColorDialogRunner runner;
  return runner;
}

}  // namespace

std::optional<QColor> RunColorDialog(const QColor& initial, QWidget* parent) {
  if (Runner()) return Runner()(initial);
  const QColor chosen = QColorDialog::getColor(initial, parent);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<TColor> PickColor(TColor initial, QWidget* parent) {
  const std::optional<QColor> chosen = RunColorDialog(ColorFromTColor(initial), parent);
  if (!chosen) return std::nullopt;
  return TColorFromColor(*chosen);
}

TScopedColorDialogRunner::TScopedColorDialogRunner(TColorDialogRunner runner)
    : previous_(std::move(Runner())) {
  Runner() = std::move(runner);
}

TScopedColorDialogRunner::~TScopedColorDialogRunner() {
  Runner() = std::move(previous_);
}

}  // namespace kes
