// History files of the MetaTrader 4 terminal (<code><time frame>.hst): a 148-byte header,
// then bar records, oldest first. Version 400 records are 44 bytes (time int32; open, low,
// high, close, volume as doubles); version 401 records (terminal builds from 600 on) are 60
// bytes (time int64; open, high, low, close; tick volume int64; spread int32; real volume
// int64). All little-endian.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/settings/instrument.h"
#include "finance/price_chart/price_bar.h"

namespace kes {

inline constexpr int kHstHeaderSize = 148;

// The newest count bars of the file (found ignoring the case of its name) (0 or more than the file
// holds: all) into bars, newest first. header: filled from the header (Code and Name = the symbol,
// TF, Digits) when given. A record the terminal is still writing (a torn last record) is left out.
// False with a message ("LoadBarsHstMT4() error." ...) when the file is missing, cannot be read,
// has an unknown version or holds no bar; bars is empty then.
bool LoadBarsHstMT4(const std::string& file, TPriceBarA& bars, int32_t count, TInstrument* header,
                    std::string& message);

}  // namespace kes
