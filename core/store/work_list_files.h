// The work-list files of the data folder: DAT/charts.dat, the work list (WorkList) as its
// 21,100-byte records, and DAT/aspects.dat, the aspect blocks (WorkAspects) as 1,040,000-byte
// records, both without a header, in list order and in the records' own byte layout.
//
// The two files are one pair: an aspect block belongs to the chart of the same index. A save
// writes the new pair beside the old one first (".aspects.dat.new", then ".charts.dat.new",
// each complete and synced), then puts the tables into place as a second name of the staged
// file, renames the charts into place and only then drops the staged tables' name. A save
// cut short at any point leaves the old pair or the new one: before the staged charts file
// exists the old pair stands and the staged tables are removed; from then on the next load
// (or save, or clearing of the list) finishes the renames. Only a staged pair that belongs
// together is finished so: staged tables of one block for each staged chart, each worked out
// for that very chart (".aspects.dat.owners", written between the two, names the chart of each
// staged table by its identity, a hash of its record). Staged charts without their own tables
// (or in another order than them) go into place without tables, every chart to be cast again,
// and a staged charts file that is no whole number of records is dropped. Temporary files of saves
// whose process is gone are removed then too. Set-aside tables that saves of earlier
// versions left (".aspects.dat.prev" with ".charts.dat.prev") go back beside the charts they
// belong to.
//
// Two instances of the program may save at exit: a lock file in the data folder
// ("charts.lock", held with flock) keeps their saves apart. Each remembers the pair as it read or
// last wrote it; files another instance wrote since are replaced only when asked to, and
// then kept beside them with ".replaced" after their names.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

inline constexpr std::string_view kChartsFileName = "charts.dat";
inline constexpr std::string_view kAspectsFileName = "aspects.dat";
inline constexpr std::string_view kWorkListLockName = "charts.lock";
inline constexpr std::string_view kReplacedSuffix = ".replaced";

// How long a save waits for another instance's save to end.
inline constexpr std::chrono::milliseconds kWorkListLockWait{30'000};

// DatDir + the file name.
std::string ChartsFilePath();
std::string AspectsFilePath();

// Reads both files into WorkList and WorkAspects (replacing them) and returns the error text,
// empty when all went well, lines separated by CR LF:
// - no charts file: "Charts file "<path>" not found"; the aspects file is deleted and the
//   list stays empty;
// - a charts file whose size is not a whole number of records: it is deleted together with
//   the aspects file, "File <path> is damaged or incompatible", "with current program
//   version and will be deleted", "You have to make a new charts list";
// - a charts file that cannot be read: the reason; both files stay as they are and the list
//   empty, and WorkListLoaded stays false, so that no save replaces them;
// - no aspects file, one whose size is not a whole number of blocks or not one block per
//   chart, or one that cannot be read: its message, and every chart gets a cleared block
//   and is cast again; a block with a kind byte outside its table is cleared and its chart
//   cast again;
// - the mends of ValidateWorkList.
// Otherwise WorkListLoaded becomes true. The list and its blocks always end the same length,
// and the current entry (WorkChartListIndex) lies within the list.
//
// brShownFirst reads only the current entry's block now and leaves the others to be read at
// their first use (deferred_blocks.h), from the file as it was when the list was read; the
// problems of those later reads come through TakeDeferredBlockProblems.
enum class TBlockReading : uint8_t { brAll, brShownFirst };
std::string LoadWorkListFiles(std::chrono::milliseconds lockWait = kWorkListLockWait,
                              TBlockReading reading = TBlockReading::brAll);

// True when the files on disk are no longer those this process last read or wrote (another
// instance saved its list meanwhile).
bool WorkListFilesChangedOnDisk();

// True unless the list and its blocks are what the files held when this process last read
// or wrote them (then the files already hold what a save would write). The blocks compare by
// their aspects, not by the glyph places a drawing writes into them.
bool WorkListChangedSinceStored();

// What a save does with files another instance wrote since this one read them.
enum TOnChangedFiles : uint8_t {
  ocRefuse,   // leaves them and says so
  ocLeave,    // leaves them without a word (the user chose the other list)
  ocReplace,  // replaces them and keeps them as "charts.dat.replaced", "aspects.dat.replaced"
};

// Writes WorkList and WorkAspects as the two files, creating the data folder when missing;
// blocks not read yet are read first. A list unchanged since it was read or last written
// (WorkListChangedSinceStored) is not written: nothing is read, locked or asked then.
// Returns the error text, empty on success; a failed save leaves the old files whole (a
// failure after the new pair was complete: the next start puts it in place). Refused
// while WorkListLoaded is false (the files then hold a list that was never read), when
// another instance holds the lock longer than lockWait, and for files changed on disk as
// onChanged says.
std::string SaveChartsFile(std::chrono::milliseconds lockWait = kWorkListLockWait,
                           TOnChangedFiles onChanged = ocRefuse);

// Deletes both files (the Charts Manager's "Clear chart list"), under the lock; error text.
// Refused while WorkListLoaded is false: the files then hold a list that was never read.
// Files another instance wrote since they were read are moved to their ".replaced" names
// instead, and the text says so.
std::string DeleteWorkListFiles(std::chrono::milliseconds lockWait = kWorkListLockWait);

}  // namespace kes
