// Boxes that a view build has to show. A build may run from a resize or inside another
// build, and a modal box there would run a message loop inside it (and, per resize, stack one
// box on another): the texts are collected and shown once the current event is over. A
// source that says the same text again is not shown it again until it has been quiet once
// (a build without that text).
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

#include "core/ui/message_dlg.h"

namespace kes {

class TViewMessages : public QObject {
 public:
  explicit TViewMessages(QObject* owner = nullptr) : QObject(owner) {}

  // Shows text after the current event, unless source's last text was the same.
  void Post(const QString& source, const QString& text, TMsgDlgType type);
  // Shows text after the current event, whatever was shown before.
  void Tell(const QString& text, TMsgDlgType type);
  // source had nothing to say: its next text is shown again.
  void Quiet(const QString& source);
  // Shows what is waiting now (the boxes are modal).
  void Flush();
  bool Pending() const { return !pending_.empty(); }

 private:
  struct TPending {
    QString Text;
    TMsgDlgType Type;
  };
  void Schedule();

  QHash<QString, QString> last_;
  std::vector<TPending> pending_;
  bool scheduled_ = false;
};

}  // namespace kes
