// The application's title: the first word of the main window's caption, the caption of
// message boxes that name no other and the program's name in report footers. It is kept here
// rather than as Qt's application display name, which Qt appends to every top-level window's
// caption on X11 (" — Kestrion").
#pragma once

#include <QString>

namespace kes {

// The title set last; before any, Qt's application display name (the application name when
// that is not set either).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace kes
