// Reads the coastlines of a binned GSHHG file (the netCDF files of Debian's gmt-gshhg-low,
// /usr/share/gmt-gshhg/binned_GSHHS_?.nc) into map-database rows.
//
// The layout, from the files' variable names: the world is a grid of square bins of
// Bin_size_in_minutes, N_bins_in_360_longitude_range columns from 0 E eastwards and rows from
// 90 N southwards. Each bin lists N_segments_in_a_bin segments from Id_of_first_segment_in_a_bin;
// a segment's points run from its Id_of_first_point_in_a_segment to the next segment's (the
// last to N_points_in_file); the point's coordinates are uint16 steps of 1/65535 of the bin's
// side from its south-west corner. Embedded_npts_levels_exit_entry_for_a_segment packs the
// point count (from bit 9) and the level (bits 6..8: 1 land, 2 lake, 3 island in a lake,
// 4 pond, 6 Antarctica's grounding line).
#pragma once

#include <string>
#include <vector>

#include "core/store/map_database.h"

namespace kes::tools {

// Antarctica has two outlines in the files: its ice front and its grounding line (level 6).
// The map draws the ice front, the outline world maps show.
inline constexpr int kGroundingLineLevel = 6;

// Appends the segments of file as rows of the resolution, longitudes within -180..180 (a
// segment keeps one side of the antimeridian). Any inconsistency of the counts is an error
// naming the file; nothing is appended then.
std::string ReadGshhgBins(const std::string& file, char resolution, std::vector<TCoastRow>& rows);

}  // namespace kes::tools
