// The graphic-ephemeris, Orbs and Templates pages of the Preferences dialog, offscreen: the
// chart types' planets and lines, the rules between other graphs, data types and chart
// types, exotic bodies, harmonics and candle widths; the orb grid with its mirror cell, its
// keys and its fill, orb sets saved, loaded and cancelled; templates saved, loaded (also a
// damaged one) and deleted.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/orb_table.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/orb_files.h"
#include "present/grids/vo_string_grid.h"
#include "tests/app/preferences/prefs_fixture.h"

namespace kes::test {
namespace {

using PrefsGE = PrefsFixture;

TChartTypeAttributes& GE(int type) {
  return ChartTypeAttributes[1][static_cast<size_t>(type)];
}

TEST_F(PrefsGE, ChartTypeShowsItsPlanetsAndHeliocentricWaitsForTheNextChoice) {
  TPrefsUser user;
  GE(ckTransit).PlanetVis.fill(false);
  GE(ckTransit).PlanetVis[obMars] = GE(ckTransit).PlanetVis[obLilith] = true;
  GE(ckTransit).LineWidth = 2;
  Open();
  TCheckList* planets = Find<TCheckList>("cbxGEPlanets");
  Choose("rgChartType", ckTransit);
  EXPECT_EQ(Preferences.GraphicEphemeris.LastChartTypeSel, ckTransit);
  EXPECT_TRUE(planets->IsChecked(obMars));
  EXPECT_TRUE(planets->IsChecked(42)) << "Lilith";
  EXPECT_FALSE(planets->IsChecked(obSun));
  EXPECT_EQ(Find<QSpinBox>("spiAstLineWidth")->value(), 2);
  EXPECT_TRUE(planets->IsItemEnabled(obSun));
  EXPECT_FALSE(planets->IsItemEnabled(obEarth));

  Click("cbGEHelioCentric");
  EXPECT_TRUE(planets->IsItemEnabled(obSun)) << "nothing until a chart type is chosen";
  Choose("rgChartType", ckTransit);
  for (const int o : {obSun, obMoon, obNorthNode, obSouthNode}) {
    EXPECT_FALSE(planets->IsItemEnabled(o)) << o;
  }
  EXPECT_FALSE(planets->IsItemEnabled(42)) << "Lilith";
  EXPECT_TRUE(planets->IsItemEnabled(obEarth));

  // A tick writes both lists of the chart type shown; a width change sets the colour flag.
  Tick("cbxGEPlanets", obVenus, true);
  EXPECT_TRUE(GE(ckTransit).PlanetVis[obVenus]);
  EXPECT_TRUE(GE(ckTransit).PlanetOn[obVenus]);
  ColorSetsChanged = false;
  Find<QSpinBox>("spiAstLineWidth")->setValue(3);
  EXPECT_EQ(GE(ckTransit).LineWidth, 3);
  EXPECT_TRUE(ColorSetsChanged);
}

TEST_F(PrefsGE, UncheckAllPlanetsStaysAfterCancelWhileTheChartTypeIsRestored) {
  TPrefsUser user;
  GE(ckReturn).PlanetVis[obJupiter] = true;
  Open();
  Choose("rgChartType", ckReturn);
  Click("btGEClearAll");
  EXPECT_FALSE(GE(ckReturn).PlanetVis[obJupiter]);
  EXPECT_FALSE(Find<TCheckList>("cbxGEPlanets")->IsChecked(obJupiter));
  form_->btCancelClick();
  EXPECT_FALSE(GE(ckReturn).PlanetVis[obJupiter]) << "outside the record";
  EXPECT_EQ(Preferences.GraphicEphemeris.LastChartTypeSel, 0);
}

TEST_F(PrefsGE, EconographKeepsTransitLinesAndDeclinationIsPlottedOnce) {
  TPrefsUser user;
  Open();
  // Econograph checked: Transit is checked with it and cannot be unchecked.
  Tick("clbGEOtherGraphs", 4, true);
  EXPECT_TRUE(user.Said("Econograph uses transit planets positions."));
  EXPECT_TRUE(Ticked("cbxGEChartTypeOn", ckTransit));
  EXPECT_TRUE(Preferences.GraphicEphemeris.ChartTypeOn[ckTransit]);
  Tick("cbxGEChartTypeOn", ckTransit, false);
  EXPECT_TRUE(user.Said("You cannot uncheck a «Transit» box"));
  EXPECT_TRUE(Ticked("cbxGEChartTypeOn", ckTransit));
  EXPECT_TRUE(Preferences.GraphicEphemeris.ChartTypeOn[ckTransit]);
  EXPECT_EQ(Find<TRadioGroup>("rgChartType")->ItemIndex(), ckTransit);
  Tick("cbxGEChartTypeOn", ckNatal, true);
  EXPECT_TRUE(Preferences.GraphicEphemeris.ChartTypeOn[ckNatal]);

  // The data type Declination takes the other graph Declination away, and back.
  Choose("rgDataType", 5);
  TCheckList* graphs = Find<TCheckList>("clbGEOtherGraphs");
  EXPECT_FALSE(graphs->IsItemEnabled(6));
  EXPECT_FALSE(graphs->IsChecked(6));
  Choose("rgDataType", 1);
  EXPECT_TRUE(graphs->IsItemEnabled(6));
  Choose("rgDataType", 5);
  graphs->SetItemEnabled(6, true);
  Tick("clbGEOtherGraphs", 6, true);
  EXPECT_TRUE(user.Said("Astro Data Types switched to Longitude."));
  EXPECT_EQ(Find<TRadioGroup>("rgDataType")->ItemIndex(), 1);
  ASSERT_TRUE(form_->btOKClick());
  EXPECT_EQ(Preferences.GraphicEphemeris.DataType, 1);
  EXPECT_TRUE(Preferences.GraphicEphemeris.OtherGraphs[6]);
  EXPECT_TRUE(Preferences.GraphicEphemeris.OtherGraphs[4]);
}

TEST_F(PrefsGE, ExoticBodiesWithoutEphemerisFilesAreUncheckedWithAWarning) {
  TPrefsUser user;
  Preferences.GraphicEphemeris.ShowExotic = true;
  Preferences.GraphicEphemeris.ExotChecked = {true, false, false, false, false, false, true};
  Open();
  EXPECT_TRUE(user.Said("«Varuna» cannot be selected because ephemeris file"));
  EXPECT_TRUE(user.Said("se20000s.se1 does not exists"));
  EXPECT_TRUE(user.Said("s999001s.se1 does not exists"));
  TCheckGroup* exotic = Find<TCheckGroup>("cgExot");
  EXPECT_FALSE(exotic->IsChecked(0));
  EXPECT_FALSE(exotic->IsChecked(6));
  EXPECT_TRUE(exotic->isEnabled());
  // A body ticked by the user is checked the same way.
  exotic->Box(3)->click();
  EXPECT_FALSE(exotic->IsChecked(3));
  EXPECT_TRUE(user.Said("«Hermes» cannot be selected"));
  Click("cbShowExotic");
  EXPECT_FALSE(exotic->isEnabled());
}

TEST_F(PrefsGE, HarmonicsCandleWidthsTheAspectDisplayAndTheZodiac) {
  TPrefsUser user;
  Preferences.GraphicEphemeris.YLinesNum.assign(37, 10);
  Preferences.GraphicEphemeris.YLinesNum[4] = 24;
  Open();
  QComboBox* harmonics = Find<QComboBox>("cmbHarmDegree");
  ASSERT_EQ(harmonics->count(), 36);
  EXPECT_EQ(harmonics->itemText(0), "360.00 [01]");
  EXPECT_EQ(harmonics->itemText(35), " 10.00 [36]");
  Activate("cmbHarmDegree", 4);
  EXPECT_EQ(Preferences.GraphicEphemeris.HarmInd, 4);
  EXPECT_EQ(Find<QSpinBox>("spiYLinesNum")->value(), 24);
  Find<QSpinBox>("spiYLinesNum")->setValue(30);

  QSpinBox* candle = Find<QSpinBox>("spiCandleWidth");
  candle->setValue(4);
  EXPECT_EQ(candle->value(), 5);

  // Show as "None" switches the aspect list off; the list writes AON at once.
  Choose("rgShowAspAs", 1);
  EXPECT_EQ(Preferences.GraphicEphemeris.ShowAspAs, 1);
  EXPECT_TRUE(Find<TCheckList>("cbxGEAspShow")->isEnabled());
  Tick("cbxGEAspShow", 3, false);
  EXPECT_FALSE(Preferences.GraphicEphemeris.AON[3]);
  Choose("rgShowAspAs", 0);
  EXPECT_FALSE(Find<TCheckList>("cbxGEAspShow")->isEnabled());

  // The graph's zodiac: a sidereal one is taken; the user's own (no epoch, no offset) is
  // refused as the tool bar's selector refuses it, and the choice before it comes back.
  Activate("cmbGEAyanList", 3);
  Activate("cmbGEAyanList", 1);
  EXPECT_TRUE(user.Said("This ayanamsa is not available"))
      << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Find<QComboBox>("cmbGEAyanList")->currentIndex(), 3);

