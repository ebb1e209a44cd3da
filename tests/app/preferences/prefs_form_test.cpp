// The Preferences dialog's frame and its plain pages, offscreen, as a user works them: the
// first page, OK and every way of cancelling, typed values out of range, the Common,
// Calculation (with the default place), Wheel, Tables, Eclipse, Network, F.Eph and Fin.data
// pages; and a picture of every page.
#include <QDesktopServices>
#include <QFile>
#include <QStackedWidget>
#include <QUrl>
#include <string_view>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_services.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/text/language.h"
#include "core/store/places_db.h"
#include "core/store/preference_keys.h"
#include "core/ui/data_module.h"
#include "present/wheel/wheel_context.h"
#include "tests/app/preferences/prefs_fixture.h"
#include "tests/support/entry_patterns.h"
#include "tests/support/interface_texts.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

// Keeps the links the dialog asks the desktop to open.
class TOpenedLinks : public QObject {
  Q_OBJECT

 public:
  // Registers this object for each of the four schemes, so a QDesktopServices::openUrl call made
  // by the dialog lands in the Open slot instead of starting a browser. The handler is named by
  // its slot text, "Open", and reached through the meta-object system, which is why the class
  // needs Q_OBJECT and the moc include at the end of the file. The file and javascript schemes are
  // covered too, so a refused link that still reached the desktop would show up in opened.
  TOpenedLinks() {
    for (const char* scheme : {"http", "https", "file", "javascript"}) {
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
  }
  // Unregisters every scheme, so links opened after this object is gone go back to the system's
  // handling rather than to a destroyed receiver.
  ~TOpenedLinks() override {
    for (const char* scheme : {"http", "https", "file", "javascript"}) {
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
  }
  // In the order they were asked for. The tests compare its size before and after a click rather
  // than reading its contents.
  QList<QUrl> opened;

 public slots:
  // Must stay a slot with exactly this name and a QUrl argument, because the constructor names it
  // by string.
  void Open(const QUrl& url) { opened << url; }
};

// The plugs as the test sets them, put back afterwards.
class TScopedServices {
 public:
  // Copies the plugs in force before replacing them, so nested scopes are undone in reverse order
  // as each destructor runs.
  explicit TScopedServices(TPrefsServices services) : previous_(PrefsServices) {
    PrefsServices = std::move(services);
  }
  // Puts back the plugs that were in force when this object was built, even when the test body
  // failed an assertion.
  ~TScopedServices() { PrefsServices = previous_; }

 private:
  TPrefsServices previous_;
};

// Types the way a user does, by selecting all, pressing Backspace and then sending each character
// as a key. The control's own key handling and edit signals therefore run, which setText or
// setValue would skip. A spin box is not a QLineEdit, so it takes its own branch.
void TypeInto(QWidget* w, const QString& text) {
  if (auto* spin = qobject_cast<QSpinBox*>(w)) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, text);
    return;
  }
  auto* edit = qobject_cast<QLineEdit*>(w);
  // In a void helper, ASSERT fails the test and returns from this helper only. The caller carries
  // on.
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

using PrefsForm = PrefsFixture;

// Each case sets the right-click option, the view mode ActRep and the stored page. With the option
// off, mode 9 picks piTables, mode 3 has no page and falls back to the stored page 4, and a stored
// 12 ends on piFinData. With the option on, the stored piOrbs wins over mode 1.
TEST_F(PrefsForm, OpensOnThePageOfTheViewModeOrTheStoredPage) {
  const struct {
    const char* name;
    int32_t rightClickMenu;
    uint8_t mode;
    uint8_t stored;
    int page;
  } cases[] = {{"Moon in houses", 0, 9, 2, piTables},
               {"a mode without a page", 0, 3, 4, 4},
               {"a stored page beyond the pages", 0, 3, 12, piFinData},
               {"last used tab", 1, 1, piOrbs, piOrbs}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh user for each case, so its answer queues and message list start empty. Open then
    // replaces the previous case's dialog in form_.
    TPrefsUser user;
    Preferences.RightClickMenu = c.rightClickMenu;
    ActRep = c.mode;
    Preferences.PrefTabIndex = c.stored;
    Open();
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), c.page);
    // The title ends with a timing in seconds with three decimals, so the check accepts any value
    // of that shape.
    EXPECT_TRUE(form_->windowTitle().contains(QRegularExpression(" T= [0-9]+\\.[0-9]{3} sec$")))
        << form_->windowTitle().toStdString();
    // Closing by Cancel hands the record back before the next case changes the globals again.
    form_->btCancelClick();
  }
}

