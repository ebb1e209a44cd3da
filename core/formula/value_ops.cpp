#include "core/formula/value_ops.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/formula/formula_errors.h"

namespace kes {
namespace {

enum class TArith { Add, Subtract, Multiply };

// A number as the model reads it for arithmetic: integer-valued kinds stay integers.
struct TNumber {
  bool IsInteger;
  int64_t I;
  double D;
};

TNumber NumberOf(const TValue& v) {
  switch (v.Kind()) {
    case vkBoolean:
    case vkInteger: {
      const int32_t i = v.Kind() == vkBoolean ? (v.AsBoolean() ? -1 : 0) : v.AsInteger();
      return {true, i, static_cast<double>(i)};
    }
    default:
      return {false, 0, ToDouble(v)};
  }
}

TValue Finite(double d) {
  if (std::isnan(d)) throw EArithmeticError("Invalid floating point operation");
  if (std::isinf(d)) throw EArithmeticError("Floating point overflow");
  return TValue::Double(d);
}

// A 64-bit integer result: an integer when it fits 32 bits, else a double.
TValue Whole(int64_t r) {
  if (r >= INT32_MIN && r <= INT32_MAX) return TValue::Integer(static_cast<int32_t>(r));
  return TValue::Double(static_cast<double>(r));
}

TValue Arithmetic(TArith op, const TValue& a, const TValue& b) {
  if (a.IsNull() || b.IsNull()) return {};
  const TNumber x = NumberOf(a);
  const TNumber y = NumberOf(b);
  if (x.IsInteger && y.IsInteger) {
    switch (op) {
      case TArith::Add:
        return Whole(x.I + y.I);
      case TArith::Subtract:
        return Whole(x.I - y.I);
      case TArith::Multiply:
        return Whole(x.I * y.I);
    }
  }
  double r = 0;
  switch (op) {
    case TArith::Add:
      r = x.D + y.D;
      break;
    case TArith::Subtract:
      r = x.D - y.D;
      break;
    case TArith::Multiply:
      r = x.D * y.D;
      break;
  }
  const TValue d = Finite(r);
  const bool dateA = a.Kind() == vkDateTime;
  const bool dateB = b.Kind() == vkDateTime;
  if (op != TArith::Multiply && (dateA || dateB) && !(op == TArith::Subtract && dateA && dateB)) {
    return TValue::DateTime(r);
  }
  return d;
}

std::u32string Joined(const TValue& a, const TValue& b) {
  return ToText(a) + ToText(b);
}

bool EqualsZero(const TValue& v) {
  return !v.IsNull() && CompareValues(v, TValue::Integer(0)) == 0;
}

int Sign(double d) {
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int CompareTexts(const TValue& a, const TValue& b) {
  if (a.Kind() == vkString && b.Kind() == vkString) {
    // Latin-1 bytes compare as their code points.
    const std::string& x = a.AsString();
    const std::string& y = b.AsString();
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
      const auto cx = static_cast<unsigned char>(x[i]);
      const auto cy = static_cast<unsigned char>(y[i]);
      if (cx != cy) return cx < cy ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
  }
  const int c = ToText(a).compare(ToText(b));
  return Sign(c);
}

enum class TLogic { And, Or, Xor };

TValue Logic(TLogic op, const TValue& a, const TValue& b) {
  if (a.IsNull() || b.IsNull()) return {};
  if (a.Kind() == vkBoolean && b.Kind() == vkBoolean) {
    const bool x = a.AsBoolean();
    const bool y = b.AsBoolean();
    switch (op) {
      case TLogic::And:
        return TValue::Boolean(x && y);
      case TLogic::Or:
        return TValue::Boolean(x || y);
      case TLogic::Xor:
        return TValue::Boolean(x != y);
    }
  }
  const int32_t x = ToInteger(a);
  const int32_t y = ToInteger(b);
  switch (op) {
    case TLogic::And:
      return TValue::Integer(x & y);
    case TLogic::Or:
      return TValue::Integer(x | y);
    case TLogic::Xor:
      return TValue::Integer(x ^ y);
  }
  return {};
}

}  // namespace

int CompareValues(const TValue& a, const TValue& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
  if (a.IsText() && b.IsText()) return CompareTexts(a, b);
  const TNumber x = NumberOf(a);
  const TNumber y = NumberOf(b);
  if (x.IsInteger && y.IsInteger) return x.I == y.I ? 0 : (x.I < y.I ? -1 : 1);
  return x.D == y.D ? 0 : (x.D < y.D ? -1 : 1);
}

TValue OpAdd(const TValue& a, const TValue& b) {
  if (a.IsText() && b.IsText()) {
    if (a.Kind() == vkString && b.Kind() == vkString)
      return TValue::String(a.AsString() + b.AsString());
    return TValue::WideString(Joined(a, b));
  }
  return Arithmetic(TArith::Add, a, b);
}

TValue OpSubtract(const TValue& a, const TValue& b) {
  return Arithmetic(TArith::Subtract, a, b);
}

TValue OpMultiply(const TValue& a, const TValue& b) {
  return Arithmetic(TArith::Multiply, a, b);
}

TValue OpDivide(const TValue& a, const TValue& b) {
  if (EqualsZero(b)) return TValue::Integer(0);
  if (a.IsNull() || b.IsNull()) return {};
  return Finite(ToDouble(a) / ToDouble(b));
}

TValue OpIntDivide(const TValue& a, const TValue& b) {
  if (EqualsZero(b)) return TValue::Integer(0);
  if (a.IsNull() || b.IsNull()) return {};
  const int64_t x = ToInteger(a);
  const int64_t y = ToInteger(b);
  if (y == 0) throw EArithmeticError("Division by zero");
  return Whole(x / y);  // -2147483648 div -1 does not fit 32 bits: a double
}

TValue OpModulus(const TValue& a, const TValue& b) {
  if (EqualsZero(b)) return TValue::Integer(0);
  if (a.IsNull() || b.IsNull()) return {};
  const int64_t x = ToInteger(a);
  const int64_t y = ToInteger(b);
  if (y == 0) throw EArithmeticError("Division by zero");
  return Whole(x % y);
}

TValue OpAnd(const TValue& a, const TValue& b) {
  return Logic(TLogic::And, a, b);
}

TValue OpOr(const TValue& a, const TValue& b) {
  return Logic(TLogic::Or, a, b);
}

TValue OpXor(const TValue& a, const TValue& b) {
  return Logic(TLogic::Xor, a, b);
}

TValue OpShl(const TValue& a, const TValue& b) {
  if (a.IsNull() || b.IsNull()) return {};
  const auto x = static_cast<uint32_t>(ToInteger(a));
  const auto n = static_cast<uint32_t>(ToInteger(b)) & 31u;
  return TValue::Integer(static_cast<int32_t>(x << n));
}

TValue OpShr(const TValue& a, const TValue& b) {
  if (a.IsNull() || b.IsNull()) return {};
  const auto x = static_cast<uint32_t>(ToInteger(a));
  const auto n = static_cast<uint32_t>(ToInteger(b)) & 31u;
  return TValue::Integer(static_cast<int32_t>(x >> n));
}

TValue OpGreater(const TValue& a, const TValue& b) {
  return TValue::Boolean(CompareValues(a, b) > 0);
}

TValue OpLess(const TValue& a, const TValue& b) {
  return TValue::Boolean(CompareValues(a, b) < 0);
}

TValue OpEqual(const TValue& a, const TValue& b) {
  return TValue::Boolean(CompareValues(a, b) == 0);
}

TValue OpNotEqual(const TValue& a, const TValue& b) {
  return TValue::Boolean(CompareValues(a, b) != 0);
}

TValue OpGreaterEqual(const TValue& a, const TValue& b) {
  return TValue::Boolean(CompareValues(a, b) >= 0);
}

TValue OpLessEqual(const TValue& a, const TValue& b) {
  return TValue::Boolean(CompareValues(a, b) <= 0);
}

TValue OpPlus(const TValue& a) {
  return a;
}

TValue OpNegate(const TValue& a) {
  switch (a.Kind()) {
    case vkNull:
      return {};
    case vkBoolean:
    case vkInteger:
      return Whole(-int64_t{ToInteger(a)});
    case vkDateTime:
      return TValue::DateTime(-a.AsDateTime());
    default:
      return Finite(-ToDouble(a));
  }
}

TValue OpNot(const TValue& a) {
  if (a.IsNull()) return {};
  if (a.Kind() == vkBoolean) return TValue::Boolean(!a.AsBoolean());
  return TValue::Integer(~ToInteger(a));
}

}  // namespace kes