  ASSERT_TRUE(form_->btOKClick());
  EXPECT_EQ(Preferences.GraphicEphemeris.AyanTyp, 3);
  EXPECT_EQ(Preferences.GraphicEphemeris.YLinesNum[4], 30);
  EXPECT_EQ(ColorSets[Palette].CandleWidth, 5);
  EXPECT_NE(Ini().find("CandleWidth=5"), std::string::npos) << "saved with the settings";
}

TEST_F(PrefsGE, StarsAreListedInTheirOrderAndWrittenBackByPosition) {
  TPrefsUser user;
  ASSERT_GE(Stars.size(), 10u);
  Preferences.GraphicEphemeris.ShowStars = true;
  Stars[2].Shown = 1;
  Open();
  TCheckList* list = Find<TCheckList>("clbGEStars");
  ASSERT_EQ(list->count(), static_cast<int>(Stars.size()));
  EXPECT_TRUE(list->item(0)->text().startsWith(QString::fromStdString(Stars[0].CommName)));
  EXPECT_TRUE(list->IsChecked(2));
  EXPECT_TRUE(Find<QGroupBox>("gbStars")->title().endsWith(QString(" (%1)").arg(Stars.size())));
  Click("btClearStars");
  EXPECT_EQ(Stars[2].Shown, 0) << "at once";
  Tick("clbGEStars", 5, true);
  ASSERT_TRUE(form_->btOKClick());
  EXPECT_EQ(Stars[5].Shown, 1);
  EXPECT_EQ(Stars[2].Shown, 0);
}

class PrefsOrbs : public PrefsFixture {
 protected:
  TVOStringGrid* Grid() { return static_cast<TVOStringGrid*>(Find<QTableView>("sgOrbs")); }
  // The user types text into cell (col, row) and confirms it.
  void TypeCell(int col, int row, const QString& text) {
    TVOStringGrid* g = Grid();
    const QModelIndex i = g->model()->index(row - 1, col - 1);
    g->setCurrentIndex(i);
    g->model()->setData(i, text, Qt::EditRole);
  }
};

TEST_F(PrefsOrbs, ATypedOrbGoesIntoBothHalvesAndShowsInTheMirrorCell) {
  TPrefsUser user;
  Open();
  ShowPage(piOrbs);
  Choose("rgOrbsAppSep", osSeparating);
  Choose("rgAspSelected", 2);  // square
  EXPECT_EQ(Find<QLabel>("lbEditOrb")->text(), "for SQUARE");
  EXPECT_EQ(Find<QLabel>("lbAppSep")->text(), "SEPARATING orbs");
  TypeCell(3, 5, "2.5");
  EXPECT_EQ(OrbTable.At(osSeparating, 2, 4, 2), 2.5);
  EXPECT_EQ(OrbTable.At(osSeparating, 2, 2, 4), 2.5);
  EXPECT_EQ(OrbTable.At(osApplying, 2, 4, 2), kDefaultOrb) << "the other kind";
  EXPECT_EQ(Grid()->Cells(5, 3), "2.5");
  EXPECT_FALSE(form_->OrbsUnchanged());
  // What no number reads as, and an orb beyond the range "Fill with" takes: refused with a
  // word, the cell showing the orb stored.
  TypeCell(6, 6, "2.5");
  for (const char* refused : {"1..5", "1.2.3", "99"}) {
    SCOPED_TRACE(refused);
    user.messages.clear();
    TypeCell(6, 6, refused);
    EXPECT_EQ(OrbTable.At(osSeparating, 2, 5, 5), 2.5);
    EXPECT_EQ(Grid()->Cells(6, 6), "2.5");
    EXPECT_TRUE(user.Said("The orb value must be in 0.1-29.99 range"))
        << user.messages.join(" | ").toStdString();
  }

  // Another aspect and back: the orbs as they were.
  Choose("rgAspSelected", 3);
  EXPECT_EQ(Grid()->Cells(5, 3), "5");
  Choose("rgAspSelected", 2);
  EXPECT_EQ(Grid()->Cells(5, 3), "2.5");
  EXPECT_EQ(Grid()->Cells(0, 1), "<AC>" + QString::fromUtf8(SymbolGlyphText(ObjectGlyphs[0])));

  // OK saves the table under the set's name.
  ASSERT_TRUE(form_->btOKClick());
  EXPECT_TRUE(user.Said("You have changed some default orbs."));
  TOrbTable saved;
  std::string err;
  ASSERT_TRUE(LoadOrbs(Preferences.OrbsName, saved, err)) << err;
  EXPECT_EQ(saved.At(osSeparating, 2, 2, 4), 2.5);
  EXPECT_EQ(fs::file_size(base_ + "SYS/orbs/" + Preferences.OrbsName + ".orb"), kOrbTableBytes);
}

// The refusal's box takes the focus, so the cell editor that got the key can be closed and
// deleted while the box is up: the text then goes back into nothing.
TEST_F(PrefsOrbs, ARefusedKeyOutlivesItsEditorClosedUnderTheBox) {
  TPrefsUser user;
  Open();
  ShowPage(piOrbs);
  TVOStringGrid* g = Grid();
  g->setCurrentIndex(g->model()->index(0, 1));
  g->edit(g->currentIndex());
  QPointer<QLineEdit> editor = g->viewport()->findChild<QLineEdit*>();
  ASSERT_FALSE(editor.isNull());
  int boxes = 0;
  TScopedMessageFormRunner closing([&](TMessageForm& form) {
    ++boxes;
    g->setCurrentIndex(g->model()->index(1, 1));  // leaves the cell: its editor is closed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.Button(mbOK)->click();
    return form.result();
  });
  QTest::keyClick(editor.data(), Qt::Key_A);
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(editor.isNull());
}

TEST_F(PrefsOrbs, OnlyDigitsAndTheFullStopAreTyped) {
  TPrefsUser user;
  Open();
  ShowPage(piOrbs);
  TVOStringGrid* g = Grid();
  g->setFocus();
  g->setCurrentIndex(g->model()->index(0, 0));
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool refused;
  } keys[] = {{Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_Delete, Qt::NoModifier, true},
              {Qt::Key_A, Qt::NoModifier, true},         {Qt::Key_Minus, Qt::NoModifier, true},
              {Qt::Key_5, Qt::KeypadModifier, true},     {Qt::Key_Comma, Qt::NoModifier, true},
              {Qt::Key_Right, Qt::NoModifier, false},    {Qt::Key_Tab, Qt::NoModifier, false},
              {Qt::Key_Shift, Qt::ShiftModifier, false}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    user.messages.clear();
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
    QCoreApplication::sendEvent(g, &press);
    EXPECT_EQ(user.Said("Only numbers and decimal"), k.refused);
  }
  // In the cell editor the text goes back to what the cell held.
  g->setCurrentIndex(g->model()->index(0, 1));
  g->edit(g->currentIndex());
  auto* editor = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "7");
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text(), "5");
  EXPECT_TRUE(form_->OrbsUnchanged());
}

