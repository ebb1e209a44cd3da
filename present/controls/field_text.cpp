#include "present/controls/field_text.h"

#include "core/model/base/errors.h"
#include "core/model/settings/settings_text.h"
#include "core/model/text/number_text.h"

namespace kes {

QString CopyText(const QString& text, int start, int count) {
  if (start < 1) start = 1;
  if (count < 1 || start > text.size()) return {};
  return text.mid(start - 1, count);
}

std::optional<int> WholeNumber(const QString& text) {
  try {
    return StrToInt32(text.trimmed().toStdString());
  } catch (const ConvertError&) {
    return std::nullopt;
  } catch (const RangeError&) {
    return std::nullopt;
  }
}

QString TwoDigits(int value) {
  return QString::fromStdString(FormatDot("%.2d", value));
}

}  // namespace kes
