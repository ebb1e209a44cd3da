#include "finance/trading/instrument_lists.h"

#include <QString>
#include <algorithm>
#include <filesystem>

#include "core/model/text/text_edit.h"
#include "core/store/atomic_file.h"
#include "core/ui/message_dlg.h"
#include "finance/price_chart/instrument_code.h"
#include "finance/price_chart/text_file_lines.h"

namespace kes {
namespace {

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool HasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

}  // namespace

std::string TNameValueList::Name(size_t i) const {
  const std::string& line = Lines.at(i);
  return line.substr(0, line.find('='));
}

std::string TNameValueList::Value(size_t i) const {
  const std::string& line = Lines.at(i);
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TNameValueList::IndexOfName(std::string_view name) const {
  const QString wanted = Q(name);
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (Q(Name(i)).compare(wanted, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

void TNameValueList::SortNoCase() {
  std::stable_sort(Lines.begin(), Lines.end(), LessNoCase);
}

std::string TNameValueList::Load(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Lines.clear();
    return {};
  }
  if (!ReadTextLines(file, Lines)) return "Cannot read " + file;
  // Blank lines carry no instrument.
  std::erase_if(Lines, [](const std::string& l) { return Trim(l).empty(); });
  return {};
}

std::string TNameValueList::Save(const std::string& file) const {
  return WriteFileAtomic(file, JoinTextLines(Lines));
}

bool LessNoCase(std::string_view a, std::string_view b) {
  const int c = Q(a).compare(Q(b), Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

std::string AllListCode(std::string_view value) {
  return std::string(value.substr(0, value.find('=')));
}

std::string OwnListCode(std::string_view value) {
  const size_t eq = value.find('=');
  return std::string(value.substr(0, eq != std::string_view::npos ? eq : value.find('~')));
}

std::string TFToStr(int32_t timeFrame) {
  switch (timeFrame) {
    case 0:
      return "Tick";
    case 1:
      return "M1";
    case 5:
      return "M5";
    case 10:
      return "M10";
    case 15:
      return "M15";
    case 30:
      return "M30";
    case 60:
      return "H1";
    case 120:
      return "H2";
    case 240:
      return "H4";
    case 1440:
      return "D1";
    case 10080:
      return "WK";
    case 43200:
      return "MN";
    default:
      return "Ukwn";
  }
}

std::string ChangeTFInFile(const std::string& file, const std::string& name, int32_t timeFrame) {
  const std::string head = "ChangeTFStr() error\n\r";
  std::error_code ec;
  TNameValueList list;
  if (!std::filesystem::is_regular_file(file, ec) || !list.Load(file).empty()) {
    return head + "File " + file + " not found";
  }
  const int i = list.IndexOfName(name);
  if (i < 0) return head + name + " index not found";
  const std::string value = list.Value(static_cast<size_t>(i));
  const size_t first = value.find('~');
  const size_t second = first == std::string::npos ? first : value.find('~', first + 1);
  if (second == std::string::npos) return head + "TF separator (~) not found in \r\n" + value;
  std::string& line = list.Lines[static_cast<size_t>(i)];
  line = list.Name(static_cast<size_t>(i)) + "=" + value.substr(0, first + 1) +
         std::to_string(timeFrame) + value.substr(second);
  if (std::string err = list.Save(file); !err.empty()) return head + err;
  return {};
}

bool ChangeTFStr(const std::string& file, const TInstrument& instrument, int32_t timeFrame) {
  const std::string err = ChangeTFInFile(file, instrument.Name, timeFrame);
  if (err.empty()) return true;
  MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  return false;
}

std::string NewInstrumentNameProblem(std::string_view name) {
  if (Trim(name).empty()) return "The name is empty";
  if (name.find('=') != std::string_view::npos) return "The name may not hold \"=\"";
  if (name.find('~') != std::string_view::npos) return "The name may not hold \"~\"";
  if (HasControl(name)) return "The name may not hold control characters";
  return {};
}

std::string NewInstrumentTickerProblem(std::string_view ticker) {
  const size_t eq = ticker.find('=');
  const std::string_view code = ticker.substr(0, eq);
  if (code.find(' ') != std::string_view::npos || code.find('\t') != std::string_view::npos) {
    return "The ticker may not hold blanks";
  }
  if (std::string why = InstrumentCodeProblem(code); !why.empty()) return why;
  if (eq != std::string_view::npos) {
    const std::string_view number = ticker.substr(eq + 1);
    if (number.empty() || number.size() > 9 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return "After \"=\" the ticker takes the instrument's number only";
    }
  }
  return {};
}

}  // namespace kes