TEST_F(PrefsOrbs, FillWithAsksThenFillsBothHalvesUnrounded) {
  TPrefsUser user;
  Open();
  ShowPage(piOrbs);
  Choose("rgAspSelected", 1);
  QLineEdit* orb = Find<QLineEdit>("neDefaultOrb");
  EXPECT_EQ(orb->text(), "5.00");
  orb->setText("3");
  user.answers = {mbNo};
  Click("btFillOrbsWith");
  EXPECT_TRUE(user.Said("with «3.00» value?"));
  EXPECT_EQ(DefaultOrb, 3.0) << "the edit's exit check";
  EXPECT_EQ(OrbTable.At(osApplying, 1, 0, 71), kDefaultOrb);
  EXPECT_TRUE(form_->OrbsUnchanged());
  user.answers = {mbYes};
  Click("btFillOrbsWith");
  EXPECT_EQ(Grid()->Cells(72, 1), "3.00");
  EXPECT_EQ(OrbTable.At(osApplying, 1, 0, 71), 3.0);
  EXPECT_EQ(OrbTable.At(osApplying, 1, 71, 0), 3.0);
  EXPECT_EQ(OrbTable.At(osApplying, 2, 0, 71), kDefaultOrb);
  EXPECT_FALSE(form_->OrbsUnchanged());
  orb->setFocus();
  orb->selectAll();
  QTest::keyClicks(orb, "0.05");
  QTest::keyClick(orb, Qt::Key_Return);
  EXPECT_TRUE(user.Said("The orb value must be in 0.1-29.99 range"));
  EXPECT_EQ(orb->text(), "3") << "the text shown before the entry";
  EXPECT_EQ(DefaultOrb, 3.0);
  form_->btCancelClick();
  EXPECT_EQ(OrbTable.At(osApplying, 1, 0, 71), kDefaultOrb) << "Cancel restores the table";
  EXPECT_EQ(DefaultOrb, 3.0) << "outside the record";
}

