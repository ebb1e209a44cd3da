#include "star_table.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/model/text_edit.h"
#include "core/store/sqlite_db.h"

namespace kes {
void ReadStars(const std::string& file, TStars& stars, std::string& err, double limit) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    err = "ReadStars error. File " + file + " not found";
    return;
  }
  TSqliteDb db;
  if (std::string e = db.Open(file, "stars", "ReadStars"); !e.empty()) {
    err = std::move(e);
    return;
  }
  // rowid breaks ties: many stars share a magnitude, and the list's positions are stored in
  // the settings, so the order must not change from one run to the next.
  TSqliteStatement q(db,
                     "SELECT COMM_NAME,SYS_NAME,magn,RA,decl,mot_ra,mot_decl,constel FROM stars "
                     "WHERE magn < ?1 ORDER BY magn, rowid",
                     "ReadStars");
  q.Bind(1, limit);
  TStars read;
  TSqliteStatement::TStep step;
  while ((step = q.Step()) == TSqliteStatement::TStep::row) {
    TStar& s = read.emplace_back();
    s.CommName = Trim(q.ColumnText(0));
    s.SysName = RemoveSpaces(q.ColumnText(1));
    s.Magn = q.ColumnDouble(2);
    s.RA = s.CatRA = q.ColumnDouble(3);
    s.Decl = s.CatDecl = q.ColumnDouble(4);
    s.MotRA = q.ColumnDouble(5);
    s.MotDecl = q.ColumnDouble(6);
    s.Constel = Trim(q.ColumnText(7));
  }
  if (step == TSqliteStatement::TStep::error) {
    err = q.Error();
    return;
  }
  if (read.empty()) {
    err = "ReadStars error. Q.RecordCount< 1";
    return;
  }
  stars = std::move(read);
}

}  // namespace kes
