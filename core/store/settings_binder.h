// The settings binder: one table of rows (section, key, default, field) drives the load, the
// save and the defaults of a group of settings, so that no key is read or written by hand.
//
// A row points at the field it fills (a member of a settings record or a program-wide
// variable) and holds the key's default as the text the file would hold. Loading a key
// parses its text into a scratch value and checks it; only a value that passes replaces the
// field. A malformed value, a number outside its field or its table, or a text that is not
// allowed gives the key's default and one line in the returned problems, and the other keys
// load as usual. Saving formats the field and writes it in place, so every other key,
// section and comment of the file stays as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/place.h"
#include "core/model/settings/settings_text.h"
#include "core/model/settings/star.h"
#include "core/model/settings/time_range.h"

namespace kes {

class TIniFile;
class TProblemList;

// A Boolean kept in a byte (0 or 1), as the printer record keeps PageMirror.
struct TByteFlag {
  uint8_t* Field;
};

// What a row fills. Integers, Booleans and numbers are written in decimal ("." for numbers,
// up to 15 significant digits); flag lists as "0"/"1" characters; integer lists and
// rectangles blank-separated; number lists with two decimals; places and time ranges in
// their ";"-separated forms; texts verbatim; the stars' on flags as a flag list, one per
// star of the list (TextToStarFlags: a text too long for the list changes no star).
using TSettingField =
    std::variant<bool*, TByteFlag, uint8_t*, int16_t*, uint16_t*, int32_t*, uint32_t*, double*,
                 std::string*, TBoolA*, TObjectArray<bool>*, TIntA*, TFloatA*, TRect*,
                 std::array<int32_t, 4>*, TPlace*, TTimeRange*, TStars*>;

enum class TKeyAccess : uint8_t {
  kaReadWrite,
  kaReadOnly,   // read at load, never written
  kaWriteOnly,  // written at save, never read
};

// How a list read from the file is brought to its length.
enum class TListFit : uint8_t {
  lfAsRead,
  lfAtLeast,     // extended with false or 0 when shorter
  lfExactly,     // cut or extended with false or 0
  lfFlagString,  // a flag text shorter than the length becomes that many flags, the first 10
                 // on (PadFlagString); then as lfExactly
};

struct TSetting {
  std::string Section;
  std::string Key;
  std::string Default;  // as the file would hold it
  TSettingField Field;
  TKeyAccess Access = TKeyAccess::kaReadWrite;
  // Integers outside this range keep the default (narrowing is always checked); for an
  // integer list, a list with any element outside it.
  int64_t Min = std::numeric_limits<int64_t>::min();
  int64_t Max = std::numeric_limits<int64_t>::max();
  TListFit Fit = TListFit::lfAsRead;
  size_t Length = 0;
  std::function<std::string()> DefaultFrom;       // a default known only at load
  std::function<bool(std::string_view)> Accepts;  // texts: false keeps the default
  std::function<void(std::string&)> Prepare;      // the text, before it is parsed
  std::function<void()> AfterRead;                // after the value or the default is set
  // How a refused value is quoted in the problem line (a value that may hold a secret);
  // empty: as it stands, cut to length.
  std::function<std::string(std::string_view)> Quote;
  // The text the file gets for the field's text form (a path kept relative to the base
  // folder); empty: the text form as it stands.
  std::function<std::string(std::string_view)> StoreAs;

  TSetting& ReadOnly() {
    Access = TKeyAccess::kaReadOnly;
    return *this;
  }
  TSetting& WriteOnly() {
    Access = TKeyAccess::kaWriteOnly;
    return *this;
  }
  TSetting& Range(int64_t min, int64_t max) {
    Min = min;
    Max = max;
    return *this;
  }
  TSetting& Fitted(TListFit fit, size_t length) {
    Fit = fit;
    Length = length;
    return *this;
  }
  TSetting& Then(std::function<void()> afterRead) {
    AfterRead = std::move(afterRead);
    return *this;
  }
  TSetting& Accepting(std::function<bool(std::string_view)> accepts) {
    Accepts = std::move(accepts);
    return *this;
  }
  TSetting& Preparing(std::function<void(std::string&)> prepare) {
    Prepare = std::move(prepare);
    return *this;
  }
  TSetting& Quoting(std::function<std::string(std::string_view)> quote) {
    Quote = std::move(quote);
    return *this;
  }
  TSetting& Storing(std::function<std::string(std::string_view)> storeAs) {
    StoreAs = std::move(storeAs);
    return *this;
  }
  TSetting& DefaultAtLoad(std::function<std::string()> defaultFrom) {
    DefaultFrom = std::move(defaultFrom);
    return *this;
  }
};

class TSettingTable {
 public:
  // A row with its default as text.
  template <class T>
  TSetting& Add(std::string_view section, std::string_view key, T& field, std::string def) {
    return Push(section, key, &field, std::move(def));
  }
  // A row whose default is a value (a fresh record's field), written in the row's text form.
  template <class T>
  TSetting& AddWithDefault(std::string_view section, std::string_view key, T& field, const T& def) {
    // SettingText only reads through the pointer.
    return Add(section, key, field, SettingText(TSettingField(const_cast<T*>(&def))));
  }
  TSetting& Add(std::string_view section, std::string_view key, TByteFlag field, std::string def) {
    return Push(section, key, field, std::move(def));
  }

  const std::vector<TSetting>& Rows() const { return rows_; }
  void Reserve(size_t rows) { rows_.reserve(rows); }

  // The text a field is written as.
  static std::string SettingText(const TSettingField& field);

 private:
  TSetting& Push(std::string_view section, std::string_view key, TSettingField field,
                 std::string def);

  std::vector<TSetting> rows_;
};

// Reads every row that is not write-only. Returns the problems, one line each (CR LF
// between them), each naming the file, section, key and value; empty when there were none.
std::string LoadSettings(const TIniFile& ini, const TSettingTable& table);

// Loads one row as LoadSettings does, from the text of its key (nothing: the key is missing)
// found in the file `fileName`; a problem goes into `problems`. For readers that find their
// keys themselves.
void LoadSettingText(const TSetting& row, std::optional<std::string_view> text,
                     const std::string& fileName, TProblemList& problems);

// Writes every row that is not read-only. Names the format cannot hold raise ConvertError.
void SaveSettings(TIniFile& ini, const TSettingTable& table);

// Sets every row that is not write-only to its default, as a file without the key would.
void ApplyDefaults(const TSettingTable& table);

// Reads the ini's file, when it exists, before some of its keys are written, so that
// everything else in it stays. Returns an error text when the file cannot be read, or has
// lines but no section at all (it is no ini file): such a file is not to be overwritten.
// Malformed lines are kept and not quoted (the file may hold secrets).
std::string LoadForUpdate(TIniFile& ini);

}  // namespace kes
