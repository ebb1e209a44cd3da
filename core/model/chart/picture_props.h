// A picture to insert into a report: its file and the rectangle it took on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"

namespace kes {

struct TPictureProps {
  std::string FileName;  // UTF-8
  TRect Rect;            // screen pixels
  uint8_t Reserved = 0;  // not read by the insertion
};
using TAPictureProps = std::vector<TPictureProps>;

}  // namespace kes
