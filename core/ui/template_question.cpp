#include "core/ui/template_question.h"

#include <QMessageBox>
#include <QPointer>

namespace kes {

TConfirm OverwriteQuestion(QWidget* parent) {
  return [guard = QPointer<QWidget>(parent)](const std::string& question) {
    return QMessageBox::question(guard, QString(), QString::fromStdString(question),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
}

}  // namespace kes