TEST_F(PrefsOrbs, SavedSetsTakeTheBaseNameAndCancelKeepsTableAndNameTogether) {
  TPrefsUser user;
  ASSERT_EQ(Preferences.OrbsName, "default") << "the set of a new base folder has a name";
  ASSERT_EQ(SaveOrbs(OrbTable, "default"), "");
  ASSERT_EQ(SaveOrbs(OrbTable, ""), "");  // the nameless set of earlier versions: not listed
  TOrbTable wide;
  wide.Fill(8);
  ASSERT_EQ(SaveOrbs(wide, "wide"), "");
  Open();
  ShowPage(piOrbs);
  QListWidget* sets = Find<QListWidget>("OrbFileNames");
  ASSERT_EQ(sets->count(), 2);
  EXPECT_EQ(sets->item(0)->text(), "default.orb");
  EXPECT_EQ(sets->item(1)->text(), "wide.orb");

  // Choosing a set loads it at once; Cancel brings back the set and the name before.
  emit sets->itemClicked(sets->item(1));
  EXPECT_TRUE(user.Said("Orbs loaded from \"wide\" set"));
  EXPECT_EQ(Preferences.OrbsName, "wide");
  EXPECT_EQ(OrbTable.At(osApplying, 0, 1, 2), 8.0);
  EXPECT_EQ(Grid()->Cells(2, 1), "8");
  form_->btCancelClick();
  EXPECT_EQ(Preferences.OrbsName, "default");
  EXPECT_EQ(OrbTable.At(osApplying, 0, 1, 2), kDefaultOrb) << "the table of the set named";

  // Save As keeps the base name only, in the orb-set folder.
  Open();
  ShowPage(piOrbs);
  TypeCell(2, 3, "4");
  user.files = {"/some/folder/narrow.orb", QString::fromStdString(base_ + "SYS/orbs/...orb"),
                QString::fromStdString(base_ + "SYS/orbs/   .orb")};
  Click("btOrbFileSaveAs");
  EXPECT_TRUE(user.Said("Orbs saved to \"narrow\" set"));
  EXPECT_EQ(Preferences.OrbsName, "narrow");
  EXPECT_TRUE(fs::exists(base_ + "SYS/orbs/narrow.orb"));
  EXPECT_FALSE(fs::exists("/some/folder/narrow.orb"));
  for (const char* refused : {"...orb", "   .orb"}) {
    SCOPED_TRACE(refused);
    user.messages.clear();
    Click("btOrbFileSaveAs");
    EXPECT_TRUE(user.Said("An orb set needs a name")) << user.messages.join(" | ").toStdString();
    EXPECT_FALSE(fs::exists(base_ + "SYS/orbs/" + refused));
  }
  EXPECT_EQ(Preferences.OrbsName, "narrow");

  // A name holding "/" is refused in the words templates use, never saved as its last part;
  // an existing set, named with or without its extension, is replaced only on Yes, and Enter
  // answers No.
  user.messages.clear();
  user.files = {QString::fromStdString(base_ + "SYS/orbs/a/b.orb")};
  Click("btOrbFileSaveAs");
  EXPECT_TRUE(user.Said("The name «a/b» cannot be used: a name must not hold «/»."))
      << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(fs::exists(base_ + "SYS/orbs/b.orb"));
  for (const char* typed : {"wide", "wide.orb"}) {
    SCOPED_TRACE(typed);
    user.messages.clear();
    user.files = {QString::fromStdString(base_ + "SYS/orbs/" + typed)};
    user.answers = {mbNo};
    Click("btOrbFileSaveAs");
    EXPECT_TRUE(user.Said("wide.orb\" exists.") && user.Said("Do you want to overwrite it?"))
        << user.messages.join(" | ").toStdString();
    EXPECT_EQ(user.defaults.back(), mbNo);
    EXPECT_FALSE(user.Said("Orbs saved"));
    std::string err;
    TOrbTable kept;
    ASSERT_TRUE(LoadOrbs("wide", kept, err));
    EXPECT_EQ(kept.At(osApplying, 0, 1, 2), 8.0) << "not overwritten";
  }
  EXPECT_EQ(Preferences.OrbsName, "narrow");

  ASSERT_TRUE(form_->btOKClick());
  TOrbTable narrow;
  std::string err;
  ASSERT_TRUE(LoadOrbs("narrow", narrow, err));
  EXPECT_EQ(narrow.At(osApplying, 0, 1, 2), 4.0);
  TOrbTable plain;
  ASSERT_TRUE(LoadOrbs("default", plain, err));
  EXPECT_EQ(plain.At(osApplying, 0, 1, 2), kDefaultOrb) << "the first set untouched";
}

