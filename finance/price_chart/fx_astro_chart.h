// The price chart with the program's own quote files: the instruments of symbols.my and their
// bars from the quote folder.
#pragma once

#include <string>

#include "finance/price_chart/fx_chart.h"
#include "finance/price_chart/quote_file.h"

namespace kes {

class TFXAstroChart : public TFXChart {
 public:
  // The quote file into Bars[index] with the layout of inst[index]. Error text; lines the
  // reader left out are named in it as well (the bars read are kept).
  std::string LoadKesperStock(uint8_t index, const std::string& file,
                              const TProgressText& progress);
  // symbols.my of the system folder into inst, then every instrument's quote file from
  // quoteFolder. Error texts of all instruments, joined.
  std::string LoadKesperStocks(const std::string& quoteFolder, const TProgressText& progress);
  // Data source 1 loads no bars.
  void LoadBarsMetaStock(const std::string& folder) { (void)folder; }
};

}  // namespace kes
