// The text form of a place in the settings: name;latitude;longitude;zone number;zone
// hours;daylight-saving hours, the numbers with five decimals and "." whatever the locale.
// The moment and the daylight-saving type are not part of it.
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/place.h"

namespace kes {

// The name is trimmed.
std::string PlaceToText(const TPlace& place);

// Fills the fields of the text form into place; the other fields stay as they are. With
// all six fields the numbers are taken from the right, so a ";" inside the name survives;
// with fewer the name is the first field and the missing daylight-saving hours are 0.
// Numbers accept "." or "," (a blank field is 0). The name is cut at 255 characters.
// ConvertError when a number or the zone number is not one (infinities and NaN are none),
// RangeError when the zone number exceeds 32 bits or the latitude lies beyond -90..90; the
// place is left as it was.
void TextToPlace(std::string_view text, TPlace& place);

}  // namespace kes
