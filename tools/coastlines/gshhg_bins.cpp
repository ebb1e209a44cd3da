#include "tools/coastlines/gshhg_bins.h"

#include <netcdf.h>

#include <algorithm>
#include <cstdint>

namespace kes::tools {
namespace {

constexpr int kSegmentCountShift = 9;
constexpr int kLevelShift = 6;
constexpr int kLevelMask = 7;
constexpr double kBinSteps = 65535.0;
constexpr int kMinutesAround = 360 * 60;

class TNcFile {
 public:
  explicit TNcFile(const std::string& file) : file_(file) {
    status_ = nc_open(file.c_str(), NC_NOWRITE, &id_);
  }
  ~TNcFile() {
    if (status_ == NC_NOERR) nc_close(id_);
  }
  TNcFile(const TNcFile&) = delete;
  TNcFile& operator=(const TNcFile&) = delete;

  bool Ok() const { return status_ == NC_NOERR && problem_.empty(); }
  std::string Problem() const {
    const std::string why = problem_.empty() ? nc_strerror(status_) : problem_;
    return "ReadGshhgBins error. File " + file_ + ": " + why;
  }
  void Fail(const std::string& why) {
    if (problem_.empty()) problem_ = why;
  }

  // The whole variable as ints (shorts and bytes widened; unsigned when asked).
  std::vector<int64_t> Ints(const char* name, size_t expected, bool unsignedShort = false) {
    std::vector<int64_t> out;
    if (!Ok()) return out;
    int var = 0;
    if (int rc = nc_inq_varid(id_, name, &var); rc != NC_NOERR) {
      Fail(std::string("variable ") + name + ": " + nc_strerror(rc));
      return out;
    }
    int dims = 0;
    nc_inq_varndims(id_, var, &dims);
    size_t length = 1;
    std::vector<int> dimIds(static_cast<size_t>(std::max(dims, 0)));
    nc_inq_vardimid(id_, var, dimIds.data());
    for (int d : dimIds) {
      size_t n = 0;
      nc_inq_dimlen(id_, d, &n);
      length *= n;
    }
    if (expected != 0 && length != expected) {
      Fail(std::string("variable ") + name + " has " + std::to_string(length) + " values, not " +
           std::to_string(expected));
      return out;
    }
    if (unsignedShort) {
      // Stored as 16-bit shorts whose bits are the unsigned steps.
      std::vector<short> raw(length);
      if (nc_get_var_short(id_, var, raw.data()) != NC_NOERR) Fail(std::string("read ") + name);
      for (short v : raw) out.push_back(static_cast<uint16_t>(v));
    } else {
      std::vector<long long> raw(length);
      if (nc_get_var_longlong(id_, var, raw.data()) != NC_NOERR) Fail(std::string("read ") + name);
      out.assign(raw.begin(), raw.end());
    }
    return out;
  }
  int64_t Scalar(const char* name) {
    const std::vector<int64_t> v = Ints(name, 1);
    return v.empty() ? 0 : v[0];
  }

 private:
  std::string file_;
  int id_ = 0;
  int status_ = NC_NOERR;
  std::string problem_;
};

}  // namespace

std::string ReadGshhgBins(const std::string& file, char resolution, std::vector<TCoastRow>& rows) {
  TNcFile nc(file);
  if (!nc.Ok()) return nc.Problem();
  const int64_t binMinutes = nc.Scalar("Bin_size_in_minutes");
  const int64_t columns = nc.Scalar("N_bins_in_360_longitude_range");
  const int64_t binRows = nc.Scalar("N_bins_in_180_degree_latitude_range");
  const int64_t bins = nc.Scalar("N_bins_in_file");
  const int64_t segments = nc.Scalar("N_segments_in_file");
  const int64_t points = nc.Scalar("N_points_in_file");
  if (!nc.Ok()) return nc.Problem();
  if (binMinutes <= 0 || columns <= 0 || binMinutes * columns != kMinutesAround ||
      binRows * binMinutes * 2 != kMinutesAround || bins != columns * binRows || segments < 0 ||
      points < 0) {
    nc.Fail("the bin grid does not cover the world");
    return nc.Problem();
  }
  const auto firstSegment = nc.Ints("Id_of_first_segment_in_a_bin", size_t(bins));
  const auto binSegments = nc.Ints("N_segments_in_a_bin", size_t(bins));
  const auto info = nc.Ints("Embedded_npts_levels_exit_entry_for_a_segment", size_t(segments));
  const auto firstPoint = nc.Ints("Id_of_first_point_in_a_segment", size_t(segments));
  const auto dx = nc.Ints("Relative_longitude_from_SW_corner_of_bin", size_t(points), true);
  const auto dy = nc.Ints("Relative_latitude_from_SW_corner_of_bin", size_t(points), true);
  if (!nc.Ok()) return nc.Problem();

  // Every segment belongs to one bin, in order, and the points add up.
  int64_t next = 0;
  for (int64_t b = 0; b < bins; ++b) {
    if (firstSegment[b] != next || binSegments[b] < 0) {
      nc.Fail("the segments of bin " + std::to_string(b) + " do not follow the bin before");
      return nc.Problem();
    }
    next += binSegments[b];
  }
  if (next != segments) {
    nc.Fail("the bins hold " + std::to_string(next) + " segments, the file says " +
            std::to_string(segments));
    return nc.Problem();
  }
  int64_t counted = 0;
  for (int64_t s = 0; s < segments; ++s) {
    const int64_t end = s + 1 < segments ? firstPoint[s + 1] : points;
    const int64_t n = end - firstPoint[s];
    if (firstPoint[s] != counted || n < 0 || (info[s] >> kSegmentCountShift) != n) {
      nc.Fail("segment " + std::to_string(s) + " has a wrong point count");
      return nc.Problem();
    }
    counted += n;
  }
  if (counted != points) {
    nc.Fail("the segments hold " + std::to_string(counted) + " points, the file says " +
            std::to_string(points));
    return nc.Problem();
  }

  const double binDegrees = binMinutes / 60.0;
  std::vector<TCoastRow> read;
  for (int64_t b = 0; b < bins; ++b) {
    double lon0 = double(b % columns) * binDegrees;
    if (lon0 >= 180.0) lon0 -= 360.0;
    const double lat0 = 90.0 - double(b / columns + 1) * binDegrees;
    for (int64_t s = firstSegment[b]; s < firstSegment[b] + binSegments[b]; ++s) {
      const int level = static_cast<int>((info[s] >> kLevelShift) & kLevelMask);
      if (level == kGroundingLineLevel) continue;
      const int64_t end = s + 1 < segments ? firstPoint[s + 1] : points;
      TCoastRow row;
      row.Resolution = resolution;
      row.Level = static_cast<uint8_t>(level);
      for (int64_t p = firstPoint[s]; p < end; ++p) {
        row.Points.push_back(ToMicroDegrees(lon0 + dx[p] / kBinSteps * binDegrees));
        row.Points.push_back(ToMicroDegrees(lat0 + dy[p] / kBinSteps * binDegrees));
      }
      if (row.Points.size() >= 4) read.push_back(std::move(row));
    }
  }
  rows.insert(rows.end(), read.begin(), read.end());
  return {};
}

}  // namespace kes::tools
