#include "core/formula/builtin_functions.h"

#include <array>
#include <cmath>
#include <string>

#include "core/astro/time/date_time.h"
#include "core/formula/float_picture.h"
#include "core/formula/function_args.h"
#include "core/formula/locale_functions.h"
#include "core/formula/number_syntax.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

TValue AsciiText(const std::string& s) {
  return TValue::String(s);
}

char32_t UpperAscii(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - 32 : c;
}

char32_t LowerAscii(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

// The text of a number; a text that holds none is an error of the call.
TNumberText NumberFromText(const TValue& v) {
  const auto n = ReadNumberText(ToText(v));
  if (!n) throw std::invalid_argument("not a number");
  return *n;
}

// A 64-bit whole number kept as its low 32 bits.
int32_t Low32(double whole) {
  if (!(whole >= -9.2e18 && whole <= 9.2e18)) throw std::range_error("beyond 64 bits");
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole))));
}

// Code-point order: the difference of the first characters that differ, else of the
// lengths.
int CompareCodePoints(const std::u32string& a, const std::u32string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

template <char32_t (*F)(char32_t)>
std::u32string Mapped(std::u32string s) {
  for (char32_t& c : s) c = F(c);
  return s;
}

std::u32string TrimmedText(const TValue& v, bool left, bool right) {
  std::u32string s = ToText(v);
  size_t from = 0;
  size_t to = s.size();
  if (left) {
    while (from < to && s[from] <= 32) ++from;
  }
  if (right) {
    while (to > from && s[to - 1] <= 32) --to;
  }
  return s.substr(from, to - from);
}

template <double (*F)(double)>
void MathFunction(const TRCKParams& p, TValue& r) {
  r = TValue::Double(FiniteResult(F(ToDouble(Arg(p, 0)))));
}

double Square(double x) {
  return x * x;
}
double Sine(double x) {
  return std::sin(x);
}
double Cosine(double x) {
  return std::cos(x);
}
double Exponential(double x) {
  return std::exp(x);
}
double NaturalLog(double x) {
  return std::log(x);
}
double SquareRoot(double x) {
  return std::sqrt(x);
}

void FnNow(const TRCKParams&, TValue& r) {
  r = TValue::DateTime(NowDateTimeLocal());
}

void FnDate(const TRCKParams&, TValue& r) {
  r = TValue::DateTime(std::floor(NowDateTimeLocal()));
}

void FnTime(const TRCKParams&, TValue& r) {
  const double now = NowDateTimeLocal();
  r = TValue::DateTime(now - std::floor(now));
}

void FnIntToStr(const TRCKParams& p, TValue& r) {
  r = AsciiText(std::to_string(ToInteger(Arg(p, 0))));
}

void FnStrToInt(const TRCKParams& p, TValue& r) {
  const TNumberText n = NumberFromText(Arg(p, 0));
  if (!n.IsInteger) throw std::invalid_argument("not an integer");
  r = TValue::Integer(n.Integer);
}

void FnFloatToStr(const TRCKParams& p, TValue& r) {
  const double d = ToDouble(Arg(p, 0));
  r = AsciiText(FloatToStrDot(d == 0 ? 0.0 : d));
}

void FnStrToFloat(const TRCKParams& p, TValue& r) {
  r = TValue::Double(NumberFromText(Arg(p, 0)).Value);
}

void FnIif(const TRCKParams& p, TValue& r) {
  // Both branches were evaluated; both must be there.
  const TValue& whenTrue = Arg(p, 1);
  const TValue& whenFalse = Arg(p, 2);
  r = ToBoolean(Arg(p, 0)) ? whenTrue : whenFalse;
}

void FnFormatFloat(const TRCKParams& p, TValue& r) {
  r = TValue::Utf8(FormatFloatPicture(ToUtf8(Arg(p, 0)), ToDouble(Arg(p, 1))));
}

void FnFrac(const TRCKParams& p, TValue& r) {
  const double x = ToDouble(Arg(p, 0));
  r = TValue::Double(x - std::trunc(x));
}

void FnTrunc(const TRCKParams& p, TValue& r) {
  r = TValue::Integer(Low32(std::trunc(ToDouble(Arg(p, 0)))));
}

void FnInt(const TRCKParams& p, TValue& r) {
  r = TValue::Double(std::trunc(ToDouble(Arg(p, 0))));
}

void FnRound(const TRCKParams& p, TValue& r) {
  // The default rounding mode: halves to the even neighbour.
  r = TValue::Integer(Low32(std::nearbyint(ToDouble(Arg(p, 0)))));
}

void FnCompareStr(const TRCKParams& p, TValue& r) {
  r = TValue::Integer(CompareCodePoints(ToText(Arg(p, 0)), ToText(Arg(p, 1))));
}

void FnCompareText(const TRCKParams& p, TValue& r) {
  r = TValue::Integer(CompareCodePoints(Mapped<UpperAscii>(ToText(Arg(p, 0))),
                                        Mapped<UpperAscii>(ToText(Arg(p, 1)))));
}

void FnUpperCase(const TRCKParams& p, TValue& r) {
  r = TValue::Text(Mapped<UpperAscii>(ToText(Arg(p, 0))));
}

void FnLowerCase(const TRCKParams& p, TValue& r) {
  r = TValue::Text(Mapped<LowerAscii>(ToText(Arg(p, 0))));
}

void FnTrim(const TRCKParams& p, TValue& r) {
  r = TValue::Text(TrimmedText(Arg(p, 0), true, true));
}

void FnTrimLeft(const TRCKParams& p, TValue& r) {
  r = TValue::Text(TrimmedText(Arg(p, 0), true, false));
}

void FnTrimRight(const TRCKParams& p, TValue& r) {
  r = TValue::Text(TrimmedText(Arg(p, 0), false, true));
}

void FnQuotedStr(const TRCKParams& p, TValue& r) {
  std::u32string out = U"'";
  for (const char32_t c : ToText(Arg(p, 0))) {
    out.push_back(c);
    if (c == U'\'') out.push_back(c);
  }
  out.push_back(U'\'');
  r = TValue::Text(out);
}

void FnAbs(const TRCKParams& p, TValue& r) {
  r = TValue::Double(std::fabs(ToDouble(Arg(p, 0))));
}

void FnLength(const TRCKParams& p, TValue& r) {
  r = TValue::Integer(static_cast<int32_t>(ToText(Arg(p, 0)).size()));
}

constexpr auto kFunctions = std::to_array<TBuiltinFunction>({
    {"Now", FnNow},
    {"Date", FnDate},
    {"Time", FnTime},
    {"IntToStr", FnIntToStr},
    {"StrToint", FnStrToInt},
    {"FloatToStr", FnFloatToStr},
    {"StrToFloat", FnStrToFloat},
    {"DateToStr", FnDateToStr},
    {"StrToDate", FnStrToDate},
    {"TimeToStr", FnTimeToStr},
    {"StrToTime", FnStrToTime},
    {"DateTimeToStr", FnDateTimeToStr},
    {"StrToDateTime", FnStrToDateTime},
    {"Iif", FnIif},
    {"FormatDateTime", FnFormatDateTime},
    {"FormatFloat", FnFormatFloat},
    {"Frac", FnFrac},
    {"Trunc", FnTrunc},
    {"Int", FnInt},
    {"Round", FnRound},
    {"CompareStr", FnCompareStr},
    {"CompareText", FnCompareText},
    {"AnsiCompareStr", FnAnsiCompareStr},
    {"AnsiCompareText", FnAnsiCompareText},
    {"AnsiSameStr", FnAnsiSameStr},
    {"AnsiSameText", FnAnsiSameText},
    {"UpperCase", FnUpperCase},
    {"AnsiUpperCase", FnAnsiUpperCase},
    {"LowerCase", FnLowerCase},
    {"AnsiLowerCase", FnAnsiLowerCase},
    {"Trim", FnTrim},
    {"TrimLeft", FnTrimLeft},
    {"TrimRight", FnTrimRight},
    {"QuotedStr", FnQuotedStr},
    {"Abs", FnAbs},
    {"Sin", MathFunction<Sine>},
    {"Cos", MathFunction<Cosine>},
    {"Exp", MathFunction<Exponential>},
    {"Ln", MathFunction<NaturalLog>},
    {"Sqr", MathFunction<Square>},
    {"Sqrt", MathFunction<SquareRoot>},
    {"Length", FnLength},
});

}  // namespace

std::span<const TBuiltinFunction> BuiltinFunctions() {
  return kFunctions;
}

}  // namespace kes
