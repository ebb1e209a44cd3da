#include "core/ui/printer_setup.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <cmath>
#include <optional>
#include <utility>

#include "core/model/base/checked.h"
#include "core/ui/message_dlg.h"
#include "platform/canvas/printer_canvas.h"

namespace kes {
namespace {

constexpr int32_t kForcedMargin = 50;  // hundredths of an inch
constexpr int32_t kColourCount = 16384;
constexpr int32_t kGreyCount = 2;

// What the set-up takes from a printer.
struct TPrinterDevice {
  int32_t Dpi = 600;
  int32_t Colors = kColourCount;
  int32_t OffsetX = 20;  // pixels
  int32_t OffsetY = 20;
  int32_t PageWidth = 5100;
  int32_t PageHeight = 6600;
  int32_t FooterRoom = 0;  // pixels kept free above the bottom edge
  bool FromPrinter = false;
};

class TSystemPrinters final : public TPrinterList {
 public:
  QStringList Names() const override { return QPrinterInfo::availablePrinterNames(); }
  std::unique_ptr<QPrinter> Open(int index) const override {
    const QPrinterInfo info = index < 0 ? QPrinterInfo::defaultPrinter()
                                        : QPrinterInfo::printerInfo(Names().value(index));
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) return nullptr;
    return printer;
  }
};

struct TSetupState {
  const TPrinterList* List = nullptr;
  bool NoticeShown = false;
  // The last printer asked, and what it gave (none: it could not be opened).
  std::optional<QStringList> Names;
  int Index = 0;
  uint8_t Orientation = 0;
  std::optional<TPrinterDevice> Device;
};

TSetupState& State() {
  static TSetupState state;
  return state;
}

const TPrinterList& SystemPrinters() {
  static const TSystemPrinters printers;
  return printers;
}

std::optional<TPrinterDevice> ReadDevice(QPrinter& printer) {
  TPrinterDevice d;
  d.FromPrinter = true;
  d.Dpi = printer.resolution();
  if (d.Dpi <= 0) return std::nullopt;
  d.Colors = printer.colorMode() == QPrinter::Color ? kColourCount : kGreyCount;
  QPageLayout layout = printer.pageLayout();
  const QRect page = layout.fullRectPixels(d.Dpi);
  d.PageWidth = page.width();
  d.PageHeight = page.height();
  // The unprintable border is the page's minimum margin, not the margin Qt adds by default.
  layout.setMargins(layout.minimumMargins());
  const QMargins offsets = layout.marginsPixels(d.Dpi);
  d.OffsetX = offsets.left();
  d.OffsetY = offsets.top();
  PrinterCanvas canvas(printer, d.Colors);
  canvas.setFont(CanvasFont{{QStringLiteral("Arial")}, 7});
  d.FooterRoom = 2 * canvas.textHeight(QStringLiteral("OO"));
  return d;
}

std::optional<TPrinterDevice> OpenDevice(const TPrinterList& list, const QStringList& names,
                                         int index, uint8_t orientation) {
  TSetupState& s = State();
  if (s.Names == names && s.Index == index && s.Orientation == orientation) return s.Device;
  std::optional<TPrinterDevice> device;
  if (std::unique_ptr<QPrinter> printer = list.Open(index)) {
    printer->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    device = ReadDevice(*printer);
  }
  s.Names = names;
  s.Index = index;
  s.Orientation = orientation;
  s.Device = device;
  return device;
}

void ApplyDevice(const TPrinterDevice& d, TPrinterPreferences& p) {
  p.Dpi = d.Dpi;
  p.Colors = d.Colors;
  p.PhysOffsetX = d.OffsetX;
  p.PhysOffsetY = d.OffsetY;
  p.PageWidth = d.PageWidth;
  p.PageHeight = d.PageHeight;
  p.LeftMarginPx = RoundChecked<int32_t>(p.Dpi * p.LeftMargin / 100.0, "SetupPrinter");
  p.TopMarginPx = RoundChecked<int32_t>(p.Dpi * p.TopMargin / 100.0, "SetupPrinter");
  p.RightMarginPx = p.PhysOffsetX;
  p.BottomMarginPx = p.PhysOffsetY;
  if (d.FromPrinter) {
    p.LeftMarginPx = std::max(p.LeftMarginPx, p.PhysOffsetX);
    p.TopMarginPx = std::max(p.TopMarginPx, p.PhysOffsetY);
  }
  p.PrintableRect = {p.LeftMarginPx - p.PhysOffsetX, p.TopMarginPx - p.PhysOffsetY,
                     p.PageWidth - p.RightMarginPx - p.PhysOffsetX,
                     p.PageHeight - p.BottomMarginPx - p.PhysOffsetY - d.FooterRoom};
}

}  // namespace

const TPrinterList& InstalledPrinters() {
  return State().List ? *State().List : SystemPrinters();
}

TScopedPrinterList::TScopedPrinterList(const TPrinterList& list) : previous_(State().List) {
  State() = TSetupState{};
  State().List = &list;
}

TScopedPrinterList::~TScopedPrinterList() {
  State() = TSetupState{};
  State().List = previous_;
}

void SetupPrinter(TPrinterPreferences& prefs) {
  prefs.LeftMargin = kForcedMargin;
  prefs.TopMargin = kForcedMargin;
  prefs.PrinterName = "No printer";

  const TPrinterList& list = InstalledPrinters();
  const QStringList names = list.Names();
  const int count = static_cast<int>(names.size());
  if (prefs.PrinterIndex >= count) {
    if (!State().NoticeShown) {
      State().NoticeShown = true;
      ShowInfoBox(
          QCoreApplication::translate("TDM", "Printer #%1 not found").arg(prefs.PrinterIndex),
          QCoreApplication::translate("TDM", "A default printer is selected"));
    }
    prefs.PrinterIndex = count == 0 ? -1 : 0;
  }
  if (count == 0) {
    ApplyDevice(TPrinterDevice{}, prefs);
    return;
  }
  if (prefs.PrinterIndex < 0) prefs.PrinterIndex = -1;
  const std::optional<TPrinterDevice> device =
      OpenDevice(list, names, prefs.PrinterIndex, prefs.Orientation);
  if (!device) prefs.PrinterIndex = -1;
  ApplyDevice(device.value_or(TPrinterDevice{}), prefs);
  prefs.PrinterName = prefs.PrinterIndex >= 0 ? names[prefs.PrinterIndex].toStdString()
                                              : std::string("Windows default printer");
}

namespace {

TScopedPrintDialogRunner::TAnswer& PrintDialogAnswer() {
  static TScopedPrintDialogRunner::TAnswer answer;
  return answer;
}

}  // namespace

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintDialogAnswer()) return PrintDialogAnswer()(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

TScopedPrintDialogRunner::TScopedPrintDialogRunner(TAnswer answer)
    : previous_(std::exchange(PrintDialogAnswer(), std::move(answer))) {}

TScopedPrintDialogRunner::~TScopedPrintDialogRunner() {
  PrintDialogAnswer() = std::move(previous_);
}

}  // namespace kes
