// The formula language against known answers: operators and their levels, literals,
// comments, constants, every built-in function that does not follow the locale, the value
// model's conversions, and every kind of error with its message. Then bad input (deep
// nesting, a formula of 100,000 characters) and random formulas printed from a tree and read
// back.
#include <clocale>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/time/date_time.h"
#include "core/formula/formula_errors.h"
#include "core/formula/reckoner.h"
#include "core/formula/value_ops.h"
#include "core/model/base/clock.h"

namespace kes {
namespace {

TValue I(int32_t i) {
  return TValue::Integer(i);
}
TValue D(double d) {
  return TValue::Double(d);
}
TValue B(bool b) {
  return TValue::Boolean(b);
}
TValue S(std::string s) {
  return TValue::String(std::move(s));
}
TValue W(std::u32string s) {
  return TValue::WideString(std::move(s));
}

struct TValueCase {
  const char* Text;
  TValue Expected;
};

// Evaluated alone, each text gives exactly the value (kind and value).
const std::vector<TValueCase>& ValueCases() {
  static const std::vector<TValueCase> cases = {
      // Levels and associativity.
      {"1+2*3", I(7)},
      {"8-2-1", I(5)},
      {"2*3-4", I(2)},
      {"(1+2)*3", I(9)},
      {"2*(3+4)*5", I(70)},
      {"100 div 10 div 5", I(2)},
      {"2 + 3 shl 2", I(14)},
      {"1 or 2 and 3", I(3)},
      // A unary operator takes the rest of its expression.
      {"-2+3", I(-5)},
      {"(-2)+3", I(1)},
      {"2--3", I(5)},
      {"2*-3+1", I(-8)},
      {"-2*3+1", I(-7)},
      {"Abs(-2+3)", D(5)},
      {"(-2+3)*2", I(-10)},
      {"+5", I(5)},
      {"- - 4", I(4)},
      // Comparisons bind weakest and chain to the left; AND sits with "*", OR with "+".
      {"1+2 = 3", B(true)},
      {"1 = -1 + 2", B(false)},
      {"not 1 = 2", B(true)},
      {"-1 < 2", I(1)},
      {"1 = 1 and 2 = 2", B(false)},
      {"1 = 1 or 0", B(true)},
      {"3 > 2 > 1", B(false)},
      {"1 < 2", B(true)},
      {"1 <> 2", B(true)},
      {"1 < = 2", B(true)},
      {"1 <{c}= 2", B(true)},
      {"2 >= 3", B(false)},
      {"2 > 3", B(false)},
      {"2 <= 2", B(true)},
      {"2 = 2.0", B(true)},
      // Division.
      {"1/2", D(0.5)},
      {"6/3", D(2)},
      {"1/0", I(0)},
      {"1/0.0", I(0)},
      {"1/'0'", I(0)},
      {"7 div 0", I(0)},
      {"7 mod 0", I(0)},
      {"7 div 2", I(3)},
      {"(-7) div 2", I(-3)},
      {"(-7) mod 2", I(-1)},
      {"-7 div 2", I(-3)},
      {"7 div 2.5", I(3)},  // 2.5 becomes the even 2
      {"7 div 3.5", I(1)},
      {"null / 2", TValue()},
      // Integers that leave 32 bits become doubles; shifts keep 32 bits.
      {"2147483647+1", D(2147483648.0)},
      {"(-2147483647)-2", D(-2147483649.0)},
      {"65536*65536", D(4294967296.0)},
      {"$80000000", I(INT32_MIN)},
      {"$FFFFFFFF", I(-1)},
      {"-$80000000", D(2147483648.0)},
      {"$80000000 div (-1)", D(2147483648.0)},
      {"$80000000 mod (-1)", I(0)},
      {"1 shl 31", I(INT32_MIN)},
      {"1 shl 32", I(1)},
      {"3 shl -1", I(INT32_MIN)},
      {"(-8) shr 1", I(2147483644)},
      {"-8 shr 1", I(-4)},
      {"$FF and $0F", I(15)},
      {"5 or 2", I(7)},
      {"5 xor 1", I(4)},
      {"not 0", I(-1)},
      {"not 2.4", I(-3)},
      {"not true", B(false)},
      {"true and false", B(false)},
      {"true or false", B(true)},
      {"true xor true", B(false)},
      {"true and 6", I(6)},
      {"true + true", I(-2)},
      {"1.5*2", D(3)},
      // Literals.
      {"$ff", I(255)},
      {"007", I(7)},
      {"1e3", D(1000)},
      {"1.", D(1)},
      {".5", D(0.5)},
      {"1.5e-1", D(0.15)},
      {"2E+2", D(200)},
      {"'It''s'", S("It's")},
      {"#65#66", S("AB")},
      {"'a'#66'c'", S("aBc")},
      {"#", S(std::string(1, '\0'))},
      {"#1000", W(U"\u03E8")},
      {"'x'#1000", W(U"x\u03E8")},
      {"'\u00E9'", S("\xE9")},
      {"'\u0436'", W(U"\u0436")},
      {"''", S("")},
      {"'{not a comment}'", S("{not a comment}")},
      // Comments and blanks.
      {"{a {nested} comment} 1", I(1)},
      {"1 {c} + {d} 2", I(3)},
      {"1\t+\r\n2", I(3)},
      // Constants and Null.
      {"pi", D(std::numbers::pi)},
      {"PI", D(std::numbers::pi)},
      {"TRUE", B(true)},
      {"True", B(true)},
      {"false", B(false)},
      {"null", TValue()},
      {"1 - null", TValue()},
      {"null * 2", TValue()},
      {"-null", TValue()},
      {"null = null", B(true)},
      {"null < 1", B(true)},
      {"null = 0", B(false)},
      {"7 DIV 2", I(3)},
      {"7 Div 2", I(3)},
      // Texts in arithmetic and comparisons.
      {"'a'+'b'", S("ab")},
      {"'a'+#1000", W(U"a\u03E8")},
      {"'1'+2", D(3)},
      {"' 2 ' * 3", D(6)},
      {"'b' > 'a'", B(true)},
      {"'abc' = 'abd'", B(false)},
      {"'Z' < 'a'", B(true)},
      {"'10' < 9", B(false)},
      {"'\u0436' > 'z'", B(true)},
      // A text that begins a longer one is the smaller, in both orders and both widths.
      {"'ab' < 'abc'", B(true)},
      {"'abc' < 'ab'", B(false)},
      {"'ab' > 'abc'", B(false)},
      {"'abc' > 'ab'", B(true)},
      {"'ab' <= 'abc'", B(true)},
      {"'abc' >= 'ab'", B(true)},
      {"'ab' = 'abc'", B(false)},
      {"'ab' <> 'abc'", B(true)},
      {"'' < 'a'", B(true)},
      {"'a' > ''", B(true)},
      {"'a'#1000 < 'a'#1000'b'", B(true)},
      {"'a'#1000'b' > 'a'#1000", B(true)},
      {"'ab' < 'ab'#1000", B(true)},
      // Functions.
      {"strtoint('12')", I(12)},
      {"StrToInt(' -12')", I(-12)},
      {"StrToInt('$1F')", I(31)},
      {"StrToInt(12)", I(12)},
      {"IntToStr(42)", S("42")},
      {"IntToStr(2.5)", S("2")},
      {"IntToStr(true)", S("-1")},
      {"FloatToStr(0.1+0.2)", S("0.3")},
      {"FloatToStr(pi)", S("3.14159265358979")},
      {"FloatToStr(1/3)", S("0.333333333333333")},
      {"FloatToStr(-0.0)", S("0")},
      {"StrToFloat('1.5')", D(1.5)},
      {"StrToFloat(' 2 ')", D(2)},
      {"StrToFloat('-1e-2')", D(-0.01)},
      {"Iif(1 > 0; 'a'; 'b')", S("a")},
      {"Iif(0; 1; 2)", I(2)},
      {"Iif('false'; 1; 2)", I(2)},
      {"Iif(1; 2; 3; 4)", I(2)},
      {"Frac(-2.5)", D(-0.5)},
      {"Frac(7)", D(0)},
      {"Int(-2.5)", D(-2)},
      {"Int(7)", D(7)},
      {"Trunc(3e9)", I(-1294967296)},
      {"Trunc(-2.7)", I(-2)},
      {"Round(2.5)", I(2)},
      {"Round(3.5)", I(4)},
      {"Round(-2.5)", I(-2)},
      {"Round(1e10)", I(1410065408)},
      {"CompareStr('a'; 'b')", I(-1)},
      {"CompareStr('ab'; 'a')", I(1)},
      {"CompareStr('A'; 'a')", I(-32)},
      {"CompareStr('x'; 'x')", I(0)},
      {"CompareText('abc'; 'ABC')", I(0)},
      {"CompareText('b'; 'A')", I(1)},
      {"UpperCase('abc\u00E9')", S("ABC\xE9")},
      {"LowerCase('ABC\u00C9')", S("abc\xC9")},
      {"UpperCase(#1078'a')", W(U"\u0436A")},
      {"Trim(#9' x '#10)", S("x")},
      {"TrimLeft('  x ')", S("x ")},
      {"TrimRight('  x ')", S("  x")},
      {"Trim(#0'x'#0)", S("x")},
      {"QuotedStr('It''s')", S("'It''s'")},
      {"Abs(-3)", D(3)},
      {"Abs(2)", D(2)},
      {"Sqr(3)", D(9)},
      {"Sqrt(16)", D(4)},
      {"Sqrt(Sqr(3) + Sqr(4))", D(5)},
      {"Exp(0)", D(1)},
      {"Ln(1)", D(0)},
      {"Sin(0)", D(0)},
      {"Cos(0)", D(1)},
      {"Length('abc')", I(3)},
      {"Length('\u0436x')", I(2)},
      {"Length(12345)", I(5)},
      {"Length('It''s'#13#10'ok')", I(8)},
      {"Length('')", I(0)},
      {"FormatFloat('0.00'; 1.005)", S("1.01")},
      {"FormatFloat('#,##0'; 1234567)", S("1,234,567")},
      {"Abs(1)+Abs(2)", D(3)},
      {"abs (1)", D(1)},
      {"Sqr(Abs(-2))*2", D(8)},
  };
  return cases;
}

TEST(ReckonerTest, ExpressionsGiveTheirValues) {
  TReckoner r;
  for (const TValueCase& c : ValueCases()) {
    SCOPED_TRACE(c.Text);
    TValue v;
    try {
      v = r.CalcExpression(c.Text);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "raised: " << e.what();
      continue;
    }
    EXPECT_EQ(v, c.Expected);
  }
}

enum class TErr { Parser, Syntax, Variable, Function, IntConvert, FloatConvert, Variant, Arith };

bool IsOfClass(const std::exception& e, TErr kind) {
  switch (kind) {
    case TErr::Parser:
      return dynamic_cast<const ERCKParserError*>(&e) != nullptr;
    case TErr::Syntax:
      return dynamic_cast<const ERCKSyntaxError*>(&e) != nullptr;
    case TErr::Variable:
      return dynamic_cast<const ERCKVariableError*>(&e) != nullptr;
    case TErr::Function:
      return dynamic_cast<const ERCKFunctionError*>(&e) != nullptr;
    case TErr::IntConvert:
      return dynamic_cast<const EIntegerConvertError*>(&e) != nullptr;
    case TErr::FloatConvert:
      return dynamic_cast<const EFloatConvertError*>(&e) != nullptr;
    case TErr::Variant:
      return dynamic_cast<const EVariantConvertError*>(&e) != nullptr;
    case TErr::Arith:
      return dynamic_cast<const EArithmeticError*>(&e) != nullptr;
  }
  return false;
}

struct TErrorCase {
  std::string Text;
  TErr Kind;
  std::string Message;
};

const std::vector<TErrorCase>& ErrorCases() {
  const std::string valueExpected = "Syntax error: Value or UnaryOperand expected, but ";
  static const std::vector<TErrorCase> cases = {
      // Grammar.
      {"", TErr::Syntax, valueExpected + "None found !"},
      {" \t ", TErr::Syntax, valueExpected + "None found !"},
      {"{only a comment}", TErr::Syntax, valueExpected + "None found !"},
      {"+", TErr::Syntax, valueExpected + "None found !"},
      {"1 +", TErr::Syntax, valueExpected + "None found !"},
      {"1 2", TErr::Syntax, "Syntax error: None or Operand expected, but Value found !"},
      {"'a' 'b'", TErr::Syntax, "Syntax error: None or Operand expected, but Value found !"},
      {"1 foo", TErr::Syntax, "Syntax error: None or Operand expected, but Value found !"},
      {"Abs(1", TErr::Syntax,
       "Syntax error: Operand or ParamDivider or ExpressionEnd expected, but None found !"},
      {"(1+2", TErr::Syntax, "Syntax error: Operand or ExpressionEnd expected, but None found !"},
      {"((1)", TErr::Syntax, "Syntax error: Operand or ExpressionEnd expected, but None found !"},
      {"1+2)", TErr::Syntax, "Syntax error: None or Operand expected, but ExpressionEnd found !"},
      {"()", TErr::Syntax, valueExpected + "ExpressionEnd found !"},
      {"Abs(;1)", TErr::Syntax, valueExpected + "ParamDivider found !"},
      {"1;2", TErr::Syntax, "Syntax error: None or Operand expected, but ParamDivider found !"},
      {"1 << 2", TErr::Syntax, "Syntax error: Invalid comparison '<<' !"},
      {"1 >> 2", TErr::Syntax, "Syntax error: Invalid comparison '>>' !"},
      {"1 >< 2", TErr::Syntax, "Syntax error: Invalid comparison '><' !"},
      {"1 => 2", TErr::Syntax, valueExpected + "Operand found !"},
      {"1 =< 2", TErr::Syntax, valueExpected + "Operand found !"},
      {"div 2", TErr::Syntax, valueExpected + "Operand found !"},
      {"null + 1", TErr::Syntax,
       "Syntax error: None or Operand expected, but UnaryOperand found !"},
      {"2 * null + 1", TErr::Syntax,
       "Syntax error: None or Operand expected, but UnaryOperand found !"},
      {"@", TErr::Syntax, "Syntax error: Unknown symbol \u00AB@\u00BB !"},
      {"1 ! 2", TErr::Syntax, "Syntax error: Unknown symbol \u00AB!\u00BB !"},
      {"\"a\"", TErr::Syntax, "Syntax error: Unknown symbol \u00AB\"\u00BB !"},
      {"\u0436", TErr::Syntax, "Syntax error: Unknown symbol \u00AB\u0436\u00BB !"},
      {std::string("1+\0", 3), TErr::Syntax, "Syntax error: Unknown symbol \u00AB#0\u00BB !"},
      // Tokenizer.
      {"'abc", TErr::Parser, "Invalid string !"},
      {"'ab\ncd'", TErr::Parser, "Invalid string !"},
      {"'ab\rcd'", TErr::Parser, "Invalid string !"},
      {"#9999999", TErr::Parser, "Invalid string !"},
      {"1 }", TErr::Parser, "UnExpected comment end !"},
      {"1 {", TErr::Parser, "Error in comment line !"},
      {"{a {b} 1", TErr::Parser, "Error in comment line !"},
      // Names.
      {"Now", TErr::Variable, "Unknown variable 'Now' !"},
      {"a.b", TErr::Variable, "Unknown variable 'a.b' !"},
      {"x + 1", TErr::Variable, "Unknown variable 'x' !"},
      {"Foo(1)", TErr::Function, "Unknown function 'Foo' !"},
      {"Foo()", TErr::Function, "Unknown function 'Foo' !"},
      // Functions that fail.
      {"Sqrt()", TErr::Function, "Function \"Sqrt\": invalid parameters !"},
      {"sqrt()", TErr::Function, "Function \"sqrt\": invalid parameters !"},
      {"Iif(1; 2)", TErr::Function, "Function \"Iif\": invalid parameters !"},
      {"Ln(0)", TErr::Function, "Function \"Ln\": invalid parameters !"},
      {"Sqrt(-1)", TErr::Function, "Function \"Sqrt\": invalid parameters !"},
      {"Exp(1000)", TErr::Function, "Function \"Exp\": invalid parameters !"},
      {"Sqr(1e200)", TErr::Function, "Function \"Sqr\": invalid parameters !"},
      {"StrToInt('x')", TErr::Function, "Function \"StrToInt\": invalid parameters !"},
      {"StrToInt('1.5')", TErr::Function, "Function \"StrToInt\": invalid parameters !"},
      {"StrToInt('2147483648')", TErr::Function, "Function \"StrToInt\": invalid parameters !"},
      {"StrToFloat('1,5')", TErr::Function, "Function \"StrToFloat\": invalid parameters !"},
      {"StrToFloat('inf')", TErr::Function, "Function \"StrToFloat\": invalid parameters !"},
      {"Trunc(1e30)", TErr::Function, "Function \"Trunc\": invalid parameters !"},
      {"Round(-1e19)", TErr::Function, "Function \"Round\": invalid parameters !"},
      // Conversions pass through functions unchanged.
      {"Sqrt('abc')", TErr::Variant,
       "Could not convert variant of type (String) into type (Double)"},
      {"IntToStr(null)", TErr::Variant,
       "Could not convert variant of type (Null) into type (Integer)"},
      {"IntToStr(3e9)", TErr::Variant,
       "Could not convert variant of type (Double) into type (Integer)"},
      {"Length(null)", TErr::Variant,
       "Could not convert variant of type (Null) into type (String)"},
      {"Iif('maybe'; 1; 2)", TErr::Variant,
       "Could not convert variant of type (String) into type (Boolean)"},
      {"'a' - 1", TErr::Variant, "Could not convert variant of type (String) into type (Double)"},
      {"'a' = 1", TErr::Variant, "Could not convert variant of type (String) into type (Double)"},
      {"3e9 div 2", TErr::Variant,
       "Could not convert variant of type (Double) into type (Integer)"},
      // Literals the standard conversions refuse.
      {"1,5", TErr::FloatConvert, "'1,5' is not a valid floating point value"},
      {"Iif(1 > 0, 'a', 'b')", TErr::FloatConvert, "'0,' is not a valid floating point value"},
      {"1e", TErr::FloatConvert, "'1e' is not a valid floating point value"},
      {"1e400", TErr::FloatConvert, "'1e400' is not a valid floating point value"},
      {".", TErr::FloatConvert, "'.' is not a valid floating point value"},
      {"$", TErr::IntConvert, "'$' is not a valid integer value"},
      {"$100000000", TErr::IntConvert, "'$100000000' is not a valid integer value"},
      {"2147483648", TErr::IntConvert, "'2147483648' is not a valid integer value"},
      // Arithmetic without a finite result.
      {"7 div 0.4", TErr::Arith, "Division by zero"},
      {"7 mod 0.4", TErr::Arith, "Division by zero"},
      {"1e308*10", TErr::Arith, "Floating point overflow"},
      {"(-1e308)-1e308", TErr::Arith, "Floating point overflow"},
  };
  return cases;
}

TEST(ReckonerTest, BadFormulasRaiseTheirClassWithTheirMessage) {
  TReckoner r;
  for (const TErrorCase& c : ErrorCases()) {
    SCOPED_TRACE(c.Text);
    try {
      const TValue v = r.CalcExpression(c.Text);
      ADD_FAILURE() << "gave " << testing::PrintToString(v);
    } catch (const std::exception& e) {
      EXPECT_TRUE(IsOfClass(e, c.Kind)) << typeid(e).name();
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    // The next formula starts afresh.
    EXPECT_EQ(r.CalcExpression("(1+1)"), I(2));
  }
}

TEST(ReckonerTest, DeepNestingIsASyntaxErrorAndLongFlatFormulasEvaluate) {
  TReckoner r;
  const std::string tooDeep = "Syntax error: Expression too deep !";
  const auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  for (const std::string& text :
       {repeat("(", 10000) + "1" + repeat(")", 10000), repeat("- ", 10000) + "1",
        repeat("not ", 10000) + "1", repeat("Abs(", 10000) + "1" + repeat(")", 10000),
        repeat("(", 100000), repeat("1+(", 5000) + "1" + repeat(")", 5000)}) {
    SCOPED_TRACE(text.substr(0, 20));
    try {
      r.CalcExpression(text);
      ADD_FAILURE() << "no error";
    } catch (const ERCKSyntaxError& e) {
      EXPECT_EQ(std::string(e.what()), tooDeep);
    }
  }
  // Within the limit the nesting evaluates.
  const int fits = TReckoner::kMaxDepth - 2;
  EXPECT_EQ(r.CalcExpression(repeat("(", fits) + "7" + repeat(")", fits)), I(7));

  // 100,000 characters without nesting: operators one after another, a long string.
  EXPECT_EQ(r.CalcExpression("1" + repeat("+1", 49999)), I(50000));
  EXPECT_EQ(r.CalcExpression("Length('" + std::string(99990, 'x') + "')"), I(99990));
  EXPECT_EQ(r.CalcExpression(repeat("1*", 50000) + "0"), I(0));
  EXPECT_THROW(r.CalcExpression(repeat("3*", 50000) + "0"), EArithmeticError) << "3^49999";
  EXPECT_EQ(r.CalcExpression(repeat("1<", 50000) + "0"), B(true));
}

TEST(ReckonerTest, DateFunctionsReadTheProgramClock) {
  const TFixedClock clock(std::chrono::sys_days{std::chrono::year{2024} / 3 / 11} +
                          std::chrono::hours{15} + std::chrono::minutes{30});
  const double now = NowDateTimeLocal();
  TReckoner r;
  EXPECT_EQ(r.CalcExpression("Now()"), TValue::DateTime(now));
  EXPECT_EQ(r.CalcExpression("Date()"), TValue::DateTime(std::floor(now)));
  EXPECT_EQ(r.CalcExpression("Time()"), TValue::DateTime(now - std::floor(now)));
  EXPECT_EQ(r.CalcExpression("Now() - Now()"), D(0));
  EXPECT_EQ(r.CalcExpression("Date() + 1"), TValue::DateTime(std::floor(now) + 1));
  EXPECT_EQ(r.CalcExpression("Date() + 1 > Now()"), B(true));
}

TEST(ReckonerTest, ValuesHaveTheirTexts) {
  const struct {
    TValue Value;
    std::string Text;
  } cases[] = {
      {I(-12), "-12"},
      {D(0.1 + 0.2), "0.3"},
      {D(std::numbers::pi), "3.14159265358979"},
      {D(1e20), "1e+20"},
      {B(true), "True"},
      {B(false), "False"},
      {S("caf\xE9"), "caf\u00E9"},
      {W(U"\u0436"), "\u0436"},
      {TValue::DateTime(45362.6458333333), "2024-03-11 15:30:00"},
      {TValue::DateTime(0), "1899-12-30"},
      {TValue::DateTime(-693593), "0001-01-01"},
      {TValue::DateTime(-0.5), "1899-12-29 12:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ToUtf8(c.Value), c.Text);
  }
  EXPECT_THROW(ToUtf8(TValue()), EVariantConvertError);
  EXPECT_THROW(ToUtf8(TValue::DateTime(1e300)), EVariantConvertError);
}

TEST(ReckonerTest, NumbersReadThePointWhateverTheProcessLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8")) {
    GTEST_SKIP() << "no German locale installed";
  }
  TReckoner r;
  EXPECT_EQ(r.CalcExpression("1.5 + StrToFloat('0.25')"), D(1.75));
  EXPECT_EQ(r.CalcExpression("FloatToStr(2.5)"), S("2.5"));
  EXPECT_THROW(r.CalcExpression("1,5"), EFloatConvertError);
  std::setlocale(LC_ALL, before.c_str());
}

TEST(ReckonerTest, UnknownNamesGoToTheHooksAndTablesRefuseDuplicates) {
  TReckoner r;
  r.OnUnknownVariable = [](const std::string& name, TValue& value, bool& handled) {
    if (name == "x") {
      value = TValue::Integer(40);
      handled = true;
    }
  };
  r.OnUnknownFunction = [](const std::string& name, const TRCKParams& params, TValue& result,
                           bool& handled) {
    if (name == "Twice" && params.size() == 1) {
      result = TValue::Integer(2 * ToInteger(params[0]));
      handled = true;
    } else if (name == "Fails") {
      throw std::runtime_error("no");
    }
  };
  EXPECT_EQ(r.CalcExpression("x + 2"), I(42));
  EXPECT_EQ(r.CalcExpression("Twice(x)"), I(80));
  EXPECT_THROW(r.CalcExpression("y"), ERCKVariableError);
  EXPECT_THROW(r.CalcExpression("Thrice(1)"), ERCKFunctionError);
  try {
    r.CalcExpression("Fails()");
    ADD_FAILURE();
  } catch (const ERCKFunctionError& e) {
    EXPECT_STREQ(e.what(), "Function \"Fails\": invalid parameters !");
  }
  r.RaiseOnUnknown = false;
  EXPECT_EQ(r.CalcExpression("y"), TValue());
  EXPECT_EQ(r.CalcExpression("Thrice(1)"), TValue());

  // Names are one name whatever their case.
  EXPECT_THROW(r.AddConstant("PI", TValue::Integer(3)), std::invalid_argument);
  EXPECT_THROW(r.AddFunction("sqrt", [](const TRCKParams&, TValue&) {}), std::invalid_argument);
  EXPECT_THROW(r.AddOperator("Div", OpAdd), std::invalid_argument);
  r.AddConstant("e", TValue::Double(std::numbers::e));
  EXPECT_EQ(r.CalcExpression("E"), D(std::numbers::e));
  r.AddOperator("pow", [](const TValue& a, const TValue& b) {
    return TValue::Double(std::pow(ToDouble(a), ToDouble(b)));
  });
  EXPECT_EQ(r.CalcExpression("1 + 2 pow 3"), D(9));  // a named operator of level 3
  r.ClearConstants();
  EXPECT_EQ(r.CalcExpression("pi"), TValue()) << "no constants left; the switch is off";
}

// Random formulas: a tree of operators over small integers is printed with the fewest
// brackets its levels need (random blanks, comments and letter case between the tokens),
// and the text must evaluate to what the tree computes directly.
struct TNode {
  enum Kind { Leaf, Unary, Binary, Call } K = Leaf;
  int32_t Number = 0;
  std::string Op;
  int Level = 5;
  std::unique_ptr<TNode> A;
  std::unique_ptr<TNode> B;
};

struct TOp {
  const char* Name;
  int Level;
  TRCKOperatorProc Proc;
};

const TOp kBinary[] = {
    {"+", 2, OpAdd},       {"-", 2, OpSubtract}, {"*", 3, OpMultiply},   {"div", 3, OpIntDivide},
    {"mod", 3, OpModulus}, {"and", 3, OpAnd},    {"or", 2, OpOr},        {"xor", 2, OpXor},
    {"shl", 3, OpShl},     {"shr", 3, OpShr},    {"=", 1, OpEqual},      {"<>", 1, OpNotEqual},
    {"<", 1, OpLess},      {">", 1, OpGreater},  {"<=", 1, OpLessEqual}, {">=", 1, OpGreaterEqual},
    {"/", 3, OpDivide},
};

class TFormulaMaker {
 public:
  explicit TFormulaMaker(uint32_t seed) : rng_(seed) {}

  std::unique_ptr<TNode> Make(int depth) {
    auto n = std::make_unique<TNode>();
    const int pick = depth <= 0 ? 0 : Pick(10);
    if (pick < 2) {
      n->Number = Pick(20);
    } else if (pick < 3) {
      n->K = TNode::Unary;
      n->Op = Pick(2) ? "-" : "not";
      n->Level = 4;
      n->A = Make(depth - 1);
    } else if (pick < 4) {
      n->K = TNode::Call;
      n->Op = "Abs";
      n->A = Make(depth - 1);
    } else {
      const TOp& op = kBinary[Pick(std::size(kBinary))];
      n->K = TNode::Binary;
      n->Op = op.Name;
      n->Level = op.Level;
      n->A = Make(depth - 1);
      n->B = Make(depth - 1);
    }
    return n;
  }

  // text of n; bracketed when its level binds weaker than the place it stands in needs.
  std::string Print(const TNode& n, int needed, bool rightmost) {
    std::string s;
    switch (n.K) {
      case TNode::Leaf:
        return std::to_string(n.Number);
      case TNode::Call:
        return Case(n.Op) + "(" + Gap() + Print(*n.A, 0, true) + Gap() + ")";
      case TNode::Unary:
        // A unary operator takes everything to the end of its expression: unbracketed only
        // at the end of one.
        s = Case(n.Op) + (n.Op == "-" ? Gap() : " " + Gap()) + Print(*n.A, 0, true);
        return rightmost && !Pick(3) ? s : "(" + s + ")";
      case TNode::Binary:
        // A named operator needs something between it and a number or name.
        s = Print(*n.A, n.Level, false) + Gap(std::isalpha(n.Op[0])) + Case(n.Op) +
            Gap(std::isalpha(n.Op[0])) + Print(*n.B, n.Level + 1, rightmost && n.Level >= needed);
        break;
    }
    // Operands of the same level on the right need brackets (left association).
    return n.Level >= needed ? s : "(" + s + ")";
  }

  static TValue Eval(const TNode& n) {
    switch (n.K) {
      case TNode::Leaf:
        return TValue::Integer(n.Number);
      case TNode::Unary:
        return n.Op == "-" ? OpNegate(Eval(*n.A)) : OpNot(Eval(*n.A));
      case TNode::Call:
        return TValue::Double(std::fabs(ToDouble(Eval(*n.A))));
      case TNode::Binary:
        for (const TOp& op : kBinary) {
          if (n.Op == op.Name) return op.Proc(Eval(*n.A), Eval(*n.B));
        }
    }
    return {};
  }

 private:
  int Pick(size_t n) { return static_cast<int>(rng_() % n); }
  std::string Gap(bool needed = false) {
    switch (Pick(6)) {
      case 0:
        return needed ? " " : "";
      case 1:
        return "  ";
      case 2:
        return "{" + std::string(Pick(2) ? "c" : "{n}") + "}";
      case 3:
        return "\n";
      default:
        return " ";
    }
  }
  std::string Case(std::string s) {
    for (char& c : s) {
      if (Pick(2)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
  }

  std::mt19937 rng_;
};

// What an evaluation gives: the value, or the error's message.
std::string Outcome(const std::function<TValue()>& f) {
  try {
    return testing::PrintToString(f());
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(ReckonerTest, RandomFormulasReadBackAsTheirTrees) {
  TReckoner r;
  TFormulaMaker maker(20240311);
  for (int i = 0; i < 3000; ++i) {
    const auto tree = maker.Make(1 + i % 6);
    const std::string text = maker.Print(*tree, 0, true);
    SCOPED_TRACE(text);
    ASSERT_EQ(Outcome([&] { return r.CalcExpression(text); }),
              Outcome([&] { return TFormulaMaker::Eval(*tree); }));
  }
}

}  // namespace
}  // namespace kes