// Each way of closing runs on a freshly prepared fixture, with the same edits made beforehand.
// Some edits fall inside the record that Cancel restores, others fall outside it.
TEST_F(PrefsForm, EveryWayOfCancellingRestoresTheRecordAndKeepsWhatLiesOutsideIt) {
  const struct {
    const char* name;
    std::function<void(TPrefsForm&)> close;
  } ways[] = {
      {"Cancel", [](TPrefsForm& f) { f.findChild<QPushButton*>("btCancel")->click(); }},
      {"Esc", [](TPrefsForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"Alt+X",
       [](TPrefsForm& f) {
         f.activateWindow();
         QTest::keyClick(&f, Qt::Key_X, Qt::AltModifier);
       }},
      {"window manager's close", [](TPrefsForm& f) { f.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // The fixture's SetUp runs only once per test, so it is called again here to reload the
    // defaults for every way. Its copies overwrite the existing files, so running it twice does
    // not fail.
    SetUp();
    TPrefsUser user;
    // The one colour the dialog will be given. A track colour of red reads back as 0x0000FF, with
    // red in the lowest byte.
    user.colors = {QColor(255, 0, 0)};
    // Snapshots taken before opening, compared after the close.
    const TPreferences before = Preferences;
    const TColorSets colorsBefore = ColorSets;
    Open();
    // Written at once, inside the record: the house system, the previous one, the track
    // colour, the chart type shown; outside it: a wheel aspect.
    Activate("cmbHouseSys", 5);
    // Item 0 of the centre list is the Earth (see the wheel planets test). This keeps the house
    // system list usable.
    Activate("cmbObjCenter", 0);
    EXPECT_EQ(Preferences.DefaultHouseSys, 5);
    EXPECT_EQ(Preferences.PrevHouseSys, 5);
    Find<TClickLabel>("stEclTrackColor")->Clicked();
    EXPECT_EQ(Preferences.Eclipses.TrackColor, 0x0000FFu);
    Choose("rgChartType", ckTransit);
    EXPECT_EQ(Preferences.GraphicEphemeris.LastChartTypeSel, ckTransit);
    // Precondition: aspect 7 starts on, so unticking it is a visible change.
    ASSERT_TRUE(AspOn[7]);
    Tick("cbxWheelAspShow", 7, false);
    // Changed directly and not through a control. Cancel still has to bring the colour sets back
    // whole.
    ColorSets[1].Background = 0x123456;
    // Leaving the dialog on the Orbs page sets the page to remember. Cancel keeps that page.
    ShowPage(piOrbs);

    way.close(*form_);
    // Each of the four ways must end as a rejected dialog that is no longer shown.
    EXPECT_EQ(form_->result(), QDialog::Rejected);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(Preferences.DefaultHouseSys, before.DefaultHouseSys);
    EXPECT_EQ(Preferences.PrevHouseSys, before.PrevHouseSys);
    // Back to the value loaded from the empty ini in SetUp, not the red set by the click.
    EXPECT_EQ(Preferences.Eclipses.TrackColor, 8421504u);
    EXPECT_EQ(Preferences.GraphicEphemeris.LastChartTypeSel, 0);
    EXPECT_EQ(ColorSets, colorsBefore);
    EXPECT_FALSE(AspOn[7]) << "outside the record";
    EXPECT_EQ(Preferences.PrefTabIndex, piOrbs) << "the page survives a Cancel";
    // SetUp never writes kesper.ini, so its absence shows that no close path saved anything.
    EXPECT_FALSE(fs::exists(base_ + "kesper.ini")) << "nothing saved";
    // Aspect 7 lies outside the record and is not reset by SetUp, so it is turned back on by hand
    // for the next way.
    AspOn[7] = true;
  }
}

TEST_F(PrefsForm, OKWritesTheControlsBackAndSavesTheProgramIniInOneStep) {
  TPrefsUser user;
  // An ini that already holds a foreign section. Saving must keep it.
  WriteAll(base_ + "kesper.ini", "[Other]\nKept=1\n");
  Open();
  Click("cbFixedWheelSize");
  // Ticking the check box first makes the width field take the typed value.
  TypeInto(Find<QSpinBox>("spiFixedWheelWidth"), "800");
  Click("cbHideChartLegend");
  ASSERT_TRUE(Find<QCheckBox>("cbPlanInWheel")->isChecked());
  // The years are set the wrong way round. OK stores them ordered, so YS=2010 and YE=2020.
  Find<QSpinBox>("spiEclYS")->setValue(2020);
  Find<QSpinBox>("spiEclYE")->setValue(2010);
  Find<QSpinBox>("spiTablesFontSize")->setValue(6);
  // Item 0 of the node group stores TrueNode as false.
  Choose("rgMoonNode", 0);
  // Typed with spaces around it. The saved host comes back without them.
  TypeInto(Find<QLineEdit>("edQuoteHistoryHost"), " http://127.0.0.1:8080 ");
  TypeInto(Find<QLineEdit>("edBarExportHost"), "https://bars.example.org");
  // Return after typing presses OK, the dialog's default button.
  EXPECT_TRUE(Find<QPushButton>("btOK")->isDefault());
  // Return inside a line edit reaches the default button, so this is the whole OK step: checks,
  // storing and saving.
  QTest::keyClick(Find<QLineEdit>("edBarExportHost"), Qt::Key_Return);

  EXPECT_EQ(form_->result(), QDialog::Accepted);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(Preferences.FixedWheelSize);
  EXPECT_EQ(Preferences.FixedWheelWidth, 800);
  EXPECT_TRUE(HideChartLegend);
  EXPECT_TRUE(Preferences.PlanInWheel) << "the user's choice, kept under anonymous mode";
  EXPECT_FALSE(WheelSettingsFromGlobals().PlanInWheel) << "hidden while the mode is on";
  EXPECT_EQ(Preferences.Eclipses.YS, 2010);
  EXPECT_EQ(Preferences.Eclipses.YE, 2020);
  EXPECT_EQ(Preferences.Tables.FontSize, 6);
  EXPECT_FALSE(Preferences.TrueNode);

  // What the file holds reads back as what the dialog stored; other sections stay.
  const std::string ini = Ini();
  EXPECT_NE(ini.find("[Other]\nKept=1"), std::string::npos) << ini;
  // Reads the written file back through the same key table that SetUp used with the empty ini.
  // Every value checked below is therefore a round trip through the file.
  TIniFile file(IniFileName);
  ASSERT_EQ(file.Load(), "");
  TPreferences again;
  LoadPreferenceKeys(file, again, 0);
  EXPECT_TRUE(again.FixedWheelSize);
  EXPECT_EQ(again.FixedWheelWidth, 800);
  EXPECT_EQ(again.Eclipses.YS, 2010);
  EXPECT_EQ(again.Eclipses.YE, 2020);
  EXPECT_TRUE(again.PlanInWheel);
  EXPECT_EQ(again.QuoteHistoryHost, "http://127.0.0.1:8080");
  EXPECT_EQ(again.BarExportHost, "https://bars.example.org");
  // The page the dialog was on is saved as well.
  EXPECT_EQ(again.PrefTabIndex, Preferences.PrefTabIndex);
  EXPECT_EQ(form_->SaveErrors(), "");
}

// Each case types one bad value on its page and then presses OK. OK must refuse it, name the
// allowed range or form, keep the dialog open on that page, and store and save nothing.
TEST_F(PrefsForm, BadTypedValuesAreNamedAndNothingIsWritten) {
  const struct {
    const char* name;
    const char* control;
    const char* typed;
    int page;
    const char* said;
  } cases[] = {
      {"width below its range", "spiFixedFormWidth", "90", piCommon, "800..2560"},
      {"year left incomplete", "spiVOCYea", "-", piTables, "1..2500"},
      {"element weight", "edElm03", "one", piCalculation, "element weight"},
      {"help address of another scheme", "edHelpOnlineURL", "javascript:alert(1)", piNetwork,
       "http or https"},
      {"default orb", "neDefaultOrb", "45", piOrbs, "0.1-29.99"},
      {"quote server of another scheme", "edQuoteHistoryHost", "ftp://quotes.example.org",
       piNetwork, "empty or an http or https"},
      {"bar server as a file", "edBarExportHost", "file:///etc", piNetwork,
       "empty or an http or https"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh defaults for each case, because a refused OK can leave values typed into the globals
    // that write at once.
    SetUp();
    TPrefsUser user;
    const TPreferences before = Preferences;
    const std::string url = HelpOnlineURL;
    Open();
    // Ticking the check box is a change OK would store. It is checked unchanged below.
    Click("cbFixedFormSize");
    ShowPage(c.page);
    TypeInto(Find<QWidget>(c.control), c.typed);
    // ShowFileSaved starts true. The click would make OK store false, so it still being true
    // proves OK stored nothing.
    Click("cbShowFileSaved");  // a value OK would store
    // btOKClick returns false when it refuses, without closing the dialog.
    EXPECT_FALSE(form_->btOKClick());
    EXPECT_TRUE(user.Said(c.said)) << user.messages.join("|").toStdString();
    EXPECT_TRUE(form_->isVisible()) << "the dialog stays open";
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), c.page) << "on the bad value";
    EXPECT_EQ(Preferences.FixedFormSize, before.FixedFormSize);
    EXPECT_TRUE(ShowFileSaved) << "not stored";
    // The help address is written at once while it is typed (emptied first), but only as a
    // web address; the other values leave it alone.
    if (std::string_view(c.control) == "edHelpOnlineURL") {
      EXPECT_TRUE(IsWebAddress(HelpOnlineURL)) << HelpOnlineURL;
    } else {
      // Any other bad value leaves the help address exactly as it was before opening.
      EXPECT_EQ(HelpOnlineURL, url);
    }
    // Still no program ini, because the refused OK also skipped saving.
    EXPECT_FALSE(fs::exists(base_ + "kesper.ini"));
    form_->btCancelClick();
  }
}

TEST_F(PrefsForm, AValueTypedOutOfRangeIsNamedWhenTheUserLeavesIt) {
  TPrefsUser user;
  Open();
  Click("cbFixedWheelSize");
  QSpinBox* spin = Find<QSpinBox>("spiFixedWheelWidth");
  // 17 is below the 400..1600 range. Nothing is said until the field loses the focus.
  TypeInto(spin, "17");
  Find<QCheckBox>("cbShowFileSaved")->setFocus();
  // Lets the focus-out handling and the message box it raises run before the checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(user.Said("17")) << user.messages.join("|").toStdString();
  EXPECT_TRUE(user.Said("400..1600"));
  EXPECT_EQ(spin->value(), 400) << "the field keeps its last value";

  // A year typed over the one shown from its first digit: every key is taken (the old digits
  // after the new ones make a number beyond the range meanwhile), and once the old digits
  // are deleted the new year is the year kept.
  QSpinBox* year = Find<QSpinBox>("spiVOCYea");
  year->setValue(2026);
  year->setFocus();
  QTest::keyClick(year, Qt::Key_Home);
  QTest::keyClicks(year, QStringLiteral("2025"));
  // Home puts the cursor before 2026, so the new digits are inserted ahead of the old ones.
  // 20252026 is above 2500, yet each key was still taken.
  EXPECT_EQ(year->text(), QStringLiteral("20252026"));
  // Shift+End selects the trailing 2026 and Delete removes it, leaving 2025 for the focus-out
  // check.
  QTest::keyClick(year, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(year, Qt::Key_Delete);
  Find<QCheckBox>("cbShowFileSaved")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(year->value(), 2025);
  // OK stores both values: the width that fell back to 400 and the year 2025.
  ASSERT_TRUE(form_->btOKClick());
  EXPECT_EQ(Preferences.FixedWheelWidth, 400);
  EXPECT_EQ(Preferences.Tables.VOC.Yea, 2025);
}

// The number a field shows: a spin box's value, an edit's text read with a point or a comma.
double ShownNumber(QWidget* w) {
  if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->value();
  auto* edit = qobject_cast<QLineEdit*>(w);
  EXPECT_NE(edit, nullptr);
  // A comma is read as a point, so "1,5" gives 1.5. Anything that is neither a spin box nor a line
  // edit gives 0 after the failed expectation.
  return edit ? edit->text().trimmed().replace(u',', u'.').toDouble() : 0;
}

// A widget beside the field, on its page, that takes the focus as a click does.
QWidget* Beside(QWidget* field) {
  // Climbs from the field until the parent is a QStackedWidget, which is the tab widget's page
  // stack. The widget reached is the whole tab page.
  QWidget* page = field->parentWidget();
  while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget())) {
    page = page->parentWidget();
  }
  // Returns the first match in findChildren order, a search over all descendants of the page.
  for (QWidget* w : page->findChildren<QWidget*>()) {
    // Skips the field and its own parts, hidden or disabled widgets, widgets that a click cannot
    // focus, and the editor inside any spin box. What is returned is always a control that takes
    // the focus from a click.
    if (w != field && !field->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::ClickFocus) &&
        !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) {
      return w;
    }
  }
  ADD_FAILURE() << "nothing to click beside " << field->objectName().toStdString();
  // Returns the field itself so the caller can go on after the recorded failure.
  return field;
}

