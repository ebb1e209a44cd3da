// The program in Russian (Lng=1), in this process on the offscreen platform: every view of the
// main window, the forms its commands open and the boxes it shows speak Russian, and every
// text a control shows fits it whole.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/bradley_window.h"
#include "app/main_window.h"
#include "app/view_modes.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/ui/message_form.h"
#include "present/reports/report_view.h"
#include "tests/app/program_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/interface_texts.h"
#include "tests/support/sample_pictures.h"

namespace kes {
namespace {

using test::BoxedTexts;
using test::CutTexts;
using test::LatinTexts;
using test::WriteAll;

// Words a Russian text uses as they stand: abbreviations of astrology and time, the program's
// and outside products' names, file kinds.
// clang-format off
const QStringList kLatinWords = {
    "UT", "GMT", "LMT", "DST", "RTF", "MC", "IC", "Asc", "Dsc", "JD", "MJD", "UNIX", "TTF",
    "Kestrion", "kesper", "MetaStock", "Metastock", "Metatrader", "MetaTrader", "GCI", "Trading", "MT4",
    "Yahoo", "YAHOO", "Dukascopy", "Windows", "NOAA", "GHCN", "FTP", "HTTP", "GIF", "BMP", "PNG", "PDF", "CSV",
    "UB313",
    // The aspects the name tables leave as codes in every language.
    "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv", "GR137", "GR42",
    // The version text of a test program, which carries no version.
    "GetLastError",
    // The file name of the shipped orb set (and Bradley profile), shown as the set's name.
    "default",
};
// clang-format on

// A small laptop's screen, and the room its window manager's frame and panel take.
constexpr QSize kSmallScreen(1280, 800);
constexpr int kFrameRoom = 40;
// The smallest screen the program is made for, and the inside of a window on it (without a
// panel: the frame and the title bar).
constexpr QSize kSmallestScreen(1024, 768);
constexpr QSize kSmallestInside(1014, 740);

// Whether the window's controls fit its inside on the smallest screen.
void ExpectFitsTheSmallestScreen(QWidget& form, const QString& where) {
  const QSize smallest = form.minimumSizeHint();
  EXPECT_LE(smallest.width(), kSmallestInside.width()) << where.toStdString();
  EXPECT_LE(smallest.height(), kSmallestInside.height()) << where.toStdString();
}

// The lists of names from outside (places, stars, instruments), shown as they are.
const char* const kNameLists[] = {"cmbRFindCity", "lstRCities", "clbGEStars",
                                  "lstAll",       "lstMy",      "SGP"};

// Answers every box with its default button after reading it: what it says, in Russian.
class TBoxReader {
 public:
  TBoxReader()
      : runner_([this](TMessageForm& form) {
          form.show();
          QCoreApplication::processEvents();
          texts << form.windowTitle() + ": " + form.Message()->text();
          latin << LatinTexts(form, names, kLatinWords);
          cut << CutTexts(form);
          form.hide();
          TMsgDlgBtn button = mbOK;
          for (TMsgDlgBtn b : {mbNo, mbCancel, mbOK, mbYes}) {
            if (form.Button(b)) {
              button = b;
              break;
            }
          }
          form.Button(button)->click();
          return form.result();
        }) {}

  QStringList names;
  QStringList texts, latin, cut;

 private:
  TScopedMessageFormRunner runner_;
};

class RussianInterfaceTest : public test::TProgramFixture {
 protected:
  // A session of two charts in Russian, started in the given view.
  void StartInRussian(int view) {
    SaveSessionFiles();
    WriteAll(base_ + "kesper.ini",
             "[System]\nActRep=" + std::to_string(view) +
                 "\nWorkChartListIndex=1\nLng=1\nFinDataSource=0\nAgreement=1\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(Lng, lngRussian);
    // The window of a 1280x800 screen.
    Window().resize(1280, 770);
    QCoreApplication::processEvents();
  }

  // The names a window may show as they are: the charts' and the instruments'.
  QStringList Names() {
    QStringList names = {"Ann", "Ben"};
    for (const char* combo : {"cmbWorkChartList", "cmbSymbols", "cmbFinDataSource"}) {
      if (auto* c = qobject_cast<QComboBox*>(Window().Control(combo))) {
        for (int i = 0; i < c->count(); ++i) names << c->itemText(i);
      }
    }
    return names;
  }

  // The modal form a command opens, read by look(form) and closed.
  void ReadForm(const std::function<void()>& command, const std::function<void(QWidget&)>& look) {
    bool came = false;
    QTimer::singleShot(0, [&] {
      QWidget* form = QApplication::activeModalWidget();
      ASSERT_NE(form, nullptr);
      came = true;
      QCoreApplication::processEvents();
      look(*form);
      form->grab().save(QString::fromStdString(
          (test::SamplesDir() / ("russian_" + form->objectName().toStdString() + ".png"))
              .string()));
      if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->reject();
      } else {
        form->close();
      }
    });
    command();
    EXPECT_TRUE(came);
  }

