// One QApplication for a test program that makes widgets, made before the first test and
// destroyed after the last, with the font substitutions the program installs at start. Link
// the object library kes_test_widgets in place of kes_test_gui.
#include <QApplication>
#include <memory>

#include <gtest/gtest.h>

#include "platform/canvas/font_substitutions.h"

namespace kes {
namespace {

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    InstallFontSubstitutions();
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[9] = "kes_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const ::testing::Environment* const kWidgets =
    ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

}  // namespace
}  // namespace kes
