#include "core/ui/application_title.h"

#include <QGuiApplication>

namespace kes {
namespace {

QString& Title() {
  static QString title;
  return title;
}

}  // namespace

QString ApplicationTitle() {
  return Title().isEmpty() ? QGuiApplication::applicationDisplayName() : Title();
}

void SetApplicationTitle(const QString& title) {
  Title() = title;
}

}  // namespace kes
