#pragma once

#include <QCoreApplication>
#include <QString>

namespace kes::main_tr {

// Text of the main window and the views it holds, translated in the main window's context.
// The sources that show such text take it in with `using main_tr::Tr;`, so that one helper
// serves them all when a unity build compiles them together.
inline QString Tr(const char* text) {
  return QCoreApplication::translate("TfrmMain", text);
}

}  // namespace kes::main_tr
