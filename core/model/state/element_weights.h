// Settings of the element and mode count of a chart, loaded with the preferences.
#pragma once

#include <vector>

namespace kes {

// Weight of each object by object number; once loaded 31 entries, entry 0 always 0.
// Empty until the preferences load fills it.
extern std::vector<double> ElementPoints;

// A point in the last degree of a sign counts half for the next sign.
extern bool ElementSplitPoints;

}  // namespace kes
