// A QApplication for test programs that make widgets: link kes_test_widgets in place of
// kes_test_gui.
#include <QApplication>

#include "tests/support/app_environment.h"

[[maybe_unused]] static const ::testing::Environment* const kWidgets =
    ::testing::AddGlobalTestEnvironment(new kes::test::AppEnvironment<QApplication>);