  void ExpectRussianAndWhole(QWidget& w, const QString& where, QStringList names) {
    for (const char* list : kNameLists) {
      if (auto* combo = w.findChild<QComboBox*>(QLatin1String(list))) {
        for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
      }
      if (auto* items = w.findChild<QListWidget*>(QLatin1String(list))) {
        for (int i = 0; i < items->count(); ++i) names << items->item(i)->text();
      }
    }
    // The words of the names stand as they are wherever they are shown (the instrument in the
    // caption).
    QStringList words = kLatinWords;
    static const QRegularExpression notWord(QStringLiteral("[^A-Za-z0-9]+"));
    for (const QString& name : names) words << name.split(notWord, Qt::SkipEmptyParts);
    const QStringList latin = LatinTexts(w, names, words);
    EXPECT_TRUE(latin.isEmpty()) << where.toStdString() << ":\n" << latin.join("\n").toStdString();
    // Lists of names of the user's own, and the zones, whose longest names the drop-down list
    // shows whole and the box's hint names when chosen.
    const QStringList cut = CutTexts(w, {"cmbWorkChartList", "cmbSymbols", "cmbTimeZoneList"});
    EXPECT_TRUE(cut.isEmpty()) << where.toStdString() << ":\n" << cut.join("\n").toStdString();
    const QStringList boxed = BoxedTexts(w);
    EXPECT_TRUE(boxed.isEmpty()) << where.toStdString() << ":\n" << boxed.join("\n").toStdString();
  }
};

// The main window in each view: menus, tool bars, panels, status line.
TEST_F(RussianInterfaceTest, EveryViewOfTheMainWindowSpeaksRussianWhole) {
  TBoxReader boxes;
  StartInRussian(vmWheel);
  TfrmMain& w = Window();
  boxes.names = Names();
  // A locale whose short dates name the month in English (C.UTF-8's "1 Jan 2015"): dates the
  // Russian interface shows do not follow it.
  const QLocale locale;
  QLocale::setDefault(QLocale::c());
  // Bars of the instrument shown: the price chart's caption, time axis and status line.
  std::string quotes = "Date,Open,High,Low,Close,Volume,Adj Close\r\n";
  for (int day = 28; day >= 1; --day) {
    quotes += FormatDot("2006-02-%.2d,1.2000,1.2100,1.1900,1.2050,1000,1.2050\r\n", day);
  }
  // The list's first instrument, shown when the view first opens.
  std::filesystem::create_directories(FinPath);
  WriteAll(FinPath + "EURUSD_1440.csv", quotes);
  for (uint8_t view : {vmWheel, vmGraphicEphemeris, vmVoidMoon, vmFinancial, vmEclipse,
                       vmMoonHouses, vmPhenomena}) {
    w.SetViewMode(view, nullptr);
    QCoreApplication::processEvents();
    // The graph's readout of the point under the mouse, in the status line.
    if (view == vmGraphicEphemeris) w.GEMouseMove(QPoint(500, 300));
    // "M" is two words: the period's months and the order's modification.
    if (view == vmGraphicEphemeris) {
      QStringList units;
      for (const QRadioButton* b : w.Control("rgPeriod")->findChildren<QRadioButton*>()) {
        units << b->text();
      }
      EXPECT_EQ(units.join(' ').toStdString(), "Д М Г");
    }
    if (view == vmFinancial) {
      EXPECT_EQ(w.Action("tbOrdModify")->text().toStdString(), "И");
    }
    ExpectRussianAndWhole(w, QStringLiteral("view %1").arg(view), Names());
    ExpectFitsTheSmallestScreen(w, QStringLiteral("view %1").arg(view));
    w.grab().save(QString::fromStdString(
        (test::SamplesDir() / ("russian_view_" + std::to_string(view) + ".png")).string()));
  }
  QLocale::setDefault(locale);
  // The Bradley window of the graphic ephemeris' tool bar.
  w.SetViewMode(vmGraphicEphemeris, nullptr);
  w.BradWin()->tbBradleyPrefsClick();
  QCoreApplication::processEvents();
  ExpectRussianAndWhole(*w.BradWin(), "Bradley window", Names());
  ExpectFitsTheSmallestScreen(*w.BradWin(), "Bradley window");
  w.BradWin()->close();

  // The financial view's box of the other instruments' missing quote files, and Alt+R: the box
  // that says the charts were recalculated, with its check box.
  w.miRecalculateAllWorkChartsClick();
  ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join("\n").toStdString();
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("Файл котировок")) &&
              boxes.texts[0].endsWith(QStringLiteral("выберите его и нажмите «Соединить».")))
      << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.latin.isEmpty()) << boxes.latin.join("\n").toStdString();
  EXPECT_TRUE(boxes.cut.isEmpty()) << boxes.cut.join("\n").toStdString();
}

