#include "app/display_check.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kes {
namespace {

struct THeldMessage {
  QtMsgType Type;
  QString File, Function, Category, Text;
  int Line;
};

// The messages held back by the guard in place; one guard at a time (the start of main).
std::vector<THeldMessage>& Held() {
  static std::vector<THeldMessage> held;
  return held;
}

void EndWithoutDisplay() {
  std::fprintf(stderr, "%s\n", NoDisplayText().c_str());
  std::fflush(stderr);
  std::_Exit(kNoDisplayStatus);  // nothing else has started yet
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) EndWithoutDisplay();
  Held().push_back({type, QString::fromUtf8(context.file), QString::fromUtf8(context.function),
                    QString::fromUtf8(context.category), text, context.line});
}

bool Named(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string NoDisplayText() {
  return "kesper needs a display: run it from a desktop session (or over 'ssh -X', or under "
         "'xvfb-run -a' for an invisible one).";
}

TDisplayEnvironment ProcessDisplayEnvironment() {
  return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM")};
}

bool NoDisplayNamed(const TDisplayEnvironment& env) {
  return !Named(env.Display) && !Named(env.WaylandDisplay) && !Named(env.Platform);
}

TPlatformStartGuard::TPlatformStartGuard() : previous_(qInstallMessageHandler(HoldMessage)) {}

TPlatformStartGuard::~TPlatformStartGuard() {
  qInstallMessageHandler(previous_);
  for (const THeldMessage& m : std::exchange(Held(), {})) {
    const QByteArray file = m.File.toUtf8(), function = m.Function.toUtf8(),
                     category = m.Category.toUtf8();
    const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), m.Line,
                                     function.isEmpty() ? nullptr : function.constData(),
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(m.Type, context, m.Text);
  }
}

}  // namespace kes
