// The report view: a rich-text editor that shows the RTF of the report writers (through
// ReadRTF, the subset they write), finds a text (selected, or with the cursor put before it),
// and takes pictures at the selection. The writers replace its document as a whole.
#pragma once

#include <QImage>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>
#include <string>
#include <string_view>

#include "present/reports/report_page.h"
#include "present/reports/rtf_reader.h"

namespace kes {

inline constexpr int kMinZoomPercent = 10;
inline constexpr int kMaxZoomPercent = 500;

class TReportView : public QTextEdit {
 public:
  explicit TReportView(QWidget* parent = nullptr);

  // Replaces the document by the RTF text, with the cursor at its start and no undo steps
  // before it. Returns what the reader could not read (ReadRTF), empty when it read all.
  std::string SetRTF(std::string_view rtf);

  // The same replacement for a long report of tables, read in steps while a TReportEdit
  // lasts: here up to its first table; when the edit ends, on a table at a time until the
  // view's height is filled, so that the first page is shown as soon as it is read; the rest
  // when the program next waits for input (FinishReading). What is shown, printed and saved
  // is the same as after SetRTF. A view that is not shown reads the whole text at once.
  void SetRTFInSteps(std::string rtf);
  // Reads what SetRTFInSteps left, at once; nothing when all is read. Everything that needs
  // the whole document calls it first: printing, saving, and any input to the view.
  void FinishReading();
  // Drops what SetRTFInSteps left to read, for a document about to be replaced or cleared.
  void StopReading();
  bool Reading() const { return steps_ != nullptr; }

  // Searches from the start of the document and selects the first occurrence (case
  // insensitive), scrolled to its row with the page's left edge in sight. False when there
  // is none; the cursor then stays where it was.
  bool FindFromStart(const QString& text);
  // The same search, for a report that opens at the text found: the cursor goes to the start
  // of the first occurrence, nothing selected (a selection would be replaced by the next key
  // typed into the view), scrolled as FindFromStart scrolls.
  bool GoToFirst(const QString& text);

  // Puts the picture at the selection, in place of the selected text, shown at width x
  // height screen pixels (96 dpi). The picture lives in the document.
  void InsertPicture(const QImage& picture, int width, int height);

  // The page the document is printed on, its page header and footer (RTF fragments, drawn
  // on every page), and how it is printed.
  TReportPage& Page() { return page_; }
  const TReportPage& Page() const { return page_; }
  TReportFrame& Frame() { return frame_; }
  const TReportFrame& Frame() const { return frame_; }
  TPrintParams& PrintParams() { return printParams_; }
  const TPrintParams& PrintParams() const { return printParams_; }

  // How the document is to be shown: in pages as printed (full page layout, a preview of
  // PrintReport) or as one long page; and its zoom, percent (10..500; others are brought into
  // that range). The view that shows the report reads them.
  void SetFullPageLayout(bool fullPage);
  bool FullPageLayout() const { return fullPage_; }
  void SetZoomPercent(int percent);
  int ZoomPercent() const { return zoom_; }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TReportEdit;
  // Reads on while the laid out document is shorter than the view, then leaves the rest to
  // the message loop.
  void ReadInSight();
  // Input of the user, who may look at or change any part of the document.
  static bool IsInput(const QEvent& event);

  std::unique_ptr<TRtfSteps> steps_;
  unsigned readings_ = 0;  // counts SetRTFInSteps: a later reading is not finished by an older call
  int readLength_ = -1;    // the document's length when the part in sight was read
  TReportPage page_;
  TReportFrame frame_;
  TPrintParams printParams_;
  bool fullPage_ = false;
  int zoom_ = 100;
};

// One replacement of a view's document (its text read and its pictures put in) as one edit,
// built off screen: while the edit lasts the document has no page, so nothing of it is laid
// out as it is written, not even once at its end. When the edit ends the view lays the new
// document out as a resize does, at the width beside its vertical scroll bar (a report is
// mostly longer than the view): what is in sight at once, the rest in steps while the program
// waits for input (painting, scrolling or moving the cursor further lays out what they reach
// first). The scroll bar follows the content again when the edit ends. A view that was never
// shown has no page before the edit and gets none after it. An edit replaces the document:
// what a reading in steps had left to read is dropped.
class TReportEdit {
 public:
  explicit TReportEdit(TReportView& view);
  ~TReportEdit();
  TReportEdit(const TReportEdit&) = delete;
  TReportEdit& operator=(const TReportEdit&) = delete;

 private:
  TReportView& view_;
  Qt::ScrollBarPolicy policy_;
  bool paged_;
  QTextCursor edit_;
};

}  // namespace kes
