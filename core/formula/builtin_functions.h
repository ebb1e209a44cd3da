// The built-in functions of the formula language, in their order of registration. Each
// takes its arguments by position (fewer than it needs is an error, more are ignored),
// converts them by the value model and writes its result; any failure but a conversion of
// the value model becomes the caller's "invalid parameters" error.
#pragma once

#include <span>

#include "core/formula/reckoner.h"

namespace kes {

struct TBuiltinFunction {
  const char* Name;
  TRCKFunctionProc Proc;
};

std::span<const TBuiltinFunction> BuiltinFunctions();

}  // namespace kes
