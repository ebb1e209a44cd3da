// The program's message box, TMessageDlg: a box with an icon, a word-wrapped message and a
// row of buttons, and beside that a "don't show this message again" check box whose state
// can be remembered in an ini file together with the answer (a suppressed box returns the
// remembered answer without showing), a time-out with a visible countdown, a progress gauge,
// a custom icon and caption, and a modeless mode.
//
// Results are the box's own codes (OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7,
// All 8, No to all 9, Yes to all 10), never QMessageBox's. Escape and the window's close
// button give the result of the cancel button (Cancel, else No, else OK) and do nothing in
// a box without one.
//
// Every modal box is run through RunMessageForm, so that tests can answer a box as a user
// would (TScopedMessageFormRunner) without a modal loop.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "core/model/base/const_table.h"

namespace kes {

class TMessageForm;

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the buttons stand in a box.
enum TMsgDlgBtn : uint8_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
inline constexpr int kMsgDlgBtnCount = 11;
using TMsgDlgButtons = TSmallSet;

// The result a time-out gives; the values are the results of the buttons.
enum TTimeOutResult : uint8_t {
  trNone,
  trOk,
  trCancel,
  trAbort,
  trRetry,
  trIgnore,
  trYes,
  trNo,
  trAll,
  trNoToAll,
  trYesToAll
};

// The result of a button (Help: 0).
int ButtonResult(TMsgDlgBtn button);
// The caption a box shows on a button, in the interface language ("&Yes").
QString ButtonCaption(TMsgDlgBtn button);

// Missing ini settings of a box with the check box, and a reserved IniItem.
class EMsgDlgError : public std::runtime_error {
 public:
  explicit EMsgDlgError(const std::string& what) : std::runtime_error(what) {}
};

// Shows a modal message form and returns its result. The program runs the form's own loop;
// a test puts in a runner that reads the form, presses its buttons and returns the result.
using TMessageFormRunner = std::function<int(TMessageForm&)>;
int RunMessageForm(TMessageForm& form);

class TScopedMessageFormRunner {
 public:
  explicit TScopedMessageFormRunner(TMessageFormRunner runner);
  ~TScopedMessageFormRunner();
  TScopedMessageFormRunner(const TScopedMessageFormRunner&) = delete;
  TScopedMessageFormRunner& operator=(const TScopedMessageFormRunner&) = delete;

 private:
  TMessageFormRunner previous_;
};

// Opens a help topic (help file, context). The main window installs the program's help;
// without it the Help button does nothing.
using THelpHandler = std::function<void(const QString& helpFile, int helpContext)>;
THelpHandler SetHelpHandler(THelpHandler handler);  // returns the handler it replaces

class TMessageDlg : public QObject {
 public:
  // Shown in the interface language (the data module's translations).
  static constexpr const char* kDefaultCheckBoxCaption =
      QT_TRANSLATE_NOOP("TDM", "&Don't show this message again.");
  static constexpr const char* kReservedItem = "MsgDlgValue";

  explicit TMessageDlg(QObject* owner = nullptr);
  ~TMessageDlg() override;

  // Sets Msg, DlgType, Buttons and HelpContext, then Execute.
  int ShowDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

  // The result of the button pressed, the time-out result, or the remembered result of a
  // suppressed box; 0 in modeless mode. EMsgDlgError for missing ini settings (with the
  // check box on and AllowBlankINI off).
  int Execute();

  void SetCheckBoxState(bool checked) { checkState_ = checked; }
  bool GetCheckBoxState() const { return checkState_; }
  // Whether the last Execute found the box suppressed, or the user ticked its check box.
  bool Suppressed() const { return suppressed_; }

  // One second of the time-out: the countdown shows the seconds left; at 0 the box closes
  // with the time-out result (trNone closes nothing) and the timer stops.
  void CountdownTick();

  // The form being shown, or none.
  TMessageForm* Form() const;

