// One QGuiApplication for the whole test program, made before the first test and destroyed
// after the last, with the font substitutions the program installs at start. Link the
// object library kes_test_gui into every test program that paints or measures text.
#include <QGuiApplication>
#include <memory>

#include <gtest/gtest.h>

#include "platform/canvas/font_substitutions.h"

namespace kes {
namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    InstallFontSubstitutions();
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[9] = "kes_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] const ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
}  // namespace kes