// Every number field of the dialog, every way of typing a number and of ending the entry:
// what OK stores is the number typed or, for a number refused, the value shown before, with
// one message that names the field and its group; Escape gives the entry up and the dialog
// with it. Each pattern runs over all fields in one opening, ended by Tab and a click in turn
// and by Enter (OK) on the last; the next opening reads back what was stored.
TEST_F(PrefsForm, EveryNumberFieldStoresWhatIsTypedOrRefusesItWhole) {
  // Each entry gives the object name, the lowest and highest allowed values, and the group title
  // that a refusal message must contain. Their order matters, because index 19 (spiMTHMon) is read
  // back from the ini below.
  const TNumberField fields[] = {
      {"spiFixedWheelWidth", 400, 1600,
       "Fixed wheel size, px: Width (Form, wheels and graphs size)"},
      {"spiFixedGraphWidth", 600, 1600, "Fixed graph size: Width (Form, wheels and graphs size)"},
      {"spiFixedGraphHeight", 400, 1440, "Fixed graph size: Height (Form, wheels and graphs size)"},
      {"spiFixedFormWidth", 800, 2560, "Fixed form size: Width (Form, wheels and graphs size)"},
      {"spiFixedFormHeight", 550, 1440, "Fixed form size: Height (Form, wheels and graphs size)"},
      {"spiAngleShift", 0, 10, "Angle between glyphs (Wheel)"},
      {"spiAstLineWidth", 1, 3, "Width (Planet Lines)"},
      {"spiOthLineWidth", 1, 3, "Line width (Other graphs"},
      {"spiYLinesNum", 1, 100, "Y axis lines (G.Eph 1)"},
      {"spiCandleWidth", 3, 11, "Candle width (must be odd number) (Financial version settings)",
       false, 2},
      {"spiGEDelay", 0, 365, "Data offset, days (Astro data offset)"},
      {"spiMANumPer", 0, 255, "Moving Average period (0=off) (Financial version settings)"},
      {"spiChartShiftValue", 0, 25, "Chart shift, % of width (F.Eph)"},
      {"spiAxisFontSize", 6, 10, "Axes font size (F.Eph)"},
      {"spiVOCYea", 1, 2500, "Start Year (VOC Moon)"},
      {"spiVOCMon", 1, 12, "Start Month (VOC Moon)"},
      {"spiVOCNumPer", 1, 6, "Number of periods (VOC Moon)"},
      {"spiVOCTZ", -12, 12, "Time Zone (VOC Moon)"},
      {"spiMTHYea", 1, 2500, "Start Year (Moon transits in houses)"},
      {"spiMTHMon", 1, 12, "Start Month (Moon transits in houses)"},
      {"spiMTHNumPer", 1, 6, "Number of periods (Moon transits in houses)"},
      {"spiMTHTZ", -12, 12, "Time Zone (Moon transits in houses)"},
      {"spiWedYea", 1, 2500, "Start Year (Wedding planner)"},
      {"spiWedMon", 1, 12, "Start Month (Wedding planner)"},
      {"spiWedNumPer", 1, 6, "Number of periods (Wedding planner)"},
      {"spiWedTZ", -12, 12, "Time Zone (Wedding planner)"},
      {"spiPheYea", 1, 2500, "Start Year (Astro phenomena)"},
      {"spiPheMon", 1, 12, "Start Month (Astro phenomena)"},
      {"spiPheTZ", -12, 12, "Time Zone (Astro phenomena)"},
      {"spiTablesFontSize", 5, 9, "Font size (Tables)"},
      {"spiBarsLoadedNumber", 500, 10000, "Bars loaded number (Metatrader 4)"},
      {"spiMT4TimeZone", -12, 12, "Time zone (GMT-12..GMT+12) (Metatrader 4)"},
      {"spiEclYS", -2900, 2900, "Start year (Date range)"},
      {"spiEclYE", -2900, 2900, "End year (Date range)"},
      {"spiEclTZ", -12, 12, "Time Zone (Date range)"},
      {"spiEclTextWindowFontSize", 5, 9, "Text window font size (Eclipse)"},
      {"edElm01", 0, 10, "Sun (Elements calculation rules)", true},
      {"edElm02", 0, 10, "Moon (Elements calculation rules)", true},
      {"edElm03", 0, 10, "Mercury (Elements calculation rules)", true},
      {"edElm04", 0, 10, "Venus (Elements calculation rules)", true},
      {"edElm05", 0, 10, "Mars (Elements calculation rules)", true},
      {"edElm06", 0, 10, "Jupiter (Elements calculation rules)", true},
      {"edElm07", 0, 10, "Saturn (Elements calculation rules)", true},
      {"edElm08", 0, 10, "Uranus (Elements calculation rules)", true},
      {"edElm09", 0, 10, "Neptune (Elements calculation rules)", true},
      {"edElm10", 0, 10, "Pluto (Elements calculation rules)", true},
      {"edElm21", 0, 10, "Asc (Elements calculation rules)", true},
      {"edElm30", 0, 10, "MC (Elements calculation rules)", true},
      {"neDefaultOrb", 0.1, 29.99, "Fill with (Orbs)", true},
  };
  constexpr size_t kFields = std::size(fields);
  // Turns on the options that enable the size fields and the bars count, because every field must
  // be enabled when its turn comes.
  Preferences.FixedWheelSize = Preferences.FixedGraphSize = Preferences.FixedFormSize = true;
  TradingPlatform.LimitBarsLoaded = true;
  TPrefsUser user;
  // Brings forward the tab page that contains the widget, so typing into it and clicking beside it
  // happen on the page in view.
  const auto show = [this](QWidget* w) {
    QTabWidget* pages = Find<QTabWidget>("PageControl");
    for (int i = 0; i < pages->count(); ++i) {
      if (pages->widget(i)->isAncestorOf(w)) pages->setCurrentIndex(i);
    }
  };

  // A first opening only reads the values shown at the defaults. They are the baseline for the
  // first pattern, and Cancel leaves them unchanged.
  std::vector<double> stored(kFields);
  Open();
  for (size_t i = 0; i < kFields; ++i) stored[i] = ShownNumber(Find<QWidget>(fields[i].Name));
  form_->btCancelClick();

  size_t patternIndex = 0;
  for (const TEntryPattern& pattern : kEntryPatterns) {
    SCOPED_TRACE(pattern.Name);
    // The entry given up with Escape, in one field a pattern: the dialog goes as Cancel.
    {
      // Picks a different field for Escape in each pattern by stepping 7 through the 49 fields.
      // Pattern 0 uses field 0, pattern 1 field 7 and pattern 2 field 14, and pattern 7 wraps back
      // to field 0.
      const size_t i = (patternIndex * 7) % kFields;
      SCOPED_TRACE(std::string(fields[i].Name) + ", Escape");
      Open();
      QWidget* w = Find<QWidget>(fields[i].Name);
      show(w);
      user.messages.clear();
      const TEntryCase c = MakeEntryCase(fields[i], pattern.Kind, stored[i]);
      // Escape ends the entry and closes the dialog as Cancel. Nothing is stored, so stored stays
      // as it was.
      TypeEntry(w, pattern.Kind, c, eeEscape, nullptr);
      EXPECT_FALSE(form_->isVisible());
      EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    }

    Open();
    std::vector<double> expected(kFields);
    for (size_t i = 0; i < kFields; ++i) {
      const TNumberField& f = fields[i];
      QWidget* w = Find<QWidget>(f.Name);
      EXPECT_DOUBLE_EQ(ShownNumber(w), stored[i]) << f.Name << ": what the last opening stored";
      // The last field ends with Enter, which also presses OK. The others alternate by the parity
      // of i plus the pattern number: for pattern 0, field 0 ends by a click and field 1 by Tab.
      // Over successive patterns, each field is ended both ways.
      const TEntryEnd end = i + 1 == kFields ? eeEnter : (i + patternIndex) % 2 ? eeTab : eeClick;
      SCOPED_TRACE(std::string(f.Name) + ", " + EndName(end));
      show(w);
      ASSERT_TRUE(w->isEnabled());
      const TEntryCase c = MakeEntryCase(f, pattern.Kind, stored[i]);
      user.messages.clear();
      // A widget beside the field is looked up only when the entry ends with a click.
      TypeEntry(w, pattern.Kind, c, end, end == eeClick ? Beside(w) : nullptr);
      expected[i] = c.Expected;
      // A refusal must give exactly one message, and it must name the field's group title.
      if (c.Refused) {
        ASSERT_EQ(user.messages.size(), 1) << "typed \"" << c.Typed.toStdString() << "\"";
        EXPECT_TRUE(user.messages[0].contains(QString::fromUtf8(f.Title)))
            << user.messages[0].toStdString();
      } else {
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
      }
      // An accepted Enter on the last field may already have closed the dialog, so the shown value
      // is checked only when the dialog surely stays open.
      if (end != eeEnter || c.Refused) {
        EXPECT_DOUBLE_EQ(ShownNumber(w), c.Expected);
      }
    }
    // Enter in the last field pressed OK once its entry was taken.
    user.messages.clear();
    // A refused Enter leaves the dialog open, so OK is clicked after the refusal's events have
    // run. An accepted Enter has already closed it.
    QCoreApplication::processEvents();  // the user's click comes after the last refusal
    if (form_->isVisible()) Find<QPushButton>("btOK")->click();
    EXPECT_FALSE(form_->isVisible()) << user.messages.join(" | ").toStdString();
    stored = expected;
    // Index 19 is spiMTHMon, cast to int because the ini holds it as a whole number.
    EXPECT_NE(Ini().find("MTHMon=" + std::to_string(static_cast<int>(stored[19]))),
              std::string::npos)
        << "the program ini holds the month stored";
    ++patternIndex;
  }
  // A last opening checks the values stored by the final pattern.
  Open();
  for (size_t i = 0; i < kFields; ++i) {
    EXPECT_DOUBLE_EQ(ShownNumber(Find<QWidget>(fields[i].Name)), stored[i]) << fields[i].Name;
  }
  form_->btCancelClick();
}

