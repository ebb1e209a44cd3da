// The coastline converter and the map database: a small GSHHG-like netCDF file made here
// (bin order, the antimeridian, the grounding line left out, counts that do not add up), the
// database's tables, and known capes on the coastlines of the base folder's SYS/TGlobe.sdb.
#include <netcdf.h>

#include <QTemporaryDir>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "core/store/map_database.h"
#include "core/store/sqlite_db.h"
#include "tests/support/test_paths.h"
#include "tools/coastlines/gshhg_bins.h"

namespace kes {
namespace {

constexpr int kColumns = 18;  // 20-degree bins
constexpr int kRows = 9;
constexpr int kBins = kColumns * kRows;

struct TSegment {
  int bin;
  int level;
  std::vector<std::pair<uint16_t, uint16_t>> steps;  // from the bin's south-west corner
};

// What to spoil in the file made from the segments.
struct TDamage {
  int extraPoints = 0;    // added to N_points_in_file
  int extraSegments = 0;  // added to N_segments_in_file
  bool noLatitudes = false;
  int countOff = 0;  // added to the first segment's packed point count
};

// A binned file in the layout of gmt-gshhg-low's, with the variables the converter reads.
std::string WriteBins(const QTemporaryDir& dir, const std::vector<TSegment>& segments,
                      const TDamage& damage = {}) {
  const std::string file = dir.filePath("bins.nc").toStdString();
  std::map<int, std::vector<const TSegment*>> byBin;
  for (const TSegment& s : segments) byBin[s.bin].push_back(&s);
  std::vector<int> firstSegment(kBins), info, firstPoint;
  std::vector<short> binSegments(kBins), dx, dy;
  int seg = 0;
  for (int b = 0; b < kBins; ++b) {
    firstSegment[b] = seg;
    binSegments[b] = static_cast<short>(byBin[b].size());
    for (const TSegment* s : byBin[b]) {
      firstPoint.push_back(static_cast<int>(dx.size()));
      const int count = static_cast<int>(s->steps.size()) + (seg == 0 ? damage.countOff : 0);
      info.push_back((count << 9) | (s->level << 6));
      for (const auto& [x, y] : s->steps) {
        dx.push_back(static_cast<short>(x));
        dy.push_back(static_cast<short>(y));
      }
      ++seg;
    }
  }
  int nc = 0;
  EXPECT_EQ(nc_create(file.c_str(), NC_CLOBBER | NC_NETCDF4, &nc), NC_NOERR);
  std::map<std::string, int> dims;
  const auto dim = [&](const std::string& name, size_t n) {
    int id = 0;
    nc_def_dim(nc, name.c_str(), std::max<size_t>(n, 1), &id);
    return id;
  };
  const auto scalar = [&](const char* name, int value) {
    int d = dim(std::string(name) + "_d", 1), v = 0;
    nc_def_var(nc, name, NC_INT, 1, &d, &v);
    nc_put_var_int(nc, v, &value);
  };
  const int points = static_cast<int>(dx.size());
  scalar("Bin_size_in_minutes", 1200);
  scalar("N_bins_in_360_longitude_range", kColumns);
  scalar("N_bins_in_180_degree_latitude_range", kRows);
  scalar("N_bins_in_file", kBins);
  scalar("N_segments_in_file", seg + damage.extraSegments);
  scalar("N_points_in_file", points + damage.extraPoints);
  const auto ints = [&](const char* name, const std::vector<int>& values) {
    int d = dim(std::string(name) + "_d", values.size()), v = 0;
    nc_def_var(nc, name, NC_INT, 1, &d, &v);
    if (!values.empty()) nc_put_var_int(nc, v, values.data());
  };
  const auto shorts = [&](const char* name, const std::vector<short>& values) {
    int d = dim(std::string(name) + "_d", values.size()), v = 0;
    nc_def_var(nc, name, NC_SHORT, 1, &d, &v);
    if (!values.empty()) nc_put_var_short(nc, v, values.data());
  };
  ints("Id_of_first_segment_in_a_bin", firstSegment);
  shorts("N_segments_in_a_bin", binSegments);
  ints("Embedded_npts_levels_exit_entry_for_a_segment", info);
  ints("Id_of_first_point_in_a_segment", firstPoint);
  shorts("Relative_longitude_from_SW_corner_of_bin", dx);
  if (!damage.noLatitudes) shorts("Relative_latitude_from_SW_corner_of_bin", dy);
  EXPECT_EQ(nc_close(nc), NC_NOERR);
  return file;
}

constexpr double kMicroTol = 1.0 / 65535 * 20 + 1e-6;  // one step of a 20-degree bin

TEST(GshhgBins, BinsRunEastFromGreenwichAndSouthFromThePole) {
  QTemporaryDir dir;
  const std::vector<TSegment> segments = {
      // Bin 0: 0..20 E, 70..90 N.
      {0, 1, {{0, 0}, {65535, 32768}, {0, 0}}},
      // Bin 9: 180..200 E, kept west of the antimeridian as -180..-160.
      {9, 1, {{0, 65535}, {65535, 0}}},
      // Bin 20: column 2, row 1: 40..60 E, 50..70 N, a lake.
      {20, 2, {{16384, 16384}, {49151, 49151}}},
      // Bin 161: 340..360 E, 90..70 S: Antarctica's grounding line, left out.
      {161, 6, {{0, 0}, {100, 100}}},
  };
  const std::string file = WriteBins(dir, segments);
  std::vector<TCoastRow> rows;
  ASSERT_EQ(tools::ReadGshhgBins(file, kCoastLow, rows), "");
  ASSERT_EQ(rows.size(), 3u);
  struct Expected {
    int level;
    std::vector<std::pair<double, double>> points;
  };
  const Expected expected[] = {
      {1, {{0, 70}, {20, 80}, {0, 70}}},
      {1, {{-180, 90}, {-160, 70}}},
      {2, {{45, 55}, {55, 65}}},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Resolution, kCoastLow);
    EXPECT_EQ(rows[i].Level, expected[i].level);
    ASSERT_EQ(rows[i].Points.size(), expected[i].points.size() * 2);
    for (size_t k = 0; k < expected[i].points.size(); ++k) {
      EXPECT_NEAR(FromMicroDegrees(rows[i].Points[2 * k]), expected[i].points[k].first, kMicroTol);
      EXPECT_NEAR(FromMicroDegrees(rows[i].Points[2 * k + 1]), expected[i].points[k].second,
                  kMicroTol);
    }
  }
}

TEST(GshhgBins, CountsThatDoNotAddUpStopTheConversion) {
  struct Case {
    const char* name;
    TDamage damage;
    const char* says;
  };
  const Case cases[] = {
      {"a point too many in the total", {1, 0, false, 0}, "values"},
      {"a segment too many in the total", {0, 1, false, 0}, "values"},
      {"a coordinate variable missing", {0, 0, true, 0}, "Relative_latitude"},
      {"a segment's own count not its share", {0, 0, false, 1}, "wrong point count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string file = WriteBins(dir, {{0, 1, {{0, 0}, {1, 1}}}}, c.damage);
    std::vector<TCoastRow> rows(1);
    const std::string err = tools::ReadGshhgBins(file, kCoastCrude, rows);
    EXPECT_NE(err.find(file), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(rows.size(), 1u) << "nothing appended";
  }
  std::vector<TCoastRow> rows;
  EXPECT_NE(tools::ReadGshhgBins("/nonexistent/bins.nc", kCoastCrude, rows), "");
}

TEST(MapDatabase, PointsAreLittleEndianMicroDegreesAndDamageIsNamed) {
  const TMicroPolyline points{ToMicroDegrees(-1e-6), ToMicroDegrees(90.0), 180000000, -90000000};
  const std::string blob = PackPoints(points);
  ASSERT_EQ(blob.size(), 16u);
  EXPECT_EQ(blob.substr(0, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(blob.substr(4, 4), std::string("\x80\x4A\x5D\x05", 4));  // 90,000,000
  TMicroPolyline back;
  ASSERT_TRUE(UnpackPoints(blob, back));
  EXPECT_EQ(back, points);
  EXPECT_FALSE(UnpackPoints(blob.substr(0, 12), back)) << "half a pair";
  EXPECT_FALSE(UnpackPoints(PackPoints({0, 90000001}), back)) << "beyond the pole";
  EXPECT_THROW(ToMicroDegrees(std::nan("")), std::out_of_range);

  QTemporaryDir dir;
  const std::string file = dir.filePath("TGlobe.sdb").toStdString();
  ASSERT_EQ(BuildDatabaseFile(
                file,
                [](TSqliteDb& db) {
                  std::string e = CreateMapSchema(db);
                  if (e.empty()) e = AddCoastRow(db, {kCoastCrude, 1, {0, 0, 1000000, 1000000}});
                  if (e.empty()) e = AddCoastRow(db, {kCoastLow, 1, {0, 0, 500000, 400000}});
                  return e;
                },
                "test"),
            "");
  TMapDatabase map;
  ASSERT_EQ(map.Open(file), "");
  std::vector<TMicroPolyline> lines;
  ASSERT_EQ(map.ReadCoast(kCoastLow, lines), "");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (TMicroPolyline{0, 0, 500000, 400000}));

  int64_t layer = 0;
  ASSERT_EQ(map.CreateLayer("Temp Layer", 128, layer), "");
  EXPECT_NE(map.CreateLayer("Temp Layer", 128, layer), "") << "one layer per title";
  TStoredTrack track{0, layer, "", 2, false, {1, 2, 3, 4}};
  ASSERT_EQ(map.StoreTrack(track), "");
  EXPECT_GT(track.Id, 0);
  std::vector<TStoredTrack> tracks;
  ASSERT_EQ(map.ReadTracks(layer, tracks), "");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].Points, track.Points);
  EXPECT_EQ(tracks[0].Presenter, 2);
  ASSERT_EQ(map.ClearTracks(layer), "");
  ASSERT_EQ(map.ReadTracks(layer, tracks), "");
  EXPECT_TRUE(tracks.empty());

  // A damaged row is named; the others are read.
  {
    TSqliteDb db;
    ASSERT_EQ(db.Open(file, "coast", "test"), "");
    TSqliteStatement st(db, "INSERT INTO coast(resolution, level, points) VALUES('l', 1, ?)",
                        "test");
    ASSERT_EQ(st.BindBlob(1, std::string("\x01\x02\x03", 3)).Run(), "");
  }
  const std::string err = map.ReadCoast(kCoastLow, lines);
  EXPECT_NE(err.find("damaged coastline rows 3"), std::string::npos) << err;
  EXPECT_EQ(lines.size(), 1u);

  TMapDatabase none;
  EXPECT_NE(none.Open(dir.filePath("missing.sdb").toStdString()), "");
}

// The shortest distance (degrees, on a local plane) from a point to the polylines.
double DistanceToCoast(const std::vector<TMicroPolyline>& lines, double lon, double lat) {
  double best = 1e9;
  const double k = std::cos(lat * M_PI / 180);
  for (const TMicroPolyline& line : lines) {
    for (size_t i = 0; i + 3 < line.size(); i += 2) {
      const double ax = (FromMicroDegrees(line[i]) - lon) * k,
                   ay = FromMicroDegrees(line[i + 1]) - lat;
      const double bx = (FromMicroDegrees(line[i + 2]) - lon) * k,
                   by = FromMicroDegrees(line[i + 3]) - lat;
      const double dx = bx - ax, dy = by - ay;
      const double len = dx * dx + dy * dy;
      const double t = len > 0 ? std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
    }
  }
  return best;
}

TEST(ShippedMap, KnownCapesLieOnTheConvertedCoastlines) {
  TMapDatabase map;
  ASSERT_EQ(map.Open((test::BaseDir() / "SYS/TGlobe.sdb").string()), "");
  std::vector<TMicroPolyline> crude, low;
  ASSERT_EQ(map.ReadCoast(kCoastCrude, crude), "");
  ASSERT_EQ(map.ReadCoast(kCoastLow, low), "");
  EXPECT_GT(crude.size(), 1500u);
  EXPECT_GT(low.size(), crude.size());
  // Positions of the capes (degrees); the crude outline is simplified to about 25 km.
  struct Cape {
    const char* name;
    double lon, lat;
    double crudeTol, lowTol;
  };
  const Cape capes[] = {
      {"Cape Agulhas", 20.0000, -34.8333, 0.1, 0.05},
      {"Cape of Good Hope", 18.4735, -34.3568, 0.15, 0.05},
      {"Cabo da Roca", -9.5000, 38.7806, 0.1, 0.05},
      {"Cape York", 142.5306, -10.6861, 0.1, 0.05},
      {"Cape Horn", -67.2750, -55.9800, 0.6, 0.1},
      {"North Cape", 25.7839, 71.1703, 0.2, 0.1},
      {"Cape Farewell", -43.9, 59.77, 0.3, 0.15},
  };
  for (const Cape& c : capes) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(DistanceToCoast(crude, c.lon, c.lat), c.crudeTol);
    EXPECT_LT(DistanceToCoast(low, c.lon, c.lat), c.lowTol);
  }
  // The middle of the oceans is far from every coast.
  EXPECT_GT(DistanceToCoast(crude, -30, 0), 5.0);
  EXPECT_GT(DistanceToCoast(crude, -150, -30), 5.0);
}

}  // namespace
}  // namespace kes
