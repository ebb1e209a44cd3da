#include "finance/price_chart/instrument_list.h"

#include <QtEndian>
#include <filesystem>

#include "core/model/base/errors.h"
#include "core/model/settings/settings_text.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"
#include "core/store/atomic_file.h"
#include "finance/price_chart/instrument_code.h"
#include "finance/price_chart/text_file_lines.h"

namespace kes {
namespace {

bool ToInt(std::string_view text, int32_t& value) {
  try {
    value = StrToInt32(Trim(text));
    return true;
  } catch (const ConvertError&) {
  } catch (const RangeError&) {
  }
  return false;
}

const char* const kBadCode = "Incorrent instrument code in ";

}  // namespace

std::string ParseInstrumentLine(std::string_view line, int finDataSource, TInstrument& inst,
                                bool& accepted) {
  inst = TInstrument{};
  accepted = false;
  const size_t eq = line.find('=');
  const std::string_view value = eq == std::string_view::npos ? "" : Trim(line.substr(eq + 1));
  if (value.empty()) return "Incorrect instrument line " + std::string(line) + "\r\n";
  inst.Name = std::string(Trim(line.substr(0, eq)));
  const TStrA fields = SplitStr(value, '~');
  std::string problem;
  bool codeNumberBad = false;

  const std::string& codePart = fields.at(0);
  const size_t numberAt = codePart.find('=');
  if (numberAt == std::string::npos) {
    inst.Code = codePart;
    inst.DukasNum = -1;
    inst.SourceKind = skTicker;
  } else {
    inst.Code = std::string(Trim(std::string_view(codePart).substr(0, numberAt)));
    inst.SourceKind = !codePart.empty() && codePart.front() == '$' ? skDealer : skNumbered;
    int32_t number = -1;
    if (!ToInt(std::string_view(codePart).substr(numberAt + 1), number) || number < 0) {
      number = -1;
      codeNumberBad = true;
      problem += kBadCode + std::string(line) + "\r\n";
    }
    inst.DukasNum = number;
  }
  if (std::string why = InstrumentCodeProblem(inst.Code); !why.empty())
    return why + " in " + std::string(line) + "\r\n";

  inst.TF = 1440;
  if (fields.size() > 1 && !ToInt(fields[1], inst.TF)) inst.TF = 1440;
  inst.Enabled = fields.size() < 3 || fields[2] == "1";
  inst.Digits = 2;
  if (fields.size() > 3 && !ToInt(fields[3], inst.Digits)) {
    inst.Digits = 2;
    problem += kBadCode + std::string(line) + "\r\n";
  }
  if (finDataSource == kTerminalDataSource && !codeNumberBad) inst.SourceKind = skTerminal;
  accepted = true;
  return problem;
}

std::string LoadInstrumentList(const std::string& file, int finDataSource, TInstrumentA& inst,
                               TMarketInfoA& marketInfo) {
  std::vector<std::string> lines;
  if (!std::filesystem::is_regular_file(file) || !ReadTextLines(file, lines))
    return "TFXChart.LoadInstruments error\r\nFile " + file + " not found";
  TInstrumentA list;
  std::string errors;
  bool anyLine = false;
  for (const std::string& line : lines) {
    if (Trim(line).empty()) continue;
    anyLine = true;
    if (list.size() >= static_cast<size_t>(kMaxInstruments)) {
      errors += "Only the first " + std::to_string(kMaxInstruments) + " instruments of " + file +
                " are used\r\n";
      break;
    }
    TInstrument one;
    bool accepted = false;
    errors += ParseInstrumentLine(line, finDataSource, one, accepted);
    if (accepted) list.push_back(std::move(one));
  }
  if (!anyLine) return "Instrument list is empty";
  inst = std::move(list);
  marketInfo.assign(inst.size(), TMarketInfo{});
  return errors;
}

std::string InstrumentListLine(const TInstrument& inst) {
  return inst.Name + "=" + inst.Code + "~" + std::to_string(inst.TF) + "~1~" +
         std::to_string(inst.Digits);
}

std::string LoadSymbolsRawMT4(const std::string& historyFolder, const TInstrument& templ,
                              const std::string& systemFolder, TInstrumentA& inst,
                              TMarketInfoA& marketInfo, std::string& warnings) {
  warnings.clear();
  if (historyFolder.empty()) return "File symbols.raw not found: no terminal history folder is set";
  const std::string file = FindFileNoCase(historyFolder, "symbols.raw");
  if (file.empty())
    return "File " + (std::filesystem::path(historyFolder) / "symbols.raw").string() + " not found";
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return "Cannot read " + file;

  std::string errors;
  TInstrumentA list;
  const size_t records = bytes.size() / kSymbolsRawRecordSize;
  for (size_t r = 0; r < records && list.size() < static_cast<size_t>(kMaxInstruments); ++r) {
    const char* rec = bytes.data() + r * kSymbolsRawRecordSize;
    size_t nameLength = 0;
    while (nameLength < 12 && rec[nameLength] != '\0') ++nameLength;
    TInstrument one;
    one.Code = Utf8OrWindows1252(std::string_view(rec, nameLength));
    one.Name = one.Code;
    one.Digits = qFromLittleEndian<qint32>(rec + 104);
    one.Point = qFromLittleEndian<double>(rec + 1776);
    one.TF = templ.TF;
    one.SourceKind = templ.SourceKind;
    one.Enabled = true;
    if (std::string why = InstrumentCodeProblem(one.Code); !why.empty()) {
      warnings += why + " in " + file + ": left out\r\n";
      continue;
    }
    list.push_back(std::move(one));
  }
  if (bytes.size() % kSymbolsRawRecordSize != 0)
    warnings += "The last record of " + file + " is incomplete: left out\r\n";

  inst = list;
  marketInfo.assign(inst.size(), TMarketInfo{});
  std::vector<std::string> lines;
  for (size_t i = 0; i < inst.size(); ++i) {
    marketInfo[i].Digits = inst[i].Digits;
    TInstrument line = inst[i];
    line.TF = templ.TF;
    lines.push_back(InstrumentListLine(line));
  }
  const std::string target = (std::filesystem::path(systemFolder) / "symbols.mt4").string();
  if (std::string error = WriteFileAtomic(target, JoinTextLines(lines)); !error.empty())
    errors += error + "\r\n";
  return errors;
}

}  // namespace kes
