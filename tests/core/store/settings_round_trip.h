// Round trips of whole key tables: every key gets a value unlike its default (texts with
// commas, slashes, quotes, "=" and Cyrillic; numbers at the edge of their range), is read
// through the table, written by it, and must come back as the same text.
#pragma once

#include <map>
#include <string>

#include "core/store/settings_binder.h"

namespace kes::test {

// A value for the row that its field holds exactly and that differs from the default: the
// text the file holds and the writer writes back.
std::string SampleText(const TSetting& row);

// Writes a sample for every row (overrides by key take the place of SampleText), loads the
// file through the table, checks each field, saves into an empty file and checks each key's
// text; read-only keys must not be written, write-only keys are not read. Failures name the
// key.
void ExpectRoundTrip(const TSettingTable& table,
                     const std::map<std::string, std::string>& overrides = {});

}  // namespace kes::test
