// The colour dialog of the forms: the system's colour chooser opened on a colour of a colour
// set. Dialogs run through RunColorDialog, so that tests can answer them as a user would
// (TScopedColorDialogRunner).
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "core/model/settings/color_sets.h"

class QWidget;

namespace kes {

// The colour the user chose, or nothing when the dialog was cancelled.
using TColorDialogRunner = std::function<std::optional<QColor>(const QColor& initial)>;

std::optional<QColor> RunColorDialog(const QColor& initial, QWidget* parent = nullptr);

// Opens the dialog on a colour-set colour; the chosen colour as a colour-set colour.
std::optional<TColor> PickColor(TColor initial, QWidget* parent = nullptr);

// Puts runner in place of the dialog for its lifetime.
class TScopedColorDialogRunner {
 public:
  explicit TScopedColorDialogRunner(TColorDialogRunner runner);
  ~TScopedColorDialogRunner();
  TScopedColorDialogRunner(const TScopedColorDialogRunner&) = delete;
  TScopedColorDialogRunner& operator=(const TScopedColorDialogRunner&) = delete;

 private:
  TColorDialogRunner previous_;
};

}  // namespace kes
