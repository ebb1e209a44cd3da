// The objects that the chart types' object lists may switch on: 1 to 40, 69 and 70. Lists
// read from the settings are masked with them, whatever the file says.
#pragma once

#include "core/model/settings/color_sets.h"

namespace kes {

bool IsChartTypeObject(int object);

// The allowed list: true for objects 1..40, 69 and 70.
TObjectArray<bool> ChartTypeObjects();

// A chart type's lists after its shown list was read: the allowed list set, and every shown
// object that is not allowed switched off.
void MaskChartTypeObjects(TChartTypeAttributes& attributes);

}  // namespace kes
