// The question before a graphic-ephemeris template is overwritten, as a box with Yes and No.
#pragma once

#include <QWidget>

#include "core/store/ge_template.h"

namespace kes {

// A confirmation for SaveTemplate that shows its question over parent and answers true for
// Yes.
TConfirm OverwriteQuestion(QWidget* parent);

}  // namespace kes