TEST_F(PrefsForm, ElementWeightButtonsChangeOnlyTheControlsUntilOK) {
  TPrefsUser user;
  const std::vector<double> before = ElementPoints;
  Open();
  // The button fills in its weight table and ticks split points, but only in the controls.
  Click("btElmTelvassa");
  EXPECT_TRUE(Find<QCheckBox>("cbElementSplitPoints")->isChecked());
  const struct {
    const char* edit;
    const char* telvassa;
  } weights[] = {{"edElm01", "2.0"}, {"edElm02", "2.0"}, {"edElm03", "1.0"},
                 {"edElm10", "1.0"}, {"edElm21", "1.0"}, {"edElm30", "1.0"}};
  for (const auto& w : weights) EXPECT_EQ(Find<QLineEdit>(w.edit)->text(), w.telvassa) << w.edit;
  // Reset puts every weight back to 1.0 and unticks split points.
  Click("btElmReset");
  EXPECT_FALSE(Find<QCheckBox>("cbElementSplitPoints")->isChecked());
  for (const auto& w : weights) EXPECT_EQ(Find<QLineEdit>(w.edit)->text(), "1.0") << w.edit;
  Click("btElmTelvassa");
  form_->btCancelClick();
  // Cancel after the button leaves the globals as they were, because the buttons wrote only to the
  // controls.
  EXPECT_EQ(ElementPoints, before);
  EXPECT_FALSE(ElementSplitPoints);

  Open();
  Click("btElmTelvassa");
  // A comma is accepted as the decimal separator, and OK stores 1.5 for the Asc.
  TypeInto(Find<QLineEdit>("edElm21"), "1,5");
  ASSERT_TRUE(form_->btOKClick());
  EXPECT_TRUE(ElementSplitPoints);
  EXPECT_EQ(ElementPoints[obSun], 2.0);
  EXPECT_EQ(ElementPoints[obMoon], 2.0);
  EXPECT_EQ(ElementPoints[obMercury], 1.0);
  EXPECT_EQ(ElementPoints[obAsc], 1.5);
  EXPECT_EQ(ElementPoints[obMC], 1.0);
}

