// The exact aspects between the Sun, the Moon and the planets over a span of time: the rows
// of the phenomena database.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kes {

struct TPhenomenonRow {
  double JD = 0;  // Julian day UT of the exact aspect
  int Kind = 0;   // 0 conjunction, 1 opposition, 2 square, 3 trine, 4 sextile
  int P0 = 0;     // object numbers, Sun 1 .. Pluto 10, P0 < P1
  int P1 = 0;
};

// An angle of the longitude of P1 less that of P0, degrees in (-180, 180], and the kind of
// aspect it stands for.
struct TPhenomenonTarget {
  double Angle = 0;
  int Kind = 0;
};

// The same search for other angles (each side of an aspect is a target of its own).
std::string FindPhenomena(double from, double to, std::span<const TPhenomenonTarget> targets,
                          std::vector<TPhenomenonRow>& rows);

// Every moment in [from, to) (Julian days UT) at which the geocentric apparent longitudes
// of two of the objects 1..10 (libswe's files) differ by 0, 180, +-90, +-120 or +-60
// degrees, ordered by moment. The bodies are sampled once a day; a crossing is bracketed
// between two samples (a station of the pair between them splits the interval at the
// extreme of their difference, so that both crossings of a turning pair are found) and
// solved to a millisecond. Returns an error text when a position cannot be computed.
std::string FindPhenomena(double from, double to, std::vector<TPhenomenonRow>& rows);

}  // namespace kes
