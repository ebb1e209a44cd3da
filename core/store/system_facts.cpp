#include "core/store/system_facts.h"

#include <QString>
#include <QSysInfo>

namespace kes {

std::string GetWindowsDir() {
  return {};
}

std::string GetWindowsVersionText() {
  return (QSysInfo::prettyProductName() + ' ' + QSysInfo::kernelVersion()).toStdString();
}

}  // namespace kes
