// A user who answers the program's boxes and file dialogs, for the tests of a start or a
// session: records every box; answers the Yes/No boxes from a list (No when it runs out) and
// the others with OK, ticking the "don't show again" box when asked to; answers file dialogs
// from a list (cancel when it runs out).
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/file_dialogs.h"
#include "core/ui/message_form.h"

namespace kes::test {

struct TBox {
  QString caption;
  QString message;
};

class TUser {
 public:
  explicit TUser(std::deque<TMsgDlgBtn> answers = {}, std::deque<QString> files = {},
                 bool tick = false)
      : answers_(std::move(answers)),
        files_(std::move(files)),
        tick_(tick),
        boxes_([this](TMessageForm& form) {
          boxes.push_back({form.windowTitle(), form.Message()->text()});
          messages << form.Message()->text();
          if (tick_ && form.DontShowAgain()) form.DontShowAgain()->setChecked(true);
          TMsgDlgBtn button = mbOK;
          if (form.Button(mbYes)) {
            button = answers_.empty() ? mbNo : answers_.front();
            if (!answers_.empty()) answers_.pop_front();
          }
          form.Button(button)->click();
          return form.result();
        }),
        dialogs_([this](const TFileDialogRequest& request) {
          dialogs.push_back(request);
          const QString file = files_.empty() ? QString() : files_.front();
          if (!files_.empty()) files_.pop_front();
          return file;
        }) {}

  // The answers to the Yes/No boxes still to come, in place of those left.
  void Answer(std::deque<TMsgDlgBtn> answers) { answers_ = std::move(answers); }
  // Whether a box so far held the text.
  bool Said(const QString& part) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const QString& m) { return m.contains(part); });
  }

  std::vector<TBox> boxes;                  // every box, in order
  QStringList messages;                     // their texts
  std::vector<TFileDialogRequest> dialogs;  // every file dialog asked for, in order

 private:
  std::deque<TMsgDlgBtn> answers_;
  std::deque<QString> files_;
  bool tick_;
  TScopedMessageFormRunner boxes_;
  TScopedFileDialogRunner dialogs_;
};

// A box text as shown: CR LF become line feeds.
inline QString Shown(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}

}  // namespace kes::test