TEST_F(PrefsOrbs, ADamagedSetIsNotTaken) {
  TPrefsUser user;
  WriteAll(base_ + "SYS/orbs/bad.orb", "short");
  Preferences.OrbsName = "";
  Open();
  ShowPage(piOrbs);
  QListWidget* sets = Find<QListWidget>("OrbFileNames");
  const QList<QListWidgetItem*> bad = sets->findItems("bad.orb", Qt::MatchExactly);
  ASSERT_EQ(bad.size(), 1);
  emit sets->itemClicked(bad[0]);
  EXPECT_EQ(Preferences.OrbsName, "");
  EXPECT_EQ(OrbTable.At(osApplying, 0, 1, 2), kDefaultOrb);
  EXPECT_FALSE(user.Said("Orbs loaded"));
}

using PrefsTemplates = PrefsFixture;

TEST_F(PrefsTemplates, SavedUnderItsNameAndNamesThatNoFileTakesRefused) {
  TPrefsUser user;
  Open();
  EXPECT_FALSE(Find<QCheckBox>("cbTemplateOverwrite")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("cbTemplateExitPrefs")->isChecked());
  ShowPage(piTemplates);
  QLineEdit* name = Find<QLineEdit>("edTemplName");
  name->setText(" abc ");
  EXPECT_EQ(Find<QPushButton>("btSaveAs")->text(), "Save as \" abc \"");
  Click("btSaveAs");
  EXPECT_TRUE(fs::exists(base_ + "TPL/abc.gep"));
  EXPECT_TRUE(user.Said("Template \"abc\" saved"));
  EXPECT_EQ(GETemplName[kGETemplateGroup], "abc");
  EXPECT_EQ(Find<QListWidget>("lstTemplates")->count(), 1);

  // A character no file name takes is refused whole, in the words the orb sets use: "x/y" is
  // never saved as "xy".
  const struct {
    const char* typed;
    const char* said;
  } bad[] = {{"", "The blank string cannot be a template name."},
             {"   ", "The blank string cannot be a template name."},
             {"x/y", "The name «x/y» cannot be used: a name must not hold «/»."},
             {"a:b?c", "The name «a:b?c» cannot be used: a name must not hold «:»."},
             {" ? ", "The name «?» cannot be used: a name must not hold «?»."},
             {"..", "The name «..» cannot be used: a name must not hold «..»."},
             {".", "cannot be the name of a template"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.typed);
    user.messages.clear();
    name->setText(b.typed);
    Click("btSaveAs");
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.Said(b.said)) << user.messages.join(" | ").toStdString();
    EXPECT_FALSE(user.Said("saved"));
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(base_ + "TPL")) ++files;
  EXPECT_EQ(files, 1u);

  // An existing template is overwritten only on Yes.
  user.messages.clear();
  name->setText("abc");
  user.answers = {mbNo};
  Click("btSaveAs");
  EXPECT_TRUE(user.Said("exists."));
  EXPECT_EQ(user.defaults.back(), mbNo) << "Enter answers No";
  EXPECT_FALSE(user.Said("saved"));
}

