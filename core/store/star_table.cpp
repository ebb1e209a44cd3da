#include "star_table.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/model/text/text_edit.h"
#include "core/store/sqlite_db.h"

namespace kes {
namespace {

// What a path that exists but is no regular file is, for the message.
std::string KindOf(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::directory:
      return "a folder";
    case file_type::fifo:
      return "a FIFO";
    case file_type::block:
    case file_type::character:
      return "a device";
    case file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

}  // namespace

void ReadStars(const std::string& file, TStars& stars, std::string& err, double limit) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (file.empty() || !std::filesystem::exists(status)) {
    err = "ReadStars error. File " + file + " not found";
    return;
  }
  if (!std::filesystem::is_regular_file(status)) {
    err = "ReadStars error. File " + file + " is " + KindOf(status.type());
    return;
  }
  TSqliteDb db;
  if (std::string e = db.Open(file, "stars", "ReadStars"); !e.empty()) {
    err = std::move(e);
    return;
  }
  // rowid breaks ties: many stars share a magnitude, and the list's positions are stored in
  // the settings, so the order must not change from one run to the next. The magnitude is
  // compared and sorted as a number whatever type the table declares for it: as text, 10.5
  // would sort before 9.
  TSqliteStatement q(db,
                     "SELECT COMM_NAME,SYS_NAME,magn,RA,decl,mot_ra,mot_decl,constel FROM stars "
                     "WHERE CAST(magn AS REAL) < ?1 ORDER BY CAST(magn AS REAL), rowid",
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