TEST_F(PrefsForm, CentreObjectEnablesSatellitesAndHouseSystems) {
  TPrefsUser user;
  Open();
  const struct {
    int centre;
    bool satellites;
    bool houses;
  } cases[] = {{obEarth, false, true},
               {obSun, false, false},
               {obMars, true, false},
               {obNeptune, true, false},
               {obPluto, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.centre);
    // The cases follow the table: only Mars and Neptune enable satellites, and only the Earth
    // enables the house systems.
    Activate("cmbObjCenter", c.centre);
    EXPECT_EQ(Find<QCheckBox>("cbShowSatel")->isEnabled(), c.satellites);
    EXPECT_EQ(Find<QComboBox>("cmbHouseSys")->isEnabled(), c.houses);
  }
  // A house system other than the natural one puts the centre back on the Earth.
  Activate("cmbObjCenter", obEarth);
  // Activating a house system while the centre is the Earth leaves the centre alone.
  Activate("cmbHouseSys", 13);
  EXPECT_EQ(Find<QComboBox>("cmbObjCenter")->currentIndex(), obEarth);
  // setCurrentIndex sends no activated signal, so the centre moves to Mars without the dialog
  // reacting. The house system activation that follows then has to put it back on the Earth.
  Find<QComboBox>("cmbObjCenter")->setCurrentIndex(obMars);
  Activate("cmbHouseSys", 3);
  EXPECT_EQ(Find<QComboBox>("cmbObjCenter")->currentIndex(), obEarth);
  EXPECT_EQ(Preferences.DefaultHouseSys, 3);
}

// Each date style of the eclipse list is labelled by what it writes for its sample day.
TEST_F(PrefsForm, TheEclipseDateStylesAreLabelledByWhatTheyWrite) {
  TPrefsUser user;
  Open();
  auto* styles = Find<TRadioGroup>("rgEclDateFormat");
  ASSERT_EQ(styles->Count(), 4);
  for (int i = 0; i < styles->Count(); ++i) {
    // The same sample day for every style. Each button's label has to start with what
    // FormatJDStyle writes for its index.
    const std::string written = FormatJDStyle(static_cast<uint8_t>(i), JulDay(23, 1, 2011, 12));
    EXPECT_TRUE(styles->Button(i)->text().startsWith(QString::fromStdString(written)))
        << styles->Button(i)->text().toStdString() << " / " << written;
  }
}

