// Reading the fixed stars of the star database (SYS/stars.mdb, table "stars").
#pragma once

#include <string>

#include "core/model/settings/star.h"

namespace kes {

// Fills stars with every star brighter than limit (magn < limit, compared as numbers whatever
// the column's declared type), brightest first; stars of equal magnitude keep the table's
// order. A path that is no regular file is refused, saying what it is. On error err receives the
// text and stars is left as it was; on success err is not written (the caller passes it empty).
void ReadStars(const std::string& file, TStars& stars, std::string& err, double limit);

}  // namespace kes
