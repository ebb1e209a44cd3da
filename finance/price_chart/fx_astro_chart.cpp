#include "finance/price_chart/fx_astro_chart.h"

#include <filesystem>

#include "core/model/settings/file_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "finance/price_chart/instrument_code.h"
#include "finance/price_chart/instrument_list.h"

namespace kes {

std::string TFXAstroChart::LoadKesperStock(uint8_t index, const std::string& file,
                                           const TProgressText& progress) {
  if (index >= inst.size())
    return "TFXAstroChart.LoadKesperStock() error. No instrument " + std::to_string(index);
  if (Bars.size() < inst.size()) Bars.resize(inst.size());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return "TFXAstroChart.LoadKesperStock() error. File " + file + " not found.";
  TProblemList problems;
  const bool read = ReadQuoteCsv(file, inst[index], progress, Bars[index], problems);
  std::string error;
  if (!read) error = "TFXAstroChart.LoadKesperStock() error. for " + file;
  if (!problems.Empty()) error += (error.empty() ? "" : "\r\n") + file + ":\r\n" + problems.Text();
  return error;
}

std::string TFXAstroChart::LoadKesperStocks(const std::string& quoteFolder,
                                            const TProgressText& progress) {
  const std::string list = SysDir + "symbols.my";
  if (!std::filesystem::is_regular_file(list))
    return "TFXAstroChart.LoadKesperStocks() error. File " + list + " not found";
  LoadInstruments(list, Preferences.FinDataSource);
  if (inst.empty()) return "TFXAstroChart.LoadKesperStocks() error. File " + list + " is empty";
  Bars.assign(inst.size(), {});
  MarketInfo.resize(inst.size());
  std::string errors;
  for (size_t i = 0; i < inst.size() && i < static_cast<size_t>(kMaxInstruments); ++i) {
    const std::string file = InstrumentFileName(quoteFolder, inst[i]);
    const std::string error = LoadKesperStock(static_cast<uint8_t>(i), file, progress);
    if (!error.empty()) errors += error + "\r\n";
  }
  return errors;
}

}  // namespace kes
