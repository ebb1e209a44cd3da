#include "present/reports/report_view.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "present/reports/report_pictures.h"
#include "present/reports/rtf_reader.h"

namespace kes {

TReportEdit::TReportEdit(TReportView& view)
    : view_(view), policy_(view.verticalScrollBarPolicy()), edit_(view.document()) {
  // The scroll bar first: showing it resizes the view, which lays the old document out anew.
  if (policy_ == Qt::ScrollBarAsNeeded) view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QTextDocument& document = *view.document();
  paged_ = !document.pageSize().isNull();
  document.setPageSize(QSizeF(0, 0));  // a null page: the layout waits for one
  edit_.beginEditBlock();
}

TReportEdit::~TReportEdit() {
  edit_.endEditBlock();
  // The view's own relayout after a change of width: it gives the document its page again and
  // lays out the part in sight.
  if (paged_) view_.setLineWrapColumnOrWidth(view_.lineWrapColumnOrWidth());
  view_.setVerticalScrollBarPolicy(policy_);
}

TReportView::TReportView(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
}

std::string TReportView::SetRTF(std::string_view rtf) {
  const std::string problems = ReadRTF(rtf, *document());
  document()->clearUndoRedoStacks();
  QTextCursor start(document());
  setTextCursor(start);
  return problems;
}

bool TReportView::FindFromStart(const QString& text) {
  const QTextCursor found = document()->find(text, 0);
  if (found.isNull()) return false;
  setTextCursor(found);
  // Only the rows follow the find: the page's left edge stays in sight, where reading starts.
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  return true;
}

void TReportView::InsertPicture(const QImage& picture, int width, int height) {
  QTextCursor cursor = textCursor();
  InsertPictureAt(cursor, picture, width, height);
  setTextCursor(cursor);
}

void TReportView::SetFullPageLayout(bool fullPage) {
  fullPage_ = fullPage;
}

void TReportView::SetZoomPercent(int percent) {
  zoom_ = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
}

}  // namespace kes
