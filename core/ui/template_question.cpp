#include "core/ui/template_question.h"

#include <QString>

#include "core/ui/message_dlg.h"

namespace kes {

TConfirm OverwriteQuestion() {
  return [](const std::string& question) {
    return MessageDlg(QString::fromStdString(question), mtConfirmation, {mbYes, mbNo}) ==
           ButtonResult(mbYes);
  };
}

}  // namespace kes
