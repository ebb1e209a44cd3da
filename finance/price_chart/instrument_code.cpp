#include "finance/price_chart/instrument_code.h"

namespace kes {

std::string InstrumentCodeProblem(std::string_view code) {
  std::string shown(code.substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  const std::string quoted = "Instrument code \"" + shown + "\"";
  if (code.empty()) return "Instrument code is empty";
  if (code.front() == '.') return quoted + " begins with \".\"";
  if (code.find("..") != std::string_view::npos) return quoted + " holds \"..\"";
  for (char c : code) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return quoted + " holds a control character";
    if (c == '/' || c == '\\' || c == '=' || c == '~')
      return quoted + " holds \"" + std::string(1, c) + "\"";
  }
  return {};
}

}  // namespace kes
