// The operators of the formula language on TValue, by the value model of value.h:
// - Null: arithmetic, logic and shifts with a Null operand give Null; in comparisons Null
//   equals Null and is less than every other value;
// - "+" joins two texts (wide when either is); otherwise texts count as numbers;
// - integers stay integers while the result fits 32 bits and become doubles beyond;
// - a date-time with a number gives a date-time (the difference of two date-times is a
//   double);
// - "/" always gives a double; "/", DIV and MOD give the integer 0 when the right operand
//   equals 0 (0.0 and "0" too); DIV and MOD of integers that round to a 0 divisor raise
//   "Division by zero";
// - AND, OR, XOR and NOT are logical for Booleans and bitwise for integers (other kinds
//   become integers); shifts take the count modulo 32 and SHR shifts zeros in;
// - comparisons: texts with texts by code points, anything else as numbers;
// - a double result that is not finite raises EArithmeticError.
#pragma once

#include "core/formula/value.h"

namespace kes {

TValue OpAdd(const TValue& a, const TValue& b);
TValue OpSubtract(const TValue& a, const TValue& b);
TValue OpMultiply(const TValue& a, const TValue& b);
TValue OpDivide(const TValue& a, const TValue& b);
TValue OpIntDivide(const TValue& a, const TValue& b);
TValue OpModulus(const TValue& a, const TValue& b);
TValue OpAnd(const TValue& a, const TValue& b);
TValue OpOr(const TValue& a, const TValue& b);
TValue OpXor(const TValue& a, const TValue& b);
TValue OpShl(const TValue& a, const TValue& b);
TValue OpShr(const TValue& a, const TValue& b);
TValue OpGreater(const TValue& a, const TValue& b);
TValue OpLess(const TValue& a, const TValue& b);
TValue OpEqual(const TValue& a, const TValue& b);
TValue OpNotEqual(const TValue& a, const TValue& b);
TValue OpGreaterEqual(const TValue& a, const TValue& b);
TValue OpLessEqual(const TValue& a, const TValue& b);

TValue OpPlus(const TValue& a);
TValue OpNegate(const TValue& a);
TValue OpNot(const TValue& a);

// -1, 0 or 1 as a is less than, equal to or greater than b.
int CompareValues(const TValue& a, const TValue& b);

}  // namespace kes
