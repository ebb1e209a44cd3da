// Builds the map database SYS/TGlobe.sdb from the GSHHG coastlines:
//   make_coastlines_db <binned_GSHHS_c.nc> <binned_GSHHS_l.nc> <output>
// The crude file gives the whole map, the low one zoomed views. The layers and tracks tables
// start empty.
#include <iostream>

#include "core/store/map_database.h"
#include "core/store/sqlite_db.h"
#include "tools/coastlines/gshhg_bins.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_coastlines_db <crude.nc> <low.nc> <output>\n";
    return 2;
  }
  std::vector<kes::TCoastRow> rows;
  for (const auto& [file, resolution] :
       {std::pair{argv[1], kes::kCoastCrude}, std::pair{argv[2], kes::kCoastLow}}) {
    if (std::string err = kes::tools::ReadGshhgBins(file, resolution, rows); !err.empty()) {
      std::cerr << err << "\n";
      return 1;
    }
  }
  const std::string err = kes::BuildDatabaseFile(
      argv[3],
      [&rows](kes::TSqliteDb& db) {
        std::string e = kes::CreateMapSchema(db);
        kes::TSqliteTransaction tx(db, "make_coastlines_db");
        if (e.empty()) e = tx.Error();
        for (const kes::TCoastRow& row : rows) {
          if (!e.empty()) break;
          e = kes::AddCoastRow(db, row);
        }
        if (e.empty()) e = tx.Commit();
        return e;
      },
      "make_coastlines_db");
  if (!err.empty()) {
    std::cerr << err << "\n";
    return 1;
  }
  return 0;
}