  bool AllowBlankINI() const { return allowBlankIni_; }
  void SetAllowBlankINI(bool v) { allowBlankIni_ = v; }
  const QString& CustomCaption() const { return customCaption_; }
  void SetCustomCaption(const QString& v) { customCaption_ = v; }
  uint8_t TimeOut() const { return timeOut_; }
  void SetTimeOut(uint8_t seconds) { timeOut_ = seconds; }
  const QString& Msg() const { return msg_; }
  void SetMsg(const QString& message);  // a showing form's message changes at once
  TMsgDlgType DlgType() const { return dlgType_; }
  void SetDlgType(TMsgDlgType v) { dlgType_ = v; }
  TMsgDlgButtons Buttons() const { return buttons_; }
  void SetButtons(TMsgDlgButtons v) { buttons_ = v; }
  bool CheckBox() const { return checkBox_; }
  void SetCheckBox(bool v) { checkBox_ = v && !modeless_; }
  const QColor& Color() const { return color_; }
  void SetColor(const QColor& v) { color_ = v; }
  const QFont& ButtonFont() const { return buttonFont_; }
  void SetButtonFont(const QFont& v) { buttonFont_ = v; }
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& v) { font_ = v; }
  // The ini file (UTF-8 path), or with UseRegistry the key, as the user's registry file
  // keeps it (section "<IniFile>\<IniSection>").
  const QString& IniFile() const { return iniFile_; }
  void SetIniFile(const QString& v) { iniFile_ = v; }
  const QString& IniSection() const { return iniSection_; }
  void SetIniSection(const QString& v) { iniSection_ = v; }
  const QString& IniItem() const { return iniItem_; }
  void SetIniItem(const QString& v);  // EMsgDlgError for "MsgDlgValue" in any case
  bool UseRegistry() const { return useRegistry_; }
  void SetUseRegistry(bool v) { useRegistry_ = v; }
  TTimeOutResult TimeOutResult() const { return timeOutResult_; }
  void SetTimeOutResult(TTimeOutResult v) { timeOutResult_ = v; }
  const QString& CheckBoxCaption() const { return checkBoxCaption_; }
  void SetCheckBoxCaption(const QString& v);  // empty restores the default
  const QIcon& CustomIcon() const { return customIcon_; }
  void SetCustomIcon(const QIcon& v) { customIcon_ = v; }
  const QString& HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& v) { helpFile_ = v; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int v) { helpContext_ = v; }
  int GaugeMaxValue() const { return gaugeMaxValue_; }
  void SetGaugeMaxValue(int v) { gaugeMaxValue_ = v; }
  const QColor& GaugeForeColor() const { return gaugeForeColor_; }
  void SetGaugeForeColor(const QColor& v) { gaugeForeColor_ = v; }
  const QColor& GaugeBackColor() const { return gaugeBackColor_; }
  void SetGaugeBackColor(const QColor& v) { gaugeBackColor_ = v; }
  bool GaugeShowText() const { return gaugeShowText_; }
  void SetGaugeShowText(bool v) { gaugeShowText_ = v; }
  bool Modeless() const { return modeless_; }
  void SetModeless(bool v);  // true turns CheckBox off
  bool ShowCountdown() const { return showCountdown_; }
  void SetShowCountdown(bool v) { showCountdown_ = v; }
  // The button Enter presses; without one (or one the box lacks) OK, else Yes, else Retry.
  // A question whose Yes destroys data has No here.
  void SetDefaultButton(TMsgDlgBtn button) { defaultButton_ = button; }
  QString Version() const { return QStringLiteral("1.3"); }

  // The result the time-out gives: TimeOutResult when its button is in the box (or it is
  // trNone), else the result of the box's first button in table order (Help aside).
  int EffectiveTimeOutResult() const;

 private:
  TMessageForm* CreateMessageForm();
  void ReadDlgState(int& result);
  void SaveDlgState(int result);
  bool IniSettingsComplete() const;

  bool allowBlankIni_ = false;
  QString customCaption_;
  uint8_t timeOut_ = 0;
  QString msg_;
  TMsgDlgType dlgType_ = mtWarning;
  TMsgDlgButtons buttons_{mbOK};
  bool checkBox_ = false;
  QColor color_;
  QFont buttonFont_;
  QFont font_;
  QString iniFile_;
  QString iniSection_;
  QString iniItem_;
  bool useRegistry_ = false;
  TTimeOutResult timeOutResult_ = trCancel;
  QString checkBoxCaption_ = QString::fromLatin1(kDefaultCheckBoxCaption);
  QIcon customIcon_;
  QString helpFile_;
  int helpContext_ = 0;
  int gaugeMaxValue_ = 0;
  QColor gaugeForeColor_ = Qt::blue;
  QColor gaugeBackColor_;
  bool gaugeShowText_ = true;
  bool modeless_ = false;
  bool showCountdown_ = false;
  int defaultButton_ = -1;  // a TMsgDlgBtn, or -1 for the rule

  bool checkState_ = false;
  bool suppressed_ = false;
  uint8_t counter_ = 0;
  QPointer<TMessageForm> form_;
  QTimer timer_;
};

// A box without check box or time-out: the message, the type's caption and icon, the
// buttons; returns the result (the stand-in of the platform's own message box).
int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int helpContext = 0);

// The same with caption in place of the type's own caption (the type's icon stays).
int CaptionedMessageDlg(const QString& caption, const QString& message, TMsgDlgType type,
                        TMsgDlgButtons buttons);

// An information box with one OK button, captioned "Vorlange: " + title.
void ShowInfoBox(const QString& title, const QString& text);

}  // namespace kes
