#include "app/view_messages.h"

#include <QTimer>
#include <utility>

namespace kes {

void TViewMessages::Post(const QString& source, const QString& text, TMsgDlgType type) {
  if (text.isEmpty()) {
    Quiet(source);
    return;
  }
  const auto last = last_.constFind(source);
  if (last != last_.cend() && *last == text) return;
  last_.insert(source, text);
  Tell(text, type);
}

void TViewMessages::Tell(const QString& text, TMsgDlgType type) {
  if (text.isEmpty()) return;
  pending_.push_back({text, type});
  Schedule();
}

void TViewMessages::Quiet(const QString& source) {
  last_.remove(source);
}

void TViewMessages::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] { Flush(); });
}

void TViewMessages::Flush() {
  scheduled_ = false;
  // A box runs a loop of its own, in which a build may post again: those come after.
  std::vector<TPending> now = std::exchange(pending_, {});
  for (const TPending& p : now) MessageDlg(p.Text, p.Type, {mbOK});
}

}  // namespace kes
