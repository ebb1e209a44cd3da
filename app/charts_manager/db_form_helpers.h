// Small helpers that the Charts Manager form's files share.
#pragma once

#include <QLatin1String>
#include <QString>
#include <string>

namespace kes {

constexpr int kStatusHintMs = 10'000;  // how long the form's status bar shows a hint

// A stored text as a control shows it.
inline QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// The widget with the object name users and tests know it by.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace kes
