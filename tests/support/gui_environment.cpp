// A QGuiApplication for test programs that paint or measure text: link kes_test_gui.
#include <QGuiApplication>

#include "tests/support/app_environment.h"

[[maybe_unused]] static const ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new kes::test::AppEnvironment<QGuiApplication>);