TEST_F(PrefsForm, DefaultPlaceIsFoundByTypedNamesQuotesIncludedAndTakenWithItsZone) {
  TPrefsUser user;
  Open();
  QComboBox* combo = Find<QComboBox>("cmbRFindCity");
  QListWidget* list = Find<QListWidget>("lstRCities");
  // The combo opens showing the working place, which is the default place from the empty ini.
  EXPECT_EQ(combo->currentText(), "New York, New York") << "the working place at opening";
  EXPECT_GE(combo->count(), 50) << "the major cities";

  const struct {
    const char* typed;
    const char* first;
  } searches[] = {{"L'Aqu", "L'Aquila, Italy"},
                  {"val-d'o", "Val-d'Or, Canada"},
                  {"moscow, r", "Moscow, Russian Federation"},
                  {"zzzq", "City not found"},
                  {"50%", "City not found"},
                  {"_", "City not found"}};
  for (const auto& s : searches) {
    SCOPED_TRACE(s.typed);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), s.typed);
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), s.first);
  }
  // An empty text lists nothing new.
  const int shown = list->count();
  combo->lineEdit()->clear();
  QTest::keyClicks(combo->lineEdit(), " ");
  EXPECT_EQ(list->count(), shown);

  combo->lineEdit()->clear();
  QTest::keyClicks(combo->lineEdit(), "Moscow, Russian");
  // Emitting itemClicked directly stands in for the user's click. It takes the place's coordinates
  // and zone and copies the whole place to the graphic ephemeris natal place.
  emit list->itemClicked(list->item(0));
  const TPlace& place = Preferences.Place;
  EXPECT_EQ(place.Name, "Moscow, Russian Federation");
  EXPECT_DOUBLE_EQ(place.Lat, 55.75222);
  EXPECT_DOUBLE_EQ(place.Lon, 37.61556);
  EXPECT_EQ(place.ZoneNo, 369);
  EXPECT_EQ(place.ZoneHours, 0);
  EXPECT_EQ(Preferences.GraphicEphemeris.NatPlace, place);
  EXPECT_EQ(combo->currentText(), "Moscow, Russian Federation");

  // "City not found" names no city: the place keeps its coordinates.
  combo->lineEdit()->clear();
  QTest::keyClicks(combo->lineEdit(), "zzzq");
  // The "City not found" row shows a message with the name in upper case and keeps the last
  // coordinates.
  emit list->itemClicked(list->item(0));
  EXPECT_TRUE(user.Said("Cannot find the city: CITY NOT FOUND"));
  EXPECT_DOUBLE_EQ(Preferences.Place.Lat, 55.75222);

  form_->btCancelClick();
  // The default place is part of the record, so Cancel brings back the name shown at opening.
  EXPECT_EQ(Preferences.Place.Name, "New York, New York") << "inside the record";
}

