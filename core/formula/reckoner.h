// TReckoner: evaluates a text of the formula language into one TValue. It holds the tables
// of binary operators, unary operators, named constants and functions (names compared
// without regard to ASCII case), and its tokenizer.
//
// The language, as Evaluate reads it:
// - levels, weakest first: 1 comparisons (= < > <> <= >=, chained left to right); 2 + -
//   OR XOR; 3 * / DIV MOD AND SHL SHR; 4 unary + - NOT; 5 brackets and calls. Operators of
//   one level associate to the left.
// - a unary operator takes everything up to the end of the enclosing expression (the next
//   ")" or ";" of its bracket or call, or the end of the text): -2+3 is -5, not 1 = 2 is the
//   negated comparison, (-2)+3 is 1. "+" and "-" are unary wherever no value stands before
//   them at their level, also after a value that is Null.
// - a name followed by "(" is a call, with its arguments separated by ";"; any other name is
//   a constant (true, false, null, pi).
// Errors are exceptions (formula_errors.h); the evaluator stays usable after any of them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/formula/tokenizer.h"
#include "core/formula/value.h"

namespace kes {

using TRCKParams = std::vector<TValue>;
using TRCKOperatorProc = TValue (*)(const TValue& left, const TValue& right);
using TRCKUnaryProc = TValue (*)(const TValue& operand);
// Result is Null when the function is called.
using TRCKFunctionProc = void (*)(const TRCKParams& params, TValue& result);

using TRCKUnknownFunctionEvent = std::function<void(
    const std::string& name, const TRCKParams& params, TValue& result, bool& handled)>;
using TRCKUnknownVariableEvent =
    std::function<void(const std::string& name, TValue& value, bool& handled)>;

// The kinds of token the grammar expects next; their names appear in syntax messages.
enum TTokenKind : uint8_t {
  tkNone,  // the end of the text
  tkValue,
  tkUnaryOperand,
  tkOperand,
  tkParamDivider,
  tkExpressionEnd
};
using TTokenKinds = uint8_t;  // bit k for kind k

// "None", "Value", "UnaryOperand", "Operand", "ParamDivider", "ExpressionEnd".
const char* TokenKindName(TTokenKind kind);
// The names of the set's members in the order above, joined by " or ".
std::string TokenKindSetText(TTokenKinds kinds);

// Names compared by ASCII letters without regard to case, whatever the locale.
struct TAsciiNoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class TReckoner {
 public:
  // Nesting of brackets, calls and operators beyond this raises ERCKSyntaxError
  // "Syntax error: Expression too deep !", long before the stack could run out.
  static constexpr int kMaxDepth = 256;

  TReckoner();
  TReckoner(const TReckoner&) = delete;
  TReckoner& operator=(const TReckoner&) = delete;
  ~TReckoner();

  // The value of the whole text.
  void CalcExpression(std::u32string text, TValue& result);
  // The same for a UTF-8 text.
  TValue CalcExpression(std::string_view utf8);

  // Adding a name the table already holds raises std::invalid_argument. An empty proc adds
  // nothing.
  void AddOperator(const std::string& name, TRCKOperatorProc proc);
  void AddUnaryOperator(const std::string& name, TRCKUnaryProc proc);
  void AddConstant(const std::string& name, const TValue& value);
  void AddFunction(const std::string& name, TRCKFunctionProc proc);
  void ClearConstants();

  // Called for a name that is no constant, or a call of a name that is no function; with
  // handled left false and RaiseOnUnknown set, the name is an error.
  TRCKUnknownFunctionEvent OnUnknownFunction;
  TRCKUnknownVariableEvent OnUnknownVariable;
  bool RaiseOnUnknown = true;

 private:
  template <class T>
  using TTable = std::map<std::string, T, TAsciiNoCaseLess>;
  struct TRecConst {
    TValue Value;
  };

  void InitOperators();
  void InitUnaryOperators();
  void InitConstants();
  void InitFunctions();

  [[noreturn]] void RaiseSyntaxError(const std::string& text) const;
  void CallFunction(const std::string& name, const TRCKParams& params, TValue& result);
  void GetVariable(const std::string& name, TValue& value);
  void Evaluate(uint8_t level, bool inArguments, TValue& result, bool inBrackets);

  TTable<TRCKOperatorProc> operatorTable_;
  TTable<TRCKUnaryProc> unaryOperatorTable_;
  TTable<std::unique_ptr<TRecConst>> constantTable_;
  TTable<TRCKFunctionProc> functionTable_;
  TRCKParcer parcer_;
  bool initialised_ = false;  // from then on, tables refuse names they hold
  int depth_ = 0;             // Evaluate calls under way
  // The operators of the one-character symbols, looked up once.
  TRCKOperatorProc symbolOperators_[128] = {};
  TRCKUnaryProc plus_ = nullptr;
  TRCKUnaryProc minus_ = nullptr;
};

}  // namespace kes