TEST_F(PrefsTemplates, LoadingReplacesTheGraphSettingsAndAskedToExitRunsOK) {
  TPrefsUser user;
  // A template of transit lines only, with harmonic 3.
  TGraphicEphemeris saved = Preferences.GraphicEphemeris;
  TChartTypeAttributesA types = ChartTypeAttributes[1];
  TStars stars = Stars;
  saved.ChartTypeOn.assign(kChartKindCount, false);
  saved.ChartTypeOn[ckTransit] = true;
  saved.HarmInd = 2;
  saved.ShowStars = true;
  stars[1].Shown = 1;
  ASSERT_EQ(SaveTemplate(base_ + "TPL/transits.gep", true, {}, {saved, types, stars}), "");
  GETemplName[kGETemplateGroup] = "current";
  Open();
  ShowPage(piTemplates);
  QListWidget* list = Find<QListWidget>("lstTemplates");
  ASSERT_EQ(list->count(), 1);
  list->setCurrentRow(0);
  user.answers = {mbYes};
  Click("btTemplateLoad");
  EXPECT_TRUE(fs::exists(base_ + "TPL/current.gep")) << "the settings kept before";
  EXPECT_TRUE(user.Said("Template \"transits\" loaded."));
  EXPECT_EQ(form_->result(), QDialog::Accepted) << "Yes runs OK";
  EXPECT_EQ(GETemplName[kGETemplateGroup], "transits");
  EXPECT_TRUE(Preferences.GraphicEphemeris.ChartTypeOn[ckTransit]);
  EXPECT_FALSE(Preferences.GraphicEphemeris.ChartTypeOn[ckNatal]);
  EXPECT_EQ(Preferences.GraphicEphemeris.HarmInd, 2);
  EXPECT_EQ(Stars[1].Shown, 1) << "OK writes back the loaded stars";
  EXPECT_TRUE(Preferences.GraphicEphemeris.ShowStars);
}

