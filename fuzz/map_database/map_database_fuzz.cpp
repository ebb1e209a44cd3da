// The map database SYS/TGlobe.sdb on any bytes: with an even first byte the rest is the file,
// whose coastlines, layers and tracks are read (every polyline whole pairs within the
// poles); and any bytes as a polyline blob, which packs back to the same bytes.
#include <cstdlib>

#include "core/store/map_database.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;

void CheckLines(const std::vector<TMicroPolyline>& lines) {
  for (const TMicroPolyline& line : lines) {
    KES_FUZZ_CHECK(line.size() % 2 == 0, "whole pairs");
    for (size_t i = 1; i < line.size(); i += 2) {
      KES_FUZZ_CHECK(std::abs(int64_t{line[i]}) <= 90000000, "a latitude within the poles");
    }
  }
}

void MapFile(std::string_view bytes) {
  const std::string file = fuzz::WriteScratchFile("TGlobe.sdb", bytes);
  TMapDatabase map;
  if (!map.Open(file).empty()) return;
  std::vector<TMicroPolyline> lines;
  for (char resolution : {kCoastCrude, kCoastLow}) {
    map.ReadCoast(resolution, lines);
    CheckLines(lines);
  }
  std::vector<TStoredLayer> layers;
  map.ReadLayers(layers);
  for (const TStoredLayer& layer : layers) {
    KES_FUZZ_CHECK(layer.Alpha >= 0 && layer.Alpha <= 255, layer.Title);
    std::vector<TStoredTrack> tracks;
    map.ReadTracks(layer.Id, tracks);
    for (const TStoredTrack& t : tracks) CheckLines({t.Points});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2 == 0) MapFile(rest);
  TMicroPolyline points;
  if (UnpackPoints(rest, points)) KES_FUZZ_CHECK(PackPoints(points) == rest, "packed back");
  return 0;
}
