#include "core/formula/reckoner.h"

#include <array>
#include <cmath>
#include <new>
#include <numbers>
#include <stdexcept>

#include "core/formula/builtin_functions.h"
#include "core/formula/formula_errors.h"
#include "core/formula/value_ops.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

constexpr TTokenKinds Bit(TTokenKind k) {
  return static_cast<TTokenKinds>(1u << k);
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// UpperAscii of every byte, looked up: names are compared on every name token.
constexpr auto kUpper = [] {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<unsigned char>(i >= 'a' && i <= 'z' ? i - 32 : i);
  return t;
}();

bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

template <class Table, class Item>
void AddTo(Table& table, const std::string& name, Item item, bool refuseDuplicates) {
  const auto [it, added] = table.try_emplace(name, std::move(item));
  if (!added && refuseDuplicates) {
    throw std::invalid_argument("The name '" + name + "' is already in the table");
  }
}

// Counts one level of Evaluate for as long as it runs.
class TDepthGuard {
 public:
  explicit TDepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~TDepthGuard() { --depth_; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

const char* TokenKindName(TTokenKind kind) {
  switch (kind) {
    case tkNone:
      return "None";
    case tkValue:
      return "Value";
    case tkUnaryOperand:
      return "UnaryOperand";
    case tkOperand:
      return "Operand";
    case tkParamDivider:
      return "ParamDivider";
    case tkExpressionEnd:
      return "ExpressionEnd";
  }
  return "";
}

std::string TokenKindSetText(TTokenKinds kinds) {
  std::string text;
  for (int k = tkNone; k <= tkExpressionEnd; ++k) {
    if (!(kinds & Bit(static_cast<TTokenKind>(k)))) continue;
    if (!text.empty()) text += " or ";
    text += TokenKindName(static_cast<TTokenKind>(k));
  }
  return text;
}

bool TAsciiNoCaseLess::operator()(std::string_view a, std::string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = kUpper[static_cast<unsigned char>(a[i])];
    const unsigned char y = kUpper[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

TReckoner::TReckoner() {
  InitOperators();
  InitUnaryOperators();
  InitConstants();
  InitFunctions();
  initialised_ = true;
  for (const char c : std::string_view("*+-/=")) {
    symbolOperators_[static_cast<unsigned char>(c)] = operatorTable_.at(std::string(1, c));
  }
  plus_ = unaryOperatorTable_.at("+");
  minus_ = unaryOperatorTable_.at("-");
}

TReckoner::~TReckoner() {
  ClearConstants();
}

void TReckoner::AddOperator(const std::string& name, TRCKOperatorProc proc) {
  if (proc) AddTo(operatorTable_, name, proc, initialised_);
}

void TReckoner::AddUnaryOperator(const std::string& name, TRCKUnaryProc proc) {
  if (proc) AddTo(unaryOperatorTable_, name, proc, initialised_);
}

void TReckoner::AddConstant(const std::string& name, const TValue& value) {
  AddTo(constantTable_, name, std::make_unique<TRecConst>(TRecConst{value}), initialised_);
}

void TReckoner::AddFunction(const std::string& name, TRCKFunctionProc proc) {
  if (proc) AddTo(functionTable_, name, proc, initialised_);
}

void TReckoner::ClearConstants() {
  constantTable_.clear();
}

void TReckoner::InitOperators() {
  AddOperator("+", OpAdd);
  AddOperator("-", OpSubtract);
  AddOperator("/", OpDivide);
  AddOperator("*", OpMultiply);
  AddOperator("DIV", OpIntDivide);
  AddOperator("MOD", OpModulus);
  AddOperator(">", OpGreater);
  AddOperator("<", OpLess);
  AddOperator("=", OpEqual);
  AddOperator("<>", OpNotEqual);
  AddOperator(">=", OpGreaterEqual);
  AddOperator("<=", OpLessEqual);
  AddOperator("AND", OpAnd);
  AddOperator("OR", OpOr);
  AddOperator("XOR", OpXor);
  AddOperator("SHL", OpShl);
  AddOperator("SHR", OpShr);
}

void TReckoner::InitUnaryOperators() {
  AddUnaryOperator("+", OpPlus);
  AddUnaryOperator("-", OpNegate);
  AddUnaryOperator("not", OpNot);
}

void TReckoner::InitConstants() {
  AddConstant("true", TValue::Boolean(true));
  AddConstant("false", TValue::Boolean(false));
  AddConstant("null", TValue());
  AddConstant("pi", TValue::Double(std::numbers::pi));
}

void TReckoner::InitFunctions() {
  for (const TBuiltinFunction& f : BuiltinFunctions()) AddFunction(f.Name, f.Proc);
}

void TReckoner::RaiseSyntaxError(const std::string& text) const {
  throw ERCKSyntaxError(text.empty() ? "Syntax error !" : "Syntax error: " + text + " !");
}

void TReckoner::GetVariable(const std::string& name, TValue& value) {
  value = TValue();
  if (const auto it = constantTable_.find(name); it != constantTable_.end()) {
    value = it->second->Value;
    return;
  }
  bool handled = false;
  if (OnUnknownVariable) OnUnknownVariable(name, value, handled);
  if (!handled && RaiseOnUnknown) throw ERCKVariableError("Unknown variable '" + name + "' !");
}

void TReckoner::CallFunction(const std::string& name, const TRCKParams& params, TValue& result) {
  result = TValue();
  const auto it = functionTable_.find(name);
  try {
    if (it != functionTable_.end()) {
      it->second(params, result);
      return;
    }
    bool handled = false;
    if (OnUnknownFunction) OnUnknownFunction(name, params, result, handled);
    if (!handled && RaiseOnUnknown) {
      throw ERCKFunctionError("Unknown function '" + name + "' !");
    }
  } catch (const EVariantConvertError&) {
    throw;
  } catch (const ERCKFunctionError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    throw ERCKFunctionError("Function \"" + name + "\": invalid parameters !");
  }
}

void TReckoner::CalcExpression(std::u32string text, TValue& result) {
  depth_ = 0;
  parcer_.SetText(std::move(text));
  Evaluate(0, false, result, false);
}

TValue TReckoner::CalcExpression(std::string_view utf8) {
  std::u32string text;
  text.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) text.push_back(NextCodePoint(utf8, pos));
  TValue result;
  CalcExpression(std::move(text), result);
  return result;
}

void TReckoner::Evaluate(uint8_t level, bool inArguments, TValue& result, bool inBrackets) {
  const TDepthGuard guard(depth_);
  if (depth_ > kMaxDepth) RaiseSyntaxError("Expression too deep");

  result = TValue();
  TTokenKinds expected = Bit(tkValue) | Bit(tkUnaryOperand);
  // Terminators: ")", ";" and the end of the text.
  bool endsAtBracket = false;
  bool endsAtDivider = false;
  bool endsAtEnd = false;
  TRCKOperatorProc pendingBinary = nullptr;
  TRCKUnaryProc pendingUnary = nullptr;
  uint8_t current = 5;
  std::string comparison;

  const auto canContinue = [&] { return current > level || level >= 4; };
  const auto atTerminator = [&] {
    const TTokenCode code = parcer_.Token();
    if (code == tcSymbol) {
      const char32_t c = parcer_.TokenChar();
      if ((c == U')' && endsAtBracket) || (c == U';' && endsAtDivider)) return true;
    }
    if (code == tcEnd && endsAtEnd) return true;
    return !canContinue();
  };
  const auto expectKind = [&](TTokenKind kind) {
    if (!(expected & Bit(kind))) {
      RaiseSyntaxError(TokenKindSetText(expected) + " expected, but " + TokenKindName(kind) +
                       " found");
    }
  };
  const auto applyPending = [&](TValue&& operand) {
    if (pendingBinary) {
      result = pendingBinary(result, operand);
    } else if (pendingUnary) {
      result = pendingUnary(operand);
    } else {
      result = std::move(operand);
    }
    pendingBinary = nullptr;
    pendingUnary = nullptr;
    expected = Bit(tkOperand);
    if (inArguments) {
      expected |= Bit(tkExpressionEnd) | Bit(tkParamDivider);
      endsAtBracket = endsAtDivider = true;
    }
    if (!inArguments && !inBrackets) {
      expected |= Bit(tkNone);
      endsAtEnd = true;
    }
    if (inBrackets) {
      expected |= Bit(tkExpressionEnd);
      endsAtBracket = true;
    }
    comparison.clear();
  };
  const auto binary = [&](uint8_t opLevel, TRCKOperatorProc proc) {
    expectKind(tkOperand);
    pendingBinary = proc;
    current = opLevel;
    if (canContinue()) {
      parcer_.NextToken();
      TValue sub;
      Evaluate(opLevel, inArguments, sub, inBrackets);
      applyPending(std::move(sub));
    }
  };
  const auto unary = [&](TRCKUnaryProc proc) {
    expectKind(tkUnaryOperand);
    pendingUnary = proc;
    current = 4;
    if (canContinue()) {
      parcer_.NextToken();
      TValue sub;
      Evaluate(4, inArguments, sub, inBrackets);
      applyPending(std::move(sub));
    }
  };

  while (!atTerminator()) {
    switch (parcer_.Token()) {
      case tcEnd:
        expectKind(tkNone);
        break;
      case tcSymbol: {
        const char32_t c = parcer_.TokenChar();
        switch (c) {
          case U'(': {
            expectKind(tkValue);
            current = 5;
            parcer_.NextToken();
            TValue sub;
            Evaluate(5, false, sub, true);
            if (parcer_.Token() == tcSymbol && parcer_.TokenChar() == U')') {
              applyPending(std::move(sub));
              parcer_.NextToken();
            } else {
              RaiseSyntaxError("Invalid expression syntax");
            }
            break;
          }
          case U')':
            expectKind(tkExpressionEnd);
            return;
          case U'*':
          case U'/':
            binary(3, symbolOperators_[c]);
            break;
          case U'+':
          case U'-':
            if (result.IsNull() || pendingBinary || pendingUnary) {
              unary(c == U'+' ? plus_ : minus_);
            } else {
              binary(2, symbolOperators_[c]);
            }
            break;
          case U';':
            expectKind(tkParamDivider);
            break;
          case U'<':
          case U'>': {
            expectKind(tkOperand);
            current = 1;
            comparison.assign(1, static_cast<char>(c));
            if (canContinue()) {
              parcer_.NextToken();
              if (parcer_.Token() == tcSymbol) {
                const char32_t second = parcer_.TokenChar();
                if (second == U'<' || second == U'=' || second == U'>') {
                  comparison.push_back(static_cast<char>(second));
                  parcer_.NextToken();
                }
              }
              const auto op = operatorTable_.find(comparison);
              if (op == operatorTable_.end()) {
                RaiseSyntaxError("Invalid comparison '" + comparison + "'");
              }
              pendingBinary = op->second;
              TValue sub;
              Evaluate(1, inArguments, sub, inBrackets);
              applyPending(std::move(sub));
            }
            break;
          }
          case U'=':
            binary(1, symbolOperators_[c]);
            break;
          default:
            break;
        }
        break;
      }
      case tcName: {
        const std::string& name = parcer_.TokenString();
        if (const auto op = operatorTable_.find(name); op != operatorTable_.end()) {
          const bool additive = SameAsciiNoCase(name, "or") || SameAsciiNoCase(name, "xor");
          binary(additive ? 2 : 3, op->second);
        } else if (const auto un = unaryOperatorTable_.find(name);
                   un != unaryOperatorTable_.end()) {
          unary(un->second);
        } else {
          const std::string called = name;  // the next token replaces the token's text
          parcer_.NextToken();
          if (parcer_.Token() == tcSymbol && parcer_.TokenChar() == U'(') {
            expectKind(tkValue);
            current = 5;
            parcer_.NextToken();
            TRCKParams params;
            if (parcer_.Token() == tcSymbol && parcer_.TokenChar() == U')') {
              parcer_.NextToken();
            } else {
              TValue arg;
              Evaluate(5, true, arg, false);
              while (parcer_.Token() == tcSymbol && parcer_.TokenChar() == U';') {
                params.push_back(std::move(arg));
                parcer_.NextToken();
                arg = TValue();
                Evaluate(5, true, arg, false);
              }
              if (parcer_.Token() == tcSymbol && parcer_.TokenChar() == U')') {
                params.push_back(std::move(arg));
                parcer_.NextToken();
              } else {
                RaiseSyntaxError("Invalid function syntax");
              }
            }
            TValue r;
            CallFunction(called, params, r);
            applyPending(std::move(r));
          } else {
            expectKind(tkValue);
            TValue v;
            GetVariable(called, v);
            applyPending(std::move(v));
          }
        }
        break;
      }
      case tcString:
        expectKind(tkValue);
        applyPending(TValue::String(parcer_.TokenString()));
        parcer_.NextToken();
        break;
      case tcInteger:
        expectKind(tkValue);
        applyPending(TValue::Integer(parcer_.TokenInt()));
        parcer_.NextToken();
        break;
      case tcFloat:
        expectKind(tkValue);
        applyPending(TValue::Double(parcer_.TokenFloat()));
        parcer_.NextToken();
        break;
      case tcWideString:
        expectKind(tkValue);
        applyPending(TValue::WideString(parcer_.TokenWideString()));
        parcer_.NextToken();
        break;
      case tcOther: {
        const char32_t c = parcer_.TokenChar();
        std::string shown;
        if (c == 0) {
          shown = "#0";
        } else {
          AppendUtf8(shown, c);
        }
        RaiseSyntaxError("Unknown symbol \u00AB" + shown + "\u00BB");
      }
    }
  }
}

}  // namespace kes
