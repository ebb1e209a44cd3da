// The printer set-up over printers of the test's own (PDF printers with the sizes, colour
// modes and resolutions of real ones), and without any printer.
#include "core/ui/printer_setup.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/message_form.h"

namespace kes {
namespace {

struct TTestPrinter {
  QString Name;
  int Dpi = 600;
  QPageSize::PageSizeId Page = QPageSize::Letter;
  bool Grey = false;
  bool Broken = false;  // cannot be opened
};

// Printers as the system would list them; index -1 is the first, the default.
class TTestPrinters final : public TPrinterList {
 public:
  explicit TTestPrinters(std::vector<TTestPrinter> printers) : printers_(std::move(printers)) {}
  QStringList Names() const override {
    QStringList names;
    for (const TTestPrinter& p : printers_) names << p.Name;
    return names;
  }
  std::unique_ptr<QPrinter> Open(int index) const override {
    ++opened;
    const TTestPrinter& p = printers_.at(index < 0 ? 0 : static_cast<size_t>(index));
    if (p.Broken) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(p.Dpi);
    printer->setPageSize(QPageSize(p.Page));
    printer->setColorMode(p.Grey ? QPrinter::GrayScale : QPrinter::Color);
    return printer;
  }
  mutable int opened = 0;

 private:
  std::vector<TTestPrinter> printers_;
};

// Records the boxes and answers OK.
class TBoxes {
 public:
  TBoxes()
      : runner_([this](TMessageForm& form) {
          shown.push_back(form.windowTitle() + " | " + form.Message()->text());
          form.Button(mbOK)->click();
          return form.result();
        }) {}
  QStringList shown;