// The template in use, picked again after an edit, brings back what it holds: the edit is
// not written into it first. Another template is loaded after a question that says where
// the edit goes: Yes keeps it in the template in use, No drops it, Cancel loads nothing;
// "Overwrite older templates" keeps it without asking; settings the template already holds
// are not asked about.
TEST_F(PrefsTemplates, LoadingBringsBackWhatWasSavedAndTheEditGoesWhereTheUserSays) {
  TPrefsUser user;
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  const auto savedPeriod = [&](const char* name) {
    TIniFile ini(base_ + "TPL/" + name + ".gep");
    ini.Load();
    return ini.ReadInteger(kGESection, "PeriodIndex", -1);
  };
  const auto pick = [&](const char* name) {
    QListWidget* list = Find<QListWidget>("lstTemplates");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
    Click("btTemplateLoad");
  };
  ge.PeriodIndex = 1;
  ASSERT_EQ(SaveTemplate(base_ + "TPL/tplA.gep", true, {}, GraphicEphemerisTarget()), "");
  ge.PeriodIndex = 0;
  ASSERT_EQ(SaveTemplate(base_ + "TPL/tplB.gep", true, {}, GraphicEphemerisTarget()), "");
  GETemplName[kGETemplateGroup] = "tplA";

  // The period changed to years (on the tool bar), then the template in use loaded again: a
  // warning that the change is lost, as another template's load gives; No keeps it, Yes
  // brings back what the template holds.
  ge.PeriodIndex = 2;
  Open();
  ShowPage(piTemplates);
  user.answers = {mbNo};
  pick("tplA");
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.Said("differ from the template \"tplA\"") && user.Said("changes are lost"))
      << user.messages.join(" | ").toStdString();
  EXPECT_EQ(ge.PeriodIndex, 2) << "No loads nothing";
  user.messages.clear();
  user.answers = {mbYes, mbYes};
  pick("tplA");
  EXPECT_TRUE(user.Said("differ from the template \"tplA\""));
  EXPECT_FALSE(user.Said("overwrite")) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(savedPeriod("tplA"), 1) << "the template keeps what was saved";
  EXPECT_EQ(ge.PeriodIndex, 1) << "and brings it back";

  struct TCase {
    const char* Name;
    TMsgDlgBtn Answer;
    bool Overwrite;     // "Overwrite older templates"
    int KeptInA;        // PeriodIndex in tplA afterwards
    const char* InUse;  // the template in use afterwards
  } const cases[] = {
      {"Yes keeps the edit in the template in use", mbYes, false, 2, "tplB"},
      {"No drops it", mbNo, false, 1, "tplB"},
      {"Cancel loads nothing", mbCancel, false, 1, "tplA"},
      {"the option keeps it without asking", mbNo, true, 2, "tplB"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ge.PeriodIndex = 1;
    ASSERT_EQ(SaveTemplate(base_ + "TPL/tplA.gep", true, {}, GraphicEphemerisTarget()), "");
    GETemplName[kGETemplateGroup] = "tplA";
    ge.PeriodIndex = 2;
    Open();
    ShowPage(piTemplates);
    Find<QCheckBox>("cbTemplateOverwrite")->setChecked(c.Overwrite);
    user.messages.clear();
    user.answers = {c.Answer, mbNo};
    pick("tplB");
    EXPECT_EQ(user.Said("differ from the template \"tplA\""), !c.Overwrite)
        << user.messages.join(" | ").toStdString();
    EXPECT_EQ(savedPeriod("tplA"), c.KeptInA);
    EXPECT_EQ(GETemplName[kGETemplateGroup], c.InUse);
    EXPECT_EQ(ge.PeriodIndex, std::string(c.InUse) == "tplB" ? 0 : 2);
    form_->btCancelClick();
  }

  // Unedited settings: no question, nothing written.
  GETemplName[kGETemplateGroup] = "tplA";
  ASSERT_EQ(SaveTemplate(base_ + "TPL/tplA.gep", true, {}, GraphicEphemerisTarget()), "");
  const std::string before = ReadAll(base_ + "TPL/tplA.gep");
  Open();
  ShowPage(piTemplates);
  user.messages.clear();
  user.answers = {mbNo};
  pick("tplB");
  EXPECT_FALSE(user.Said("differ")) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(ReadAll(base_ + "TPL/tplA.gep"), before);
}

// A template saved from the dialog holds what the dialog shows, not the settings stored before
// it opened; a load over edits of the dialog asks first.
TEST_F(PrefsTemplates, TheDialogsEditsAreWhatIsSavedAndALoadOverThemAsks) {
  TPrefsUser user;
  const auto savedGrid = [&](const char* name, const char* key) {
    TIniFile ini(base_ + "TPL/" + name + ".gep");
    ini.Load();
    return ini.ReadString(kGESection, key, "?");
  };
  ASSERT_TRUE(Preferences.GraphicEphemeris.XGrid);
  ASSERT_EQ(SaveTemplate(base_ + "TPL/other.gep", true, {}, GraphicEphemerisTarget()), "");
  Open();
  ShowPage(piGEph1);
  Click("cbXGrid");  // off
  ShowPage(piTemplates);
  Find<QLineEdit>("edTemplName")->setText("xgoff");
  Click("btSaveAs");
  EXPECT_EQ(savedGrid("xgoff", "XGrid"), "0");
  EXPECT_EQ(savedGrid("xgoff", "YGrid"), "1");
  EXPECT_TRUE(Preferences.GraphicEphemeris.XGrid) << "stored only by OK";

  // Another edit, then another template: the question names the template the edits differ
  // from; Cancel loads nothing and keeps the edit.
  ShowPage(piGEph1);
  Click("cbYGrid");  // off
  ShowPage(piTemplates);
  QListWidget* list = Find<QListWidget>("lstTemplates");
  list->setCurrentItem(list->findItems("other", Qt::MatchExactly)[0]);
  user.messages.clear();
  user.answers = {mbCancel};
  Click("btTemplateLoad");
  EXPECT_TRUE(user.Said("differ from the template \"xgoff\""))
      << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(Find<QCheckBox>("cbYGrid")->isChecked());
  EXPECT_EQ(GETemplName[kGETemplateGroup], "xgoff");
  form_->btCancelClick();

  // Without a template in use, a load over the dialog's edits asks whether to lose them;
  // Enter answers No.
  GETemplName[kGETemplateGroup] = "";
  Open();
  ShowPage(piGEph1);
  Click("cbXGrid");
  ShowPage(piTemplates);
  list = Find<QListWidget>("lstTemplates");
  list->setCurrentItem(list->findItems("other", Qt::MatchExactly)[0]);
  user.messages.clear();
  user.answers = {mbNo};
  Click("btTemplateLoad");
  EXPECT_TRUE(user.Said("lose them")) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(user.defaults.back(), mbNo);
  EXPECT_FALSE(Find<QCheckBox>("cbXGrid")->isChecked()) << "nothing loaded";
  EXPECT_EQ(GETemplName[kGETemplateGroup], "");
  form_->btCancelClick();
}

