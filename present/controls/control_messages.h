// Messages of the program's own controls. A control hands its message boxes to a sink: by
// default a modal QMessageBox over the control; tests and forms can put their own in place.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace kes {

enum TMessageKind : uint8_t { mkPlain, mkInformation, mkWarning, mkError };

struct TControlMessage {
  TMessageKind Kind = mkPlain;
  QString Caption;  // empty: the application's name
  QString Text;     // the system's own text; line breaks as CR LF, LF or LF CR
};

using TMessageSink = std::function<void(QWidget* parent, const TControlMessage& message)>;

// Shows the message in a modal box with one OK button and the kind's icon.
void ShowMessageBox(QWidget* parent, const TControlMessage& message);

// A sink that shows the messages in the program's own boxes (MessageDlg), as the forms' other
// messages are shown and answered.
TMessageSink ProgramBoxSink();

// Holds a control's sink: the message box unless another one is set.
class TMessageOutlet {
 public:
  void SetSink(TMessageSink sink) { sink_ = std::move(sink); }
  void Show(QWidget* parent, TMessageKind kind, const QString& caption, const QString& text) const;

 private:
  TMessageSink sink_;
};

}  // namespace kes
