// The text forms of settings values: the first byte picks the reader, the rest is the text.
// Whatever a reader accepts, the writer's text of it reads back to the same value.
#include <stdexcept>

#include "core/astro/time/date_text.h"
#include "core/model/settings/place_text.h"
#include "core/model/settings/server_text.h"
#include "core/model/settings/settings_text.h"
#include "core/model/settings/time_range.h"
#include "core/model/text/number_text.h"
#include "core/model/text/percent_text.h"
#include "core/store/ini_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;

// What the writer writes, the reader must take: a refusal there is a finding.
template <class Read>
auto ReadBack(Read read, const std::string& written) {
  try {
    return read(written);
  } catch (const std::logic_error& e) {
    KES_FUZZ_CHECK(false, written + "\n" + e.what());
    throw;
  }
}

template <class Read, class Write>
void RoundTrip(std::string_view text, Read read, Write write) {
  decltype(read(text)) value;
  try {
    value = read(text);
  } catch (const std::logic_error&) {
    return;  // refused: that is the reader's right
  }
  const std::string written = write(value);
  KES_FUZZ_CHECK(ReadBack(read, written) == value, written);
}

// For forms that normalise: the text written once is written the same again.
template <class Read, class Write>
void Settles(std::string_view text, Read read, Write write) {
  decltype(read(text)) value;
  try {
    value = read(text);
  } catch (const std::logic_error&) {
    return;
  }
  const std::string once = write(value);
  KES_FUZZ_CHECK(write(ReadBack(read, once)) == once, once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 13) {
    case 0:
      Settles(text, StrToFloatDot, FloatToStrDot);
      break;
    case 1:
      RoundTrip(text, StrToInt32, [](int32_t v) { return std::to_string(v); });
      break;
    case 2:
      RoundTrip(
          text,
          [](std::string_view t) {
            const auto v = IniTextToInt(t);
            if (!v) throw std::invalid_argument("no integer");
            return *v;
          },
          [](int32_t v) { return std::to_string(v); });
      break;
    case 3:
      RoundTrip(
          text, [](std::string_view t) { return TextToInts(t, ' '); },
          [](const TIntA& v) { return IntsToText(v, ' '); });
      break;
    case 4:
      Settles(text, TextToFloatArray, [](const TFloatA& v) { return FloatArrayToText(v, 2); });
      break;
    case 5:
      RoundTrip(text, TextToRect, RectToText);
      break;
    case 6:
      RoundTrip(text, TextToFlags, FlagsToText);
      break;
    case 7:
      Settles(
          text,
          [](std::string_view t) {
            TPlace place;
            TextToPlace(t, place);
            return place;
          },
          PlaceToText);
      break;
    case 8:
      Settles(text, TextToTimeRange, TimeRangeToText);
      break;
    case 9:
      // The password is never part of the text: a clear one of an older file is written as
      // the placeholder, which reads back as "ask the store" (here a stand-in).
      Settles(
          text,
          [](std::string_view t) {
            TServer server;
            if (TextToServer(t, server)) server.Password = "from the store";
            return server;
          },
          [](const TServer& server) { return ServerToText(server); });
      break;
    case 10:
      try {
        ParseDateTime14(text);
        DateTime14ToDateTime(text);
      } catch (const std::logic_error&) {
      }
      break;
    case 11:
      KES_FUZZ_CHECK(PercentDecode(PercentEncode(text, ",")) == text, PercentEncode(text, ","));
      break;
    case 12: {
      if (text.empty()) break;
      const int decimals = static_cast<unsigned char>(text[0]) % 20;
      double value = 0;
      try {
        value = StrToFloatDot(text.substr(1));
      } catch (const std::logic_error&) {
        break;
      }
      ReadBack(StrToFloatDot, RoundToStr(decimals, value));
      break;
    }
  }
  return 0;
}
