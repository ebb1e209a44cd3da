// The Templates page of the Preferences dialog: the graphic-ephemeris settings saved under a
// name, loaded, listed and deleted (files TPL/<name>.gep).
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/folders.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/preferences_save.h"
#include "core/store/template_files.h"
#include "core/ui/message_dlg.h"
#include "core/ui/template_question.h"

namespace kes {
namespace {

constexpr int kCaptionNameLength = 30;

QString TemplateText(const std::string& s) {
  return QString::fromUtf8(s);
}

std::string& CurrentTemplateName() {
  return GETemplName.at(kGETemplateGroup);
}

// Yes to the question whether an existing template is to be overwritten (No by default).
bool MayOverwriteTemplate(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  return MayOverwrite(PrefsTr("Template \"%1\" exists.\r\n\r\nDo you want to overwrite it?")
                          .arg(TemplateText(file)));
}

// The section as the program writes it after reading it back from ini: settings that give
// the same text are the same template, whatever the file's order or omitted defaults.
std::string SectionAsRead(const TIniFile& ini) {
  TGraphicEphemeris ge = Preferences.GraphicEphemeris;
  TChartTypeAttributesA chartTypes = ChartTypeAttributes.at(1);
  TStars stars = Stars;
  const TGETarget copies{ge, chartTypes, stars};
  LoadGEPrefs(ini, copies);
  TIniFile out;
  SaveGEPrefs(copies, out);
  return out.Text();
}

// The settings' section as the program would write it now.
std::string CurrentSection() {
  TIniFile current;
  SaveGEPrefs(GraphicEphemerisTarget(), current);
  return SectionAsRead(current);
}

// Whether the settings differ from what the template file holds (a missing file differs).
bool DifferFromTemplate(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return true;
  TIniFile saved(file);
  saved.Load();
  return SectionAsRead(saved) != CurrentSection();
}

}  // namespace

void TPrefsForm::BuildTemplatesPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->addWidget(new QLabel(PrefsTr("Group of \r\ntemplates"), page), 0, 0);
  cmbTemplateGroup = new QComboBox(page);
  cmbTemplateGroup->setObjectName(QStringLiteral("cmbTemplateGroup"));
  cmbTemplateGroup->addItem(PrefsTr("Graphic Ephemeris"));
  cmbTemplateGroup->setEnabled(false);
  layout->addWidget(cmbTemplateGroup, 0, 1);
  layout->addWidget(new QLabel(PrefsTr("Current template name"), page), 1, 0);
  edTemplName = new QLineEdit(page);
  edTemplName->setObjectName(QStringLiteral("edTemplName"));
  layout->addWidget(edTemplName, 1, 1);
  btSaveAs = new QPushButton(PrefsTr("Save current settings as"), page);
  btSaveAs->setObjectName(QStringLiteral("btSaveAs"));
  layout->addWidget(btSaveAs, 2, 1);
  lstTemplates = new QListWidget(page);
  lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
  lstTemplates->setToolTip(PrefsTr("Click template to load"));
  layout->addWidget(lstTemplates, 3, 1, 3, 1);
  btTemplateLoad = new QPushButton(PrefsTr("Load"), page);
  btTemplateLoad->setObjectName(QStringLiteral("btTemplateLoad"));
  btTemplateDelete = new QPushButton(PrefsTr("Delete"), page);
  btTemplateDelete->setObjectName(QStringLiteral("btTemplateDelete"));
  layout->addWidget(btTemplateLoad, 3, 2);
  layout->addWidget(btTemplateDelete, 4, 2);
  cbTemplateOverwrite = new QCheckBox(PrefsTr("Overwrite older templates"), page);
  cbTemplateOverwrite->setObjectName(QStringLiteral("cbTemplateOverwrite"));
  cbTemplateExitPrefs =
      new QCheckBox(PrefsTr("Exit preferences after loading a new template"), page);
  cbTemplateExitPrefs->setObjectName(QStringLiteral("cbTemplateExitPrefs"));
  layout->addWidget(cbTemplateOverwrite, 6, 1);
  layout->addWidget(cbTemplateExitPrefs, 7, 1);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(5, 1);
  connect(edTemplName, &QLineEdit::textChanged, this, &TPrefsForm::edTemplNameChange);
  connect(btSaveAs, &QPushButton::clicked, this, [this] { btSaveAsClick(); });
  connect(btTemplateLoad, &QPushButton::clicked, this, [this] { btTemplateLoadClick(); });
  connect(lstTemplates, &QListWidget::itemDoubleClicked, this, [this] { btTemplateLoadClick(); });
  connect(btTemplateDelete, &QPushButton::clicked, this, [this] { btTemplateDeleteClick(); });
}

