#include "core/ui/template_question.h"

#include <QCoreApplication>

#include "core/ui/message_dlg.h"

namespace kes {

bool MayOverwrite(const QString& question) {
  TMessageDlg box;
  // Yes replaces a file the user made: Enter must not do it.
  box.SetDefaultButton(mbNo);
  return box.ShowDlg(question, mtConfirmation, {mbYes, mbNo}, 0) == ButtonResult(mbYes);
}

TConfirm OverwriteQuestion() {
  return [](const std::string& question) { return MayOverwrite(QString::fromStdString(question)); };
}

QString SetNameProblem(const QString& name) {
  const auto refused = [&name](const QString& what) {
    return QCoreApplication::translate("TPrefsForm",
                                       "The name «%1» cannot be used: a name must not hold %2.")
        .arg(name, what);
  };
  if (name.contains(QStringLiteral(".."))) return refused(QStringLiteral("«..»"));
  static const QString kRefused = QStringLiteral(":?\\/\"*<>|");
  for (const QChar c : name) {
    if (c.unicode() < 32 || c.unicode() == 127) {
      return refused(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
    }
    if (kRefused.contains(c)) return refused(QStringLiteral("«%1»").arg(c));
  }
  return {};
}

}  // namespace kes
