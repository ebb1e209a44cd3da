// One Qt application object for a whole test program, made before the first test and
// destroyed after the last, with the font substitutions the program installs at start.
#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <QtGlobal>

#include "platform/canvas/font_substitutions.h"

namespace kes::test {

template <class TApp>
class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<TApp>(argc_, argv_);
    InstallFontSubstitutions();
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[9] = "kes_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TApp> app_;
};

}  // namespace kes::test