void TPrefsForm::tshTemplatesShow() {
  edTemplName->setText(TemplateText(CurrentTemplateName()));
  lstTemplates->clear();
  for (const std::string& name : TemplateNames(TplDir, kTemplateExt)) {
    lstTemplates->addItem(TemplateText(name));
  }
}

void TPrefsForm::edTemplNameChange(const QString& text) {
  btSaveAs->setText(PrefsTr("Save as \"%1\"").arg(text.left(kCaptionNameLength)));
}

void TPrefsForm::WithShownGESettings(const std::function<void()>& act) {
  const TGraphicEphemeris stored = Preferences.GraphicEphemeris;
  const TStars storedStars = Stars;
  StoreGEPages();
  StoreGEStarsAndRest();
  act();
  Preferences.GraphicEphemeris = stored;
  Stars = storedStars;
}

void TPrefsForm::btSaveAsClick() {
  // The name as typed, blanks at its ends aside: a character no file name may hold is
  // refused, never dropped (a name "x/y" would otherwise be saved as "xy").
  const QString typed = edTemplName->text().trimmed();
  // Blanks alone are no name either: they would make a file that lists as an empty row.
  if (typed.isEmpty()) {
    MessageDlg(PrefsTr("The blank string cannot be a template name."), mtInformation, {mbOK});
    return;
  }
  if (const QString problem = SetNameProblem(typed); !problem.isEmpty()) {
    MessageDlg(problem, mtWarning, {mbOK});
    return;
  }
  const std::string name = typed.toStdString();
  std::string file;
  if (const std::string err = TemplateFileName(TplDir, name, kTemplateExt, file); !err.empty()) {
    MessageDlg(TemplateText(err), mtWarning, {mbOK});
    return;
  }
  if (!MayOverwriteTemplate(file)) return;
  std::string err;
  WithShownGESettings([&] { err = SaveTemplate(file, true, {}, GraphicEphemerisTarget()); });
  if (!err.empty()) {
    MessageDlg(TemplateText(err), mtError, {mbOK});
    return;
  }
  CurrentTemplateName() = name;
  tshTemplatesShow();
  MessageDlg(PrefsTr("Template \"%1\" saved").arg(TemplateText(name)), mtInformation, {mbOK});
}

