// The chart database file: created empty, with its tables, when the program starts without
// one.
#pragma once

#include <string>

namespace kes {

// Creates file as an empty chart database; error text. An existing file is never touched.
std::string CreateChartDatabase(const std::string& file);

}  // namespace kes
