#include "present/reports/report_view.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "present/reports/report_pictures.h"
#include "present/reports/rtf_reader.h"

namespace kes {

TReportEdit::TReportEdit(TReportView& view)
    : view_(view), policy_(view.verticalScrollBarPolicy()), edit_(view.document()) {
  view.StopReading();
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
  // Still beside the scroll bar: what a reading in steps adds in sight is laid out at the
  // width of the whole document.
  if (paged_) {
    view_.ReadInSight();
  } else {
    view_.FinishReading();  // no page to measure what is in sight
  }
  view_.setVerticalScrollBarPolicy(policy_);
}

TReportView::TReportView(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
  verticalScrollBar()->installEventFilter(this);
  horizontalScrollBar()->installEventFilter(this);
}

std::string TReportView::SetRTF(std::string_view rtf) {
  StopReading();
  const std::string problems = ReadRTF(rtf, *document());
  document()->clearUndoRedoStacks();
  QTextCursor start(document());
  setTextCursor(start);
  return problems;
}

void TReportView::SetRTFInSteps(std::string rtf) {
  StopReading();
  steps_ = std::make_unique<TRtfSteps>(std::move(rtf), *document());
  readLength_ = -1;  // its edit is still open
  ++readings_;
  steps_->ReadTable();
  document()->clearUndoRedoStacks();
  setTextCursor(QTextCursor(document()));
  if (steps_->AtEnd()) steps_.reset();
}

void TReportView::ReadInSight() {
  if (!steps_) return;
  // The bottom of what is read (laid out as far as that) against the view's bottom edge.
  const auto filled = [this] {
    const QTextDocument& d = *document();
    return d.documentLayout()->blockBoundingRect(d.lastBlock()).bottom() >=
           verticalScrollBar()->value() + viewport()->height();
  };
  while (!filled()) {
    if (steps_->ReadTable()) break;
  }
  document()->clearUndoRedoStacks();
  if (steps_->AtEnd()) {
    steps_.reset();
    return;
  }
  readLength_ = document()->characterCount();
  QMetaObject::invokeMethod(
      this,
      [this, reading = readings_] {
        if (reading == readings_) FinishReading();
      },
      Qt::QueuedConnection);
}

void TReportView::FinishReading() {
  if (!steps_) return;
  if (readLength_ != -1 && document()->characterCount() != readLength_) {
    // Cleared or replaced past the view (a change of format keeps the length): not the
    // document being read any more.
    StopReading();
    return;
  }
  const std::unique_ptr<TRtfSteps> steps = std::move(steps_);
  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  // Read as one edit at the end of the document, which keeps its page: the layout goes on from
  // the last table already laid out and leaves those above it, and the screen, as they are. A
  // layout flows from the top down, so the whole is laid out as one read at once is.
  steps->ReadRest();
  document()->clearUndoRedoStacks();
  verticalScrollBar()->setValue(top);
  horizontalScrollBar()->setValue(left);
}

void TReportView::StopReading() {
  steps_.reset();
}

bool TReportView::IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

bool TReportView::event(QEvent* event) {
  if (steps_ && IsInput(*event)) FinishReading();
  return QTextEdit::event(event);
}

bool TReportView::viewportEvent(QEvent* event) {
  if (steps_ && IsInput(*event)) FinishReading();
  return QTextEdit::viewportEvent(event);
}

bool TReportView::eventFilter(QObject* watched, QEvent* event) {
  // The scroll bars: a drag or a click there reaches the rest of the document.
  if (steps_ && IsInput(*event) &&
      (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
    FinishReading();
  }
  return QTextEdit::eventFilter(watched, event);
}

bool TReportView::FindFromStart(const QString& text) {
  QTextCursor found = document()->find(text, 0);
  if (found.isNull() && steps_) {
    FinishReading();  // perhaps in the part not yet read
    found = document()->find(text, 0);
  }
  if (found.isNull()) return false;
  setTextCursor(found);
  // Only the rows follow the find: the page's left edge stays in sight, where reading starts.
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  return true;
}

bool TReportView::GoToFirst(const QString& text) {
  if (!FindFromStart(text)) return false;
  QTextCursor at = textCursor();
  at.setPosition(at.selectionStart());
  setTextCursor(at);
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  return true;
}

void TReportView::InsertPicture(const QImage& picture, int width, int height) {
  FinishReading();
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
