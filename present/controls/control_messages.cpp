#include "present/controls/control_messages.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/ui/message_dlg.h"

namespace kes {

void ShowMessageBox(QWidget* parent, const TControlMessage& message) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (message.Kind) {
    case mkPlain:
      break;
    case mkInformation:
      icon = QMessageBox::Information;
      break;
    case mkWarning:
      icon = QMessageBox::Warning;
      break;
    case mkError:
      icon = QMessageBox::Critical;
      break;
  }
  // Every pairing of CR and LF is one line break on screen.
  QString text = message.Text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  const QString caption =
      message.Caption.isEmpty() ? QCoreApplication::applicationName() : message.Caption;
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

void TMessageOutlet::Show(QWidget* parent, TMessageKind kind, const QString& caption,
                          const QString& text) const {
  const TControlMessage message{kind, caption, text};
  if (sink_) {
    sink_(parent, message);
  } else {
    ShowMessageBox(parent, message);
  }
}

TMessageSink ProgramBoxSink() {
  return [](QWidget*, const TControlMessage& m) {
    MessageDlg(m.Text,
               m.Kind == mkError     ? mtError
               : m.Kind == mkWarning ? mtWarning
                                     : mtInformation,
               {mbOK});
  };
}

}  // namespace kes