TEST_F(PrefsTemplates, ADamagedTemplateChangesNothing) {
  TPrefsUser user;
  constexpr char kGarbage[] = "\x01\x02 not an ini\n\xff\xfe";
  WriteAll(base_ + "TPL/garbage.gep", std::string(kGarbage, sizeof kGarbage - 1));
  WriteAll(base_ + "TPL/other.gep", "[Bradley]\nInvert=1\n");
  const TGraphicEphemeris before = Preferences.GraphicEphemeris;
  Open();
  ShowPage(piTemplates);
  QListWidget* list = Find<QListWidget>("lstTemplates");
  for (const char* name : {"garbage", "other"}) {
    SCOPED_TRACE(name);
    user.messages.clear();
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
    Click("btTemplateLoad");
    EXPECT_TRUE(user.Said(QString("LoadTemplate(%1) error").arg(name)));
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(GETemplName[kGETemplateGroup], "");
    EXPECT_EQ(Preferences.GraphicEphemeris.ChartTypeOn, before.ChartTypeOn);
    EXPECT_EQ(Preferences.GraphicEphemeris.YLinesNum, before.YLinesNum);
  }
  EXPECT_FALSE(fs::exists(base_ + "TPL/.gep")) << "no hidden file for an empty current name";
}

TEST_F(PrefsTemplates, TheTemplateInUseIsNotDeleted) {
  TPrefsUser user;
  for (const char* name : {"used", "spare"}) {
    ASSERT_EQ(SaveTemplate(base_ + "TPL/" + name + ".gep", true, {}, GraphicEphemerisTarget()), "");
  }
  GETemplName[kGETemplateGroup] = "used";
  Open();
  ShowPage(piTemplates);
  QListWidget* list = Find<QListWidget>("lstTemplates");
  // Nothing selected: the user hears what to select, for Delete as for Load.
  list->setCurrentItem(nullptr);
  for (const char* button : {"btTemplateDelete", "btTemplateLoad"}) {
    user.messages.clear();
    Click(button);
    EXPECT_TRUE(user.Said("Select the template to")) << button;
  }
  list->setCurrentItem(list->findItems("used", Qt::MatchExactly)[0]);
  Click("btTemplateDelete");
  EXPECT_TRUE(user.Said("is in use and cannot be removed."));
  EXPECT_TRUE(fs::exists(base_ + "TPL/used.gep"));
  list->setCurrentItem(list->findItems("spare", Qt::MatchExactly)[0]);
  user.answers = {mbNo};
  Click("btTemplateDelete");
  EXPECT_EQ(user.defaults.back(), mbNo) << "Enter answers No, as the record delete does";
  EXPECT_TRUE(fs::exists(base_ + "TPL/spare.gep"));
  user.answers = {mbYes};
  Click("btTemplateDelete");
  EXPECT_FALSE(fs::exists(base_ + "TPL/spare.gep"));
  EXPECT_EQ(list->count(), 1);
}

TEST_F(PrefsTemplates, TheOptionsAreKeptFromOneOpeningToTheNextByOK) {
  TPrefsUser user;
  Open();
  Click("cbTemplateOverwrite");
  form_->btCancelClick();
  EXPECT_FALSE(TemplateOverwrite);
  Open();
  Click("cbTemplateOverwrite");
  Click("cbTemplateExitPrefs");
  ASSERT_TRUE(form_->btOKClick());
  Open();
  EXPECT_TRUE(Find<QCheckBox>("cbTemplateOverwrite")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("cbTemplateExitPrefs")->isChecked());
  form_->btCancelClick();
}

}  // namespace
}  // namespace kes::test
