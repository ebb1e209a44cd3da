// The program's SQLite files on any bytes: the first byte picks the star database or the
// chart database, the rest is the file. Then a note of the bytes is stored in a fresh chart
// database and reads back unchanged.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sqlite3.h>

#include "core/model/settings/star.h"
#include "core/store/chart_database.h"
#include "core/store/chart_notes.h"
#include "core/store/sqlite_db.h"
#include "core/store/star_table.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;

void StarFile(std::string_view bytes, double limit) {
  const std::string file = fuzz::WriteScratchFile("stars.mdb", bytes);
  TStars stars;
  std::string err;
  ReadStars(file, stars, err, limit);
  if (!err.empty()) return;
  for (size_t i = 0; i < stars.size(); ++i) {
    KES_FUZZ_CHECK(!(stars[i].Magn >= limit), stars[i].SysName);
    KES_FUZZ_CHECK(i == 0 || !(stars[i].Magn < stars[i - 1].Magn), "brightest first");
  }
}

void ChartFile(std::string_view bytes, int64_t mid) {
  const std::string file = fuzz::WriteScratchFile("events.mdb", bytes);
  std::string note;
  LoadChartNote(file, mid, note);
  TDbValue old;
  ModifyField(mid, 0, file, "notes", old);
}

void NoteRoundTrip(std::string_view bytes) {
  const std::string file = fuzz::ScratchFolder() + "notes.mdb";
  std::remove(file.c_str());
  KES_FUZZ_CHECK(CreateChartDatabase(file).empty(), file);
  TSqliteDb db;
  KES_FUZZ_CHECK(db.Open(file, "main", "fuzz").empty(), file);
  KES_FUZZ_CHECK(db.Exec("INSERT INTO main (name) VALUES ('x')", "fuzz").empty(), file);
  const int64_t mid = sqlite3_last_insert_rowid(db.Handle());
  db.Close();

  const std::string note(bytes);
  KES_FUZZ_CHECK(SaveChartNote(file, mid, note).empty(), note);
  std::string back;
  KES_FUZZ_CHECK(LoadChartNote(file, mid, back).empty(), note);
  // A note of blanks and control characters only is not stored.
  const bool blank = std::all_of(note.begin(), note.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  KES_FUZZ_CHECK(blank ? back.empty() : back == note, back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view rest = fuzz::AsText(data + 2, size - 2);
  if (data[0] % 2 == 0) {
    StarFile(rest, data[1] == 0xFF ? std::nan("") : data[1] / 10.0 - 2);
  } else {
    ChartFile(rest, data[1] % 4);
  }
  NoteRoundTrip(rest);
  return 0;
}
