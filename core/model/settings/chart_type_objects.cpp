#include "core/model/settings/chart_type_objects.h"

namespace kes {

bool IsChartTypeObject(int object) {
  return (object >= obSun && object <= obPoseidon) || object == obGalCenter || object == obLilith;
}

TObjectArray<bool> ChartTypeObjects() {
  TObjectArray<bool> allowed{};
  for (int i = 0; i < kObjectCount; ++i) allowed[i] = IsChartTypeObject(i);
  return allowed;
}

void MaskChartTypeObjects(TChartTypeAttributes& attributes) {
  attributes.PlanetOn = ChartTypeObjects();
  for (int i = 0; i < kObjectCount; ++i) {
    attributes.PlanetVis[i] = attributes.PlanetVis[i] && attributes.PlanetOn[i];
  }
}

}  // namespace kes
