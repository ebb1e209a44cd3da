// The errors of the formula evaluator. Every failure is an exception carrying only its
// message (UTF-8); callers show what() to the user.
//
// The evaluator's own four: ERCKParserError (the tokenizer), ERCKSyntaxError (the grammar),
// ERCKVariableError (an unknown name), ERCKFunctionError (an unknown function or bad
// arguments). The conversion and arithmetic errors of the value model keep classes of their
// own and pass through the evaluator unchanged.
#pragma once

#include <stdexcept>
#include <string>

namespace kes {

class EFormulaError : public std::runtime_error {
 public:
  explicit EFormulaError(const std::string& message) : std::runtime_error(message) {}
};

class ERCKParserError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

class ERCKSyntaxError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

class ERCKVariableError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

class ERCKFunctionError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

// A literal that is no 32-bit integer: "'$' is not a valid integer value".
class EIntegerConvertError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

// A literal that is no floating-point number: "'1,5' is not a valid floating point value".
class EFloatConvertError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

// A value that cannot take the kind an operation needs:
// "Could not convert variant of type (String) into type (Double)".
class EVariantConvertError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

// An operation without a finite result: "Division by zero", "Floating point overflow".
class EArithmeticError : public EFormulaError {
 public:
  using EFormulaError::EFormulaError;
};

}  // namespace kes