// No fixture here: the ready base folder's files are read directly.
TEST(PrefsData, EveryMajorCityIsANameOfThePlacesDatabase) {
  TPlacesDb db;
  ASSERT_EQ(db.Open((BaseDir() / "SYS/cities_bas.mdb").string()), "");
  QFile file(QString::fromStdString((BaseDir() / "SYS/major_cities.txt").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  int lines = 0;
  for (const QByteArray& line : file.readAll().split('\n')) {
    // Blank lines, such as a trailing newline, are skipped and not counted.
    if (line.trimmed().isEmpty()) continue;
    ++lines;
    std::optional<TCity> city;
    // FindCity reports an error as a returned string and leaves the optional empty when no city
    // has that name.
    ASSERT_EQ(db.FindCity(line.toStdString(), city), "");
    ASSERT_TRUE(city.has_value()) << line.toStdString();
    EXPECT_EQ(city->Name, line.toStdString()) << "spelled as the database spells it";
  }
  EXPECT_GE(lines, 50);
  std::optional<TCity> ny;
  ASSERT_EQ(db.FindCity("New York, New York", ny), "");
  ASSERT_TRUE(ny.has_value()) << "the default place";
  EXPECT_EQ(ny->ZoneNo, 68) << "America/New_York";
}

TEST_F(PrefsForm, WheelPlanetsFollowTheTickedItemAndTheQuickSets) {
  TPrefsUser user;
  // A reference to the array that the list writes through at once, so ticks show in it without
  // pressing OK.
  TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  // Everything off, so each tick below is a visible change.
  visible.fill(false);
  Open();
  TCheckList* list = Find<TCheckList>("cbxWhPlanets");
  ASSERT_EQ(list->count(), kPlanetItemCount);
  EXPECT_FALSE(list->IsItemEnabled(0)) << "the Earth, with the Earth as centre";
  EXPECT_TRUE(list->IsItemEnabled(obSun));
  // The item ticked, whatever row is current.
  list->setCurrentRow(obSun);
  Tick("cbxWhPlanets", obMars, true);
  EXPECT_TRUE(visible[obMars]);
  EXPECT_FALSE(visible[obSun]);
  // Row 42 maps to obLilith, so rows and object numbers differ past some point.
  Tick("cbxWhPlanets", 42, true);
  EXPECT_TRUE(visible[obLilith]);

  // The quick set turns on Sun through Pluto plus both nodes, and turns off everything else among
  // the first 71 objects.
  Choose("rgWhPlanSetIndex", 3);  // + Nodes
  for (int o = 0; o < 71; ++o) {
    const bool on = (o >= obSun && o <= obPluto) || o == obNorthNode || o == obSouthNode;
    EXPECT_EQ(visible[static_cast<size_t>(o)], on) << o;
  }
  Choose("rgQuickWheelAspSet", 1);  // Ptolemaic
  // Ptolemaic leaves aspects 0 to 4 on and all others off.
  for (int k = 0; k < kAspectCount; ++k) EXPECT_EQ(AspOn[static_cast<size_t>(k)], k <= 4) << k;
  form_->btCancelClick();
  // The planet and aspect visibility lie outside the record, so Cancel keeps the quick sets'
  // result.
  EXPECT_TRUE(visible[obNorthNode]) << "outside the record";
  EXPECT_FALSE(AspOn[5]);
}

TEST_F(PrefsForm, WheelPlanetsOfAnotherCentreLeaveOutSunMoonAndThePoints) {
  TPrefsUser user;
  Preferences.DefaultObjCenter = obMars;
  Open();
  TCheckList* list = Find<TCheckList>("cbxWhPlanets");
  for (int i = 0; i < kPlanetItemCount; ++i) {
    // Each list item is mapped to its object. Only Sun, Moon and the points from the North Node to
    // the twelfth cusp are disabled for a centre other than the Earth.
    const int o = *ItemToPlanet(i);
    const bool point = o == obSun || o == obMoon || (o >= obNorthNode && o <= obCusp12);
    EXPECT_EQ(list->IsItemEnabled(i), !point) << o;
  }
}

TEST_F(PrefsForm, PasswordsShowOnlyWhenAskedAndTheHelpLinkOpensOnlyWebAddresses) {
  TPrefsUser user;
  TOpenedLinks links;
  // A non-empty server name, so the masked text visibly differs from the real one.
  Preferences.PrcServerName = "https://feed.example.org/q";
  ShowPass = false;
  Open();
  QLineEdit* server = Find<QLineEdit>("edPrcServerName");
  EXPECT_EQ(server->echoMode(), QLineEdit::Password);
  EXPECT_NE(server->displayText(), server->text());
  Click("cbShowPassword");
  EXPECT_EQ(server->echoMode(), QLineEdit::Normal);
  EXPECT_TRUE(ShowPass);

  const struct {
    const char* typed;
    bool opens;
  } links_[] = {{"https://help.example.org/kestrion", true},
                {"HTTP://help.example.org/", true},
                {"file:///etc/passwd", false},
                {"javascript:alert(1)", false},
                {"https://", false}};
  for (const auto& l : links_) {
    SCOPED_TRACE(l.typed);
    TypeInto(Find<QLineEdit>("edHelpOnlineURL"), l.typed);
    const qsizetype before = links.opened.size();
    Click("btCheckHelpOnline");
    EXPECT_EQ(links.opened.size() > before, l.opens);
    // The address is kept at once only when it is a web address. Otherwise HelpOnlineURL keeps an
    // earlier value.
    EXPECT_EQ(HelpOnlineURL == l.typed, l.opens) << "only a web address is kept at once";
  }
  TypeInto(Find<QLineEdit>("edHelpOnlineURL"), "https://help.example.org/");
  form_->btCancelClick();
  // ShowPass and the help address lie outside the record, so Cancel keeps them.
  EXPECT_TRUE(ShowPass) << "kept after Cancel";
  EXPECT_EQ(HelpOnlineURL, "https://help.example.org/");
}

TEST_F(PrefsForm, FinancialEphemerisListsAndTheirQuickSets) {
  TPrefsUser user;
  Open();
  TCheckList* phases = Find<TCheckList>("cbxFEMoonPhases");
  ASSERT_EQ(phases->count(), 8);
  // Only phases 0 and 4 can be ticked.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(phases->IsItemEnabled(i), i == 0 || i == 4) << i;
  Choose("rgQuickPlanSet", 1);  // Sun..Nep-Moo
  Choose("rgQuickAspSet", 0);   // Ptolemaic
  Tick("cbxFEMoonPhases", 4, true);
  Find<TRadioGroup>("rgFEphChartStyle")->Button(1)->click();
  ASSERT_TRUE(form_->btOKClick());
  // One character per object, 0 to 18, as the Sun..Nep-Moo quick set leaves them after OK.
  const std::string expected = "0101111111000000000";  // objects 0..18
  for (size_t o = 0; o < expected.size(); ++o) {
    EXPECT_EQ(TradingPlatform.PVis[o], expected[o] == '1') << o;
  }
  for (int k = 0; k < kAspectCount; ++k) EXPECT_EQ(TradingPlatform.AVis[k], k <= 4) << k;
  EXPECT_TRUE(TradingPlatform.MoonPhases[4]);
  EXPECT_EQ(TradingPlatform.ChartStyle, 1);
}

TEST_F(PrefsForm, MetaTraderIsTakenOnlyWhenItsInstrumentListLoads) {
  std::string answer = "symbols.raw cannot be read";
  // The MetaStock reader is kept as it is. The MT4 list reader is replaced by one that returns
  // answer, where a non-empty string is the error shown to the user.
  TScopedServices services(
      {ReadableMetastockMaster, [&answer](const std::string&) { return answer; }});
  TPrefsUser user;
  Open();
  Choose("rgFinDataSource", 3);
  EXPECT_TRUE(user.Said("symbols.raw cannot be read"));
  // The refusal puts the radio group back on its former source.
  EXPECT_EQ(Find<TRadioGroup>("rgFinDataSource")->ItemIndex(), 0) << "the source stays";
  EXPECT_EQ(Preferences.FinDataSource, 0);

  // An empty answer means the list loaded, so source 3 is taken and written at once.
  answer.clear();
  Choose("rgFinDataSource", 3);
  EXPECT_EQ(Preferences.FinDataSource, 3) << "at once";
  ASSERT_TRUE(form_->btOKClick());
  // ListMy follows the source chosen: symbols.mt4 for MetaTrader and symbols.my for source 2.
  EXPECT_EQ(ListMy, "symbols.mt4");

  Open();
  Choose("rgFinDataSource", 2);
  ASSERT_TRUE(form_->btOKClick());
  EXPECT_EQ(ListMy, "symbols.my");
  Open();
  Choose("rgFinDataSource", 0);
  form_->btCancelClick();
  // Cancel restores the source to the one stored by the last OK, which is 2.
  EXPECT_EQ(Preferences.FinDataSource, 2) << "restored by Cancel";
}

TEST_F(PrefsForm, MetaStockFolderListsItsInstrumentsOrFallsBackToOwnFiles) {
  const std::string with = base_ + "ms/";
  const std::string without = base_ + "empty/";
  fs::create_directories(with);
  fs::create_directories(without);
  WriteAll(with + "MASTER", "master");
  // Delegates the readability check to the real MetaStock reader and, when that check passes,
  // supplies two fixed instrument lines. An unreadable MASTER file yields an error string.
  TScopedServices services({[](const std::string& file, std::vector<std::string>& lines) {
                              std::vector<std::string> none;
                              if (!ReadableMetastockMaster(file, none).empty()) return "unreadable";
                              lines = {"Oil=CL", "Gold=GC"};
                              return "";
                            },
                            ReadableMT4List});
  {
    TPrefsUser user;
    MStockPath = with;
    Open();
    ShowPage(piFinData);
    Choose("rgFinDataSource", 1);
    QListWidget* list = Find<QListWidget>("lstMStock");
    ASSERT_EQ(list->count(), 2);
    // Gold=GC comes first because the list is sorted, although the reader gave Oil first.
    EXPECT_EQ(list->item(0)->text(), "Gold=GC") << "sorted";
    EXPECT_EQ(Find<QLabel>("lbMStock")->text(), "2 instruments in the list");
    EXPECT_TRUE(Find<QGroupBox>("gbMStock")->isEnabled());
    // A folder typed afterwards must hold a MASTER file too.
    Find<QLineEdit>("edMStockPath")->setText(QString::fromStdString(without));
    EXPECT_FALSE(form_->btOKClick());
    EXPECT_TRUE(user.Said("The \"MASTER\" file is missing in the MetaStock folder:"));
    EXPECT_TRUE(form_->isVisible());
    Find<QLineEdit>("edMStockPath")->setText(QString::fromStdString(with));
    ASSERT_TRUE(form_->btOKClick());
    EXPECT_EQ(MStockPath, with);
    EXPECT_EQ(Preferences.FinDataSource, 1);
  }
  {
    TPrefsUser user;
    // The folder dialog is answered with the folder that lacks MASTER, so choosing MetaStock
    // fails, the source stays 0 and the group stays disabled.
    user.files = {QString::fromStdString(without)};
    MStockPath = without;
    Open();
    Choose("rgFinDataSource", 1);
    EXPECT_TRUE(user.Said("The \"MASTER\" file is missing there."));
    EXPECT_EQ(Preferences.FinDataSource, 0);
    EXPECT_EQ(Find<TRadioGroup>("rgFinDataSource")->ItemIndex(), 0);
    EXPECT_FALSE(Find<QGroupBox>("gbMStock")->isEnabled());
    form_->btCancelClick();
  }
  {
    // Opened on MetaStock without MASTER: the folder dialog waits for the dialog to show.
    TPrefsUser user;
    Preferences.FinDataSource = 1;
    MStockPath = without;
    // Building the dialog asks for nothing. Only showing it and running the event loop brings the
    // folder request, exactly once, and it is cancelled because the file list is empty.
    form_ = std::make_unique<TPrefsForm>();
    EXPECT_TRUE(user.requests.empty());
    form_->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(user.requests.size(), 1u);
    EXPECT_EQ(user.requests[0].Caption, "Select Metastock data folder");
    form_->btCancelClick();
  }
}

// The dialog fits a 1024 x 768 screen, its frame and title bar included: at its smallest every
// page shows its controls within it, and OK is on the screen.
TEST_F(PrefsForm, EveryPageFitsA1024By768Screen) {
  TPrefsUser user;
  Open();
  const QSize smallest = form_->minimumSizeHint();
  // 1014 x 740 leaves 10 and 28 pixels of the screen for the window frame and title bar.
  EXPECT_LE(smallest.width(), 1014);
  EXPECT_LE(smallest.height(), 740);
  // The dialog at its smallest. Every page must still get at least its own minimum size there.
  form_->resize(smallest);
  QTabWidget* pages = Find<QTabWidget>("PageControl");
  const QPushButton* ok = Find<QPushButton>("btOK");
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QWidget* page = pages->widget(i);
    SCOPED_TRACE(page->objectName().toStdString());
    EXPECT_GE(page->width(), page->minimumSizeHint().width());
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
    // OK's right edge, mapped into the dialog, must lie within the dialog's width.
    EXPECT_LE(ok->mapTo(form_.get(), QPoint(ok->width(), ok->height())).x(), form_->width());
  }
  form_->btCancelClick();
}

// A base folder deep in long folder names, in English and in Russian: the Orbs page names the
// orb set's file with its whole path, and the dialog still fits a 1024 x 768 screen on every
// page, its texts whole, the path shortened in the middle with the whole of it in the hint.
TEST_F(PrefsForm, ALongBaseFolderKeepsEveryPageOnTheSmallestScreen) {
  std::string deep = tmp_.path().toStdString();
  // Three folder names of 55 characters each put the base folder deep.
  for (const char c : {'a', 'b', 'c'}) deep += "/" + std::string(55, c);
  deep += "/kesper/";
  fs::create_directories(deep + "SYS/orbs");
  for (const char* file : {"COLOR.INI", "major_cities.txt", "kesper.ttf", "kesper.fon"}) {
    // Copied from the base folder SetUp already filled, so the deep folder has the same files.
    fs::copy_file(base_ + "SYS/" + file, deep + "SYS/" + file);
  }
  // Switches the program folders to the deep path. The dialogs opened below name their files from
  // there.
  SetProgramFolders(deep, "kesper");
  const QString orbFile = QString::fromStdString(deep + "SYS/orbs/default.orb");
  for (const uint8_t language : {lngEnglish, lngRussian}) {
    // The unary plus prints the language as a number and not as a character.
    SCOPED_TRACE(+language);
    TDM translations;
    translations.SetLanguage(language);
    Lng = language;
    TPrefsUser user;
    Open();
    QTabWidget* pages = Find<QTabWidget>("PageControl");
    const QPushButton* ok = Find<QPushButton>("btOK");
    for (int i = 0; i < pages->count(); ++i) {
      pages->setCurrentIndex(i);
      QCoreApplication::processEvents();
      SCOPED_TRACE(pages->widget(i)->objectName().toStdString());
      EXPECT_LE(form_->minimumSizeHint().width(), 1014);
      EXPECT_LE(form_->width(), 1014);
      EXPECT_LE(ok->mapTo(form_.get(), QPoint(ok->width(), 0)).x(), form_->width());
      const QStringList cut = CutTexts(*form_);
      EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
    ShowPage(piOrbs);
    QCoreApplication::processEvents();
    const QLabel* file = Find<QLabel>("lbOrbsFileUsed");
    EXPECT_EQ(file->toolTip(), orbFile);
    // Shortened in the middle: the path's start and the file name stay and the part in between is
    // cut. The whole path is in the tooltip.
    EXPECT_TRUE(file->text().startsWith(orbFile.left(8))) << file->text().toStdString();
    EXPECT_TRUE(file->text().endsWith(QLatin1String("default.orb"))) << file->text().toStdString();
    // With room for it, the whole path.
    form_->resize(4000, form_->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(file->text(), orbFile);
    form_->btCancelClick();
    // Destroys the dialog within this iteration, while this language's translations still exist.
    form_.reset();
  }
  // Puts the language back to the English that SetUp sets.
  Lng = lngEnglish;
}

TEST_F(PrefsForm, PicturesOfEveryPage) {
  TPrefsUser user;
  Open();
  QTabWidget* pages = Find<QTabWidget>("PageControl");
  const fs::path samples = SamplesDir();
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    QCoreApplication::processEvents();
    // Renders the dialog offscreen. Each page is saved in the samples folder as prefs_ followed by
    // the page's object name.
    const QImage shot = form_->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const std::string name = pages->widget(i)->objectName().toStdString();
    EXPECT_TRUE(shot.save(QString::fromStdString((samples / ("prefs_" + name + ".png")).string())));
  }
  form_->btCancelClick();
}

}  // namespace
}  // namespace kes::test

#include "prefs_form_test.moc"