bool TPrefsForm::KeepSettingsBeforeLoading(const std::string& loadingFile,
                                           const QString& loadingName) {
  const std::string& name = CurrentTemplateName();
  // What the dialog shows is what a load would replace: edits not stored yet count.
  bool edited = false;
  bool differs = true;
  std::string file;
  std::string err;
  if (!name.empty()) err = TemplateFileName(TplDir, name, kTemplateExt, file);
  const std::string storedSection = CurrentSection();
  WithShownGESettings([&] {
    edited = CurrentSection() != storedSection;
    if (!name.empty() && err.empty()) differs = DifferFromTemplate(file);
  });
  if (name.empty()) {
    // No template to keep them in (a file named ".gep" would be hidden): the edits of the
    // dialog go only when the user says so.
    if (!edited) return true;
    TMessageDlg question;
    question.SetDefaultButton(mbNo);
    return question.ShowDlg(PrefsTr("The graphic-ephemeris settings shown have changes no "
                                    "template holds.\r\nDo you want to load \"%1\" and lose "
                                    "them?")
                                .arg(loadingName),
                            mtConfirmation, {mbYes, mbNo}, 0) == ButtonResult(mbYes);
  }
  if (!err.empty()) {
    MessageDlg(TemplateText(err), mtWarning, {mbOK});
    return false;
  }
  // Settings the template in use already holds need no saving.
  if (!differs) return true;
  // The template in use loaded again brings back what it holds: the changes (the tool bar's
  // period, the dialog's edits) go only on Yes, Enter answering No.
  if (file == loadingFile) {
    TMessageDlg question;
    question.SetDefaultButton(mbNo);
    return question.ShowDlg(
               PrefsTr("The graphic-ephemeris settings differ from the template \"%1\".\r\n"
                       "Loading it again brings back what it holds: the changes are lost.\r\n"
                       "\r\nDo you want to load it?")
                   .arg(TemplateText(name)),
               mtConfirmation, {mbYes, mbNo}, 0) == ButtonResult(mbYes);
  }
  // A template of that name not there yet is written without a question: nothing is
  // overwritten.
  std::error_code ec;
  if (!cbTemplateOverwrite->isChecked() && std::filesystem::exists(file, ec)) {
    TMessageDlg question;
    question.SetDefaultButton(mbCancel);
    const int answer = question.ShowDlg(
        PrefsTr("The graphic-ephemeris settings differ from the template \"%1\".\r\n"
                "Do you want to save them in \"%1\" before \"%2\" is loaded?\r\n\r\n"
                "No: \"%2\" is loaded and the changes are lost.")
            .arg(TemplateText(name), loadingName),
        mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
    if (answer == ButtonResult(mbCancel)) return false;
    if (answer != ButtonResult(mbYes)) return true;
  }
  WithShownGESettings([&] { err = SaveTemplate(file, true, {}, GraphicEphemerisTarget()); });
  if (!err.empty()) {
    MessageDlg(TemplateText(err), mtError, {mbOK});
    return false;
  }
  return true;
}

void TPrefsForm::btTemplateLoadClick() {
  const QListWidgetItem* item = lstTemplates->currentItem();
  if (!item) {
    MessageDlg(PrefsTr("Select the template to load in the list of templates."), mtInformation,
               {mbOK});
    return;
  }
  const std::string name = item->text().toStdString();
  const QString failed = PrefsTr("LoadTemplate(%1) error").arg(item->text());
  std::string file;
  if (const std::string err = TemplateFileName(TplDir, name, kTemplateExt, file); !err.empty()) {
    MessageDlg(failed + QStringLiteral("\r\n") + TemplateText(err), mtError, {mbOK});
    return;
  }
  if (!KeepSettingsBeforeLoading(file, item->text())) return;
  // Read into copies first: a file that is no template changes nothing.
  TGraphicEphemeris ge = Preferences.GraphicEphemeris;
  TChartTypeAttributesA chartTypes = ChartTypeAttributes.at(1);
  TStars stars = Stars;
  std::string message;
  if (!LoadTemplate(file, {ge, chartTypes, stars}, message)) {
    MessageDlg(TemplateText(message), mtWarning, {mbOK});
    MessageDlg(failed, mtError, {mbOK});
    return;
  }
  TIniFile ini(file);
  ini.Load();
  if (!ini.SectionExists(kGESection)) {
    message += (message.empty() ? "" : "\r\n") +
               PrefsTr("The file holds no graphic-ephemeris settings").toStdString();
  }
  if (!message.empty()) {
    MessageDlg(failed + QStringLiteral("\r\n") + TemplateText(message), mtError, {mbOK});
    return;
  }
  Preferences.GraphicEphemeris = std::move(ge);
  ChartTypeAttributes.at(1) = chartTypes;
  Stars = std::move(stars);

  edTemplName->setText(item->text());
  CurrentTemplateName() = name;
  FillGraphicEphemerisControls();
  // The pages show what was loaded, so that OK writes it back as it is.
  FillGEAspectControls();
  for (int i = 0; i < clbGEStars->count() && static_cast<size_t>(i) < Stars.size(); ++i) {
    clbGEStars->SetChecked(i, Stars[static_cast<size_t>(i)].Shown != 0);
  }
  cbGEShowStars->setChecked(Preferences.GraphicEphemeris.ShowStars);
  clbGEStars->setEnabled(cbGEShowStars->isChecked());
  rgChartTypeClick();

  if (cbTemplateExitPrefs->isChecked()) {
    btOKClick();
    return;
  }
  if (MessageDlg(
          PrefsTr("Template \"%1\" loaded.\r\nDo you want to exit Preferences?").arg(item->text()),
          mtInformation, {mbYes, mbNo}) == ButtonResult(mbYes)) {
    btOKClick();
  }
}

void TPrefsForm::btTemplateDeleteClick() {
  QListWidgetItem* item = lstTemplates->currentItem();
  if (!item) {
    MessageDlg(PrefsTr("Select the template to delete in the list of templates."), mtInformation,
               {mbOK});
    return;
  }
  const std::string name = item->text().toStdString();
  if (name == CurrentTemplateName()) {
    MessageDlg(PrefsTr("The template «%1»\r\nis in use and cannot be removed.").arg(item->text()),
               mtInformation, {mbOK});
    return;
  }
  // Yes removes a file the user made: Enter answers No, as the record delete does.
  TMessageDlg question;
  question.SetDefaultButton(mbNo);
  if (question.ShowDlg(PrefsTr("Do you want to remove the template\r\n«%1» ?").arg(item->text()),
                       mtConfirmation, {mbYes, mbNo}, 0) != ButtonResult(mbYes)) {
    return;
  }
  std::string file;
  std::error_code ec;
  if (const std::string err = TemplateFileName(TplDir, name, kTemplateExt, file);
      !err.empty() || !std::filesystem::remove(file, ec)) {
    MessageDlg(PrefsTr("Cannot remove the template «%1»").arg(item->text()) +
                   (ec ? TemplateText("\r\n" + ec.message()) : QString()),
               mtError, {mbOK});
    return;
  }
  delete item;
}

}  // namespace kes