 private:
  TScopedMessageFormRunner runner_;
};

TPrinterPreferences Prefs(int index, uint8_t orientation = poPortrait) {
  TPrinterPreferences p;
  p.PrinterIndex = index;
  p.Orientation = orientation;
  p.LeftMargin = p.TopMargin = 25;  // as the ini may hold: replaced on every call
  return p;
}

TEST(SetupPrinter, WithoutPrintersTheDefaultsStand) {
  const TTestPrinters none({});
  const TScopedPrinterList scoped(none);
  TBoxes boxes;
  TPrinterPreferences p = Prefs(-1);
  SetupPrinter(p);
  EXPECT_EQ(p.LeftMargin, 50);
  EXPECT_EQ(p.TopMargin, 50);
  EXPECT_EQ(p.Dpi, 600);
  EXPECT_EQ(p.Colors, 16384);
  EXPECT_EQ(p.PageWidth, 5100);
  EXPECT_EQ(p.PageHeight, 6600);
  EXPECT_EQ(p.LeftMarginPx, 300);
  EXPECT_EQ(p.TopMarginPx, 300);
  EXPECT_EQ(p.RightMarginPx, 20);
  EXPECT_EQ(p.BottomMarginPx, 20);
  EXPECT_EQ(p.PrintableRect, (TRect{280, 280, 5060, 6560}));
  EXPECT_EQ(p.PrinterIndex, -1);
  EXPECT_EQ(p.PrinterName, "No printer");
  EXPECT_TRUE(boxes.shown.isEmpty());
}

// Printers gone since the index was saved (CUPS stopped, a laptop away from its printer):
// said once, not at every rebuild of the view.
TEST(SetupPrinter, AMissingPrinterIsSaidOncePerRun) {
  const TTestPrinters none({});
  const TScopedPrinterList scoped(none);
  TBoxes boxes;
  for (int rebuild = 0; rebuild < 3; ++rebuild) {
    TPrinterPreferences p = Prefs(2);
    SetupPrinter(p);
    EXPECT_EQ(p.PrinterIndex, -1);
    EXPECT_EQ(p.PrinterName, "No printer");
  }
  EXPECT_EQ(boxes.shown,
            QStringList{"Vorlange: Printer #2 not found | A default printer is selected"});
}

TEST(SetupPrinter, AnIndexBeyondThePrintersSelectsTheFirst) {
  const TTestPrinters two({{"Office", 300}, {"Plotter", 600}});
  const TScopedPrinterList scoped(two);
  TBoxes boxes;
  TPrinterPreferences p = Prefs(5);
  SetupPrinter(p);
  EXPECT_EQ(p.PrinterIndex, 0);
  EXPECT_EQ(p.PrinterName, "Office");
  EXPECT_EQ(p.Dpi, 300);
  EXPECT_EQ(boxes.shown.size(), 1);
}

TEST(SetupPrinter, WhatAPrinterReports) {
  struct TCase {
    const char* name;
    TTestPrinter printer;
    int index;
    uint8_t orientation;
    int dpi, colors, width, height;
    const char* printerName;
  } const cases[] = {
      {"US Letter at 600 dpi", {"Office", 600}, 0, poPortrait, 600, 16384, 5100, 6600, "Office"},
      {"the default printer",
       {"Office", 600},
       -1,
       poPortrait,
       600,
       16384,
       5100,
       6600,
       "Windows default printer"},
      {"landscape", {"Office", 600}, 0, poLandscape, 600, 16384, 6600, 5100, "Office"},
      {"US Letter at 1200 dpi", {"Laser", 1200}, 0, poPortrait, 1200, 16384, 10200, 13200, "Laser"},
      {"a grey printer",
       {"Mono", 300, QPageSize::Letter, true},
       0,
       poPortrait,
       300,
       2,
       2550,
       3300,
       "Mono"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TTestPrinters list({c.printer});
    const TScopedPrinterList scoped(list);
    TPrinterPreferences p = Prefs(c.index, c.orientation);
    SetupPrinter(p);
    EXPECT_EQ(p.Dpi, c.dpi);
    EXPECT_EQ(p.Colors, c.colors);
    EXPECT_EQ(p.PageWidth, c.width);
    EXPECT_EQ(p.PageHeight, c.height);
    EXPECT_EQ(p.PrinterName, c.printerName);
    EXPECT_EQ(p.PrinterIndex, c.index);
    // A PDF printer prints to the edge: no unprintable border.
    EXPECT_EQ(p.PhysOffsetX, 0);
    EXPECT_EQ(p.PhysOffsetY, 0);
    EXPECT_EQ(p.LeftMarginPx, c.dpi / 2);
    EXPECT_EQ(p.PrintableRect.Left, c.dpi / 2);
    EXPECT_EQ(p.PrintableRect.Top, c.dpi / 2);
    EXPECT_EQ(p.PrintableRect.Right, c.width);
    // Room for the footer: two lines of Arial 7, each about 7 points plus leading.
    const int footer = c.height - p.PrintableRect.Bottom;
    EXPECT_GE(footer, 2 * 7 * c.dpi / 72);
    EXPECT_LE(footer, 2 * 10 * c.dpi / 72);
  }
}

TEST(SetupPrinter, APrinterThatCannotBeOpenedLeavesTheDefaults) {
  const TTestPrinters list({{"Office", 300}, {"Gone", 1200, QPageSize::A4, false, true}});
  const TScopedPrinterList scoped(list);
  TPrinterPreferences p = Prefs(1);
  SetupPrinter(p);
  EXPECT_EQ(p.PrinterIndex, -1);
  EXPECT_EQ(p.Dpi, 600);
  EXPECT_EQ(p.PageWidth, 5100);
  EXPECT_EQ(p.PrintableRect, (TRect{280, 280, 5060, 6560}));
  EXPECT_EQ(p.PrinterName, "Windows default printer");
}

TEST(SetupPrinter, APrinterIsAskedAgainOnlyWhenTheChoiceChanges) {
  const TTestPrinters list({{"Office", 600}, {"Plotter", 300}});
  const TScopedPrinterList scoped(list);
  TPrinterPreferences p = Prefs(0);
  for (int rebuild = 0; rebuild < 5; ++rebuild) SetupPrinter(p);
  EXPECT_EQ(list.opened, 1);
  const TPrinterPreferences first = p;
  p.Orientation = poLandscape;
  SetupPrinter(p);
  EXPECT_EQ(list.opened, 2);
  EXPECT_EQ(p.PageWidth, first.PageHeight);
  p.PrinterIndex = 1;
  SetupPrinter(p);
  EXPECT_EQ(list.opened, 3);
  EXPECT_EQ(p.Dpi, 300);
}

}  // namespace
}  // namespace kes