// The box of a start whose orb set is missing (the ini names the language and the set; the
// default set a start makes itself): what it says and its title are in Russian.
TEST_F(RussianInterfaceTest, TheBoxesOfTheStartSpeakRussian) {
  TBoxReader boxes;
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nLng=1\nAgreement=1\nOrbsName=мои\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(Lng, lngRussian);
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Предупреждение: ")) &&
              boxes.texts[0].contains(QStringLiteral("орбисов")))
      << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.latin.isEmpty()) << boxes.latin.join("\n").toStdString();
  EXPECT_TRUE(boxes.cut.isEmpty()) << boxes.cut.join("\n").toStdString();
}

// The forms of the menus and tool bars: Preferences page by page, the Charts Manager, the
// colour selector, the calculator, the about box, the instrument list, the save dialog.
TEST_F(RussianInterfaceTest, EveryFormSpeaksRussianWhole) {
  TBoxReader boxes;
  StartInRussian(vmWheel);
  TfrmMain& w = Window();
  const QStringList names = Names();
  boxes.names = names;

  ReadForm([&] { w.mnPrefsClick(); },
           [&](QWidget& form) {
             auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
             ASSERT_NE(pages, nullptr);
             for (int i = 0; i < pages->count(); ++i) {
               pages->setCurrentIndex(i);
               QCoreApplication::processEvents();
               ExpectRussianAndWhole(form, QStringLiteral("Preferences page %1").arg(i), names);
             }
             // The eclipse list's date styles, labelled by what they write in Russian.
             auto* styles = form.findChild<QGroupBox*>(QStringLiteral("rgEclDateFormat"));
             ASSERT_NE(styles, nullptr);
             const QList<QRadioButton*> buttons = styles->findChildren<QRadioButton*>();
             ASSERT_EQ(buttons.size(), 4);
             for (int i = 0; i < 4; ++i) {
               const QString written = QString::fromStdString(
                   FormatJDStyle(static_cast<uint8_t>(i), JulDay(23, 1, 2011, 12)));
               EXPECT_TRUE(buttons[i]->text().startsWith(written))
                   << buttons[i]->text().toStdString() << " / " << written.toStdString();
             }
             ExpectFitsTheSmallestScreen(form, "Preferences");
           });
  ReadForm([&] { w.miChartEditClick(); },
           [&](QWidget& form) {
             ExpectRussianAndWhole(form, "Charts Manager", names);
             // Whole on a 1280 x 800 screen: the controls need no scrolling.
             auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("DBFormScroll"));
             ASSERT_NE(scroll, nullptr);
             QWidget* content = scroll->widget();
             content->ensurePolished();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
             EXPECT_LE(content->minimumSizeHint().width(), kSmallScreen.width() - kFrameRoom);
             EXPECT_LE(content->minimumSizeHint().height(), kSmallScreen.height() - kFrameRoom);
             // On the smallest screen its columns close up: nothing scrolls sideways.
             form.resize(kSmallestInside);
             QCoreApplication::processEvents();
             EXPECT_LE(content->minimumSizeHint().width(), scroll->viewport()->width());
             ExpectRussianAndWhole(form, "Charts Manager on the smallest screen", names);
             form.grab().save(QString::fromStdString(
                 (test::SamplesDir() / "russian_DBForm_1024x768.png").string()));
           });
  ReadForm([&] { w.miColorSelectorClick(); },
           [&](QWidget& form) {
             ExpectRussianAndWhole(form, "colour selector", names);
             ExpectFitsTheSmallestScreen(form, "colour selector");
           });
  ReadForm([&] { w.Action("miCalculator")->trigger(); },
           [&](QWidget& form) {
             ExpectRussianAndWhole(form, "calculator", names);
             ExpectFitsTheSmallestScreen(form, "calculator");
           });
  ReadForm([&] { w.miAboutClick(); },
           [&](QWidget& form) {
             ExpectRussianAndWhole(form, "about box", names);
             ExpectFitsTheSmallestScreen(form, "about box");
           });
  ReadForm([&] { w.tbSaveGraphClick(); },
           [&](QWidget& form) {
             ExpectRussianAndWhole(form, "save graphics", names);
             ExpectFitsTheSmallestScreen(form, "save graphics");
           });
  w.SetViewMode(vmFinancial, nullptr);
  ReadForm([&] { w.miFinancialInstrumentsClick(); },
           [&](QWidget& form) {
             ExpectRussianAndWhole(form, "instrument list", names);
             ExpectFitsTheSmallestScreen(form, "instrument list");
           });
  EXPECT_TRUE(boxes.latin.isEmpty()) << boxes.latin.join("\n").toStdString();
}

}  // namespace
}  // namespace kes
