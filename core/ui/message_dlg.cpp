#include "core/ui/message_dlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/model/base/errors.h"
#include "core/store/ini_file.h"
#include "core/store/settings_binder.h"
#include "core/ui/application_title.h"
#include "core/ui/message_form.h"

namespace kes {
namespace {

struct TButtonSpec {
  const char* Name;
  const char* Caption;
  int Result;
};

// Captions are translated in the data module's context, as its localisation holds them.
constexpr std::array<TButtonSpec, kMsgDlgBtnCount> kButtons = {{
    {"Yes", QT_TRANSLATE_NOOP("TDM", "&Yes"), 6},
    {"No", QT_TRANSLATE_NOOP("TDM", "&No"), 7},
    {"OK", QT_TRANSLATE_NOOP("TDM", "OK"), 1},
    {"Cancel", QT_TRANSLATE_NOOP("TDM", "Cancel"), 2},
    {"Abort", QT_TRANSLATE_NOOP("TDM", "&Abort"), 3},
    {"Retry", QT_TRANSLATE_NOOP("TDM", "&Retry"), 4},
    {"Ignore", QT_TRANSLATE_NOOP("TDM", "&Ignore"), 5},
    {"All", QT_TRANSLATE_NOOP("TDM", "&All"), 8},
    {"NoToAll", QT_TRANSLATE_NOOP("TDM", "N&o to All"), 9},
    {"YesToAll", QT_TRANSLATE_NOOP("TDM", "Yes to &All"), 10},
    {"Help", QT_TRANSLATE_NOOP("TDM", "Help"), 0},
}};

constexpr std::array<const char*, 4> kCaptions = {
    QT_TRANSLATE_NOOP("TDM", "Warning"), QT_TRANSLATE_NOOP("TDM", "Error"),
    QT_TRANSLATE_NOOP("TDM", "Information"), QT_TRANSLATE_NOOP("TDM", "Confirm")};

constexpr std::array<QStyle::StandardPixmap, 4> kIcons = {
    QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxQuestion};

constexpr int kIconSize = 32;
constexpr int kCheckBoxSpace = 26;  // pixels the check box adds above the buttons
constexpr int kGaugeHeight = 12;

QString Tr(const char* text) {
  return QCoreApplication::translate("TDM", text);
}

int MulDivDown(int a, int b, int c) {
  return static_cast<int>(static_cast<long long>(a) * b / c);
}

QString PlainCaption(QString caption) {
  return caption.remove(QLatin1Char('&'));
}

// The widths of the text's widest line and of its widest run without a space, whole pixels
// with the fractions the text's layout adds up.
QSize WidestLineAndWord(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  const auto width = [&metrics](const QString& s) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(s))) + 1;
  };
  QSize widest;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    widest.setWidth(std::max(widest.width(), width(line)));
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      widest.setHeight(std::max(widest.height(), width(word)));
    }
  }
  return widest;
}

TMessageFormRunner& Runner() {
  static TMessageFormRunner runner;
  return runner;
}

THelpHandler& HelpHandler() {
  static THelpHandler handler;
  return handler;
}

// The user's own settings file, in place of the registry of the current user.
QString RegistryFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Kestrion/registry.ini");
}

}  // namespace

int ButtonResult(TMsgDlgBtn button) {
  return kButtons[button].Result;
}

QString ButtonCaption(TMsgDlgBtn button) {
  return Tr(kButtons[button].Caption);
}

int RunMessageForm(TMessageForm& form) {
  if (Runner()) return Runner()(form);
  return form.exec();
}

TScopedMessageFormRunner::TScopedMessageFormRunner(TMessageFormRunner runner)
    : previous_(std::exchange(Runner(), std::move(runner))) {}

TScopedMessageFormRunner::~TScopedMessageFormRunner() {
  Runner() = std::move(previous_);
}

THelpHandler SetHelpHandler(THelpHandler handler) {
  return std::exchange(HelpHandler(), std::move(handler));
}

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent) {}

void TMessageForm::reject() {
  if (cancelResult_ > 0) done(cancelResult_);
}

TMessageDlg::TMessageDlg(QObject* owner)
    : QObject(owner),
      color_(QApplication::palette().color(QPalette::Window)),
      buttonFont_(QApplication::font()),
      font_(QApplication::font()),
      gaugeBackColor_(QApplication::palette().color(QPalette::Window)) {
  timer_.setInterval(1000);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { CountdownTick(); });
}

// A modeless form may outlive its box: its connections to the box end with the box.
TMessageDlg::~TMessageDlg() = default;

TMessageForm* TMessageDlg::Form() const {
  return form_;
}

void TMessageDlg::SetMsg(const QString& message) {
  msg_ = message;
  if (form_ && form_->message_) {
    form_->message_->setText(
        QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

void TMessageDlg::SetIniItem(const QString& v) {
  if (v.toUpper() == QString::fromLatin1(kReservedItem).toUpper()) {
    throw EMsgDlgError(
        "MsgDlgValue is reserved for internal use by this component.\nPlease select another "
        "name for the IniItem property.");
  }
  iniItem_ = v;
}

void TMessageDlg::SetCheckBoxCaption(const QString& v) {
  checkBoxCaption_ = v.isEmpty() ? QString::fromLatin1(kDefaultCheckBoxCaption) : v;
}

void TMessageDlg::SetModeless(bool v) {
  modeless_ = v;
  if (v) checkBox_ = false;
}

int TMessageDlg::EffectiveTimeOutResult() const {
  if (timeOutResult_ == trNone) return 0;
  for (int b = 0; b < kMsgDlgBtnCount; ++b) {
    if (buttons_.Contains(b) && kButtons[b].Result == timeOutResult_) return timeOutResult_;
  }
  for (int b = 0; b < kMsgDlgBtnCount; ++b) {
    if (b != mbHelp && buttons_.Contains(b)) return kButtons[b].Result;
  }
  return timeOutResult_;
}

int TMessageDlg::ShowDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                         int helpContext) {
  SetMsg(message);
  dlgType_ = type;
  buttons_ = buttons;
  helpContext_ = helpContext;
  return Execute();
}

bool TMessageDlg::IniSettingsComplete() const {
  return !iniFile_.isEmpty() && !iniSection_.isEmpty() && !iniItem_.isEmpty();
}

namespace {

struct TIniPlace {
  std::string File;
  std::string Section;
};

TIniPlace IniPlace(bool useRegistry, const QString& file, const QString& section) {
  if (useRegistry) {
    return {RegistryFileName().toStdString(), (file + QLatin1Char('\\') + section).toStdString()};
  }
  return {file.toStdString(), section.toStdString()};
}

// Each item keeps its own result; "MsgDlgValue" is read only where an item has none, as
// an older file may hold the answer there alone.
std::string ResultKey(const QString& item) {
  return item.toStdString() + ".Result";
}

}  // namespace

void TMessageDlg::ReadDlgState(int& result) {
  const TIniPlace place = IniPlace(useRegistry_, iniFile_, iniSection_);
  TIniFile ini(place.File);
  ini.Load();  // an unreadable file reads as empty: the box shows
  suppressed_ = ini.ReadBool(place.Section, iniItem_.toStdString(), false);
  result = ini.ReadInteger(place.Section, ResultKey(iniItem_),
                           ini.ReadInteger(place.Section, kReservedItem, 0));
}

void TMessageDlg::SaveDlgState(int result) {
  if (timeOut_ > 0) timer_.stop();
  if (!IniSettingsComplete() || !checkBox_) return;
  const TIniPlace place = IniPlace(useRegistry_, iniFile_, iniSection_);
  if (useRegistry_) QDir().mkpath(QFileInfo(QString::fromStdString(place.File)).path());
  TIniFile ini(place.File);
  // A file that cannot be read is not overwritten; the answer is then not remembered.
  if (!LoadForUpdate(ini).empty()) return;
  try {
    ini.WriteBool(place.Section, iniItem_.toStdString(), suppressed_);
    ini.WriteInteger(place.Section, ResultKey(iniItem_), result);
    ini.WriteInteger(place.Section, kReservedItem, result);
  } catch (const ConvertError&) {
    return;  // a section or item the file cannot hold
  }
  ini.UpdateFile();
}

int TMessageDlg::Execute() {
  suppressed_ = false;
  int result = 0;
  if (checkBox_) {
    if (!allowBlankIni_) {
      if (iniFile_.isEmpty()) throw EMsgDlgError("IniFile property not specified");
      if (iniSection_.isEmpty()) throw EMsgDlgError("IniSection property not specified");
      if (iniItem_.isEmpty()) throw EMsgDlgError("IniItem property not specified");
    }
    if (IniSettingsComplete()) ReadDlgState(result);
  }
  if (suppressed_) return result;

  TMessageForm* form = CreateMessageForm();
  form_ = form;
  if (form->dontShowAgain_) form->dontShowAgain_->setChecked(checkState_);
  if (timeOut_ > 0) {
    if (form->countdown_) form->countdown_->setText(QString::number(timeOut_));
    counter_ = timeOut_;
    timer_.start();
  }

  if (modeless_) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form, &QDialog::finished, this, [this](int r) { SaveDlgState(r); });
    form->show();
    form->repaint();
    return 0;
  }
  const std::unique_ptr<TMessageForm> owned(form);
  result = RunMessageForm(*form);
  if (form->dontShowAgain_) suppressed_ = checkState_ = form->dontShowAgain_->isChecked();
  form_ = nullptr;
  SaveDlgState(result);
  return result;
}

void TMessageDlg::CountdownTick() {
  if (counter_ > 0) --counter_;
  if (showCountdown_ && form_ && form_->countdown_) {
    form_->countdown_->setText(QString::number(counter_));
  }
  if (counter_ > 0) return;
  timer_.stop();
  const int result = EffectiveTimeOutResult();
  if (result != 0 && form_) form_->done(result);
}

TMessageForm* TMessageDlg::CreateMessageForm() {
  auto* form = new TMessageForm;
  form->setFont(font_);
  form->setLayoutDirection(QGuiApplication::layoutDirection());
  form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, color_);
  form->setPalette(palette);
  form->setAutoFillBackground(true);
  form->setWindowTitle(dlgType_ == mtCustom
                           ? (customCaption_.isEmpty() ? ApplicationTitle() : customCaption_)
                           : Tr(kCaptions[dlgType_]));

  // Sizes from the form font's average character width and height.
  const QFontMetrics metrics(font_);
  const int w = metrics.horizontalAdvance(
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                52;
  const int h = metrics.height();
  const int hMargin = MulDivDown(8, w, 4);
  const int vMargin = MulDivDown(8, h, 8);
  const int hSpacing = MulDivDown(10, w, 4);
  int vSpacing = MulDivDown(10, h, 8);
  const int buttonSpacing = MulDivDown(4, w, 4);
  const QFontMetrics buttonMetrics(buttonFont_);
  int buttonWidth = MulDivDown(50, w, 4);
  for (int b = 0; b < kMsgDlgBtnCount; ++b) {
    if (!buttons_.Contains(b)) continue;
    buttonWidth = std::max(
        buttonWidth, buttonMetrics.horizontalAdvance(PlainCaption(Tr(kButtons[b].Caption))) + 8);
  }
  const int buttonHeight = MulDivDown(14, h, 8);
  if (checkBox_) vSpacing += kCheckBoxSpace;

  auto* outer = new QVBoxLayout(form);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(hMargin, vMargin, hMargin, vMargin);
  body->setSpacing(vSpacing);
  outer->addLayout(body);

  auto* top = new QHBoxLayout;
  top->setSpacing(hSpacing);
  QIcon icon;
  if (dlgType_ == mtCustom) {
    icon = customIcon_;
  } else {
    icon = form->style()->standardIcon(kIcons[dlgType_], nullptr, form);
  }
  if (!icon.isNull()) {
    form->image_ = new QLabel(form);
    form->image_->setObjectName(QStringLiteral("Image"));
    form->image_->setPixmap(icon.pixmap(kIconSize, kIconSize));
    form->image_->setFixedSize(kIconSize, kIconSize);
    top->addWidget(form->image_, 0, Qt::AlignTop);
  }
  form->message_ = new QLabel(form);
  form->message_->setObjectName(QStringLiteral("Message"));
  form->message_->setTextFormat(Qt::PlainText);
  form->message_->setWordWrap(true);
  const QString shown = QString(msg_).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // A line wraps only beyond half the screen's width; a word wider than that (a file's
    // path) widens the box as far as the screen allows, so that it is not broken inside.
    const int half = screen->availableGeometry().width() / 2;
    const int room =
        screen->availableGeometry().width() * 9 / 10 - 2 * hMargin - kIconSize - hSpacing;
    const QSize widest = WidestLineAndWord(shown, form->message_->font());
    const int least = std::max(std::min(widest.width(), half), std::min(widest.height(), room));
    form->message_->setMinimumWidth(std::max(0, least));
    form->message_->setMaximumWidth(std::max(half, least));
  }
  form->message_->setText(shown);
  top->addWidget(form->message_, 1, Qt::AlignTop);
  body->addLayout(top);

  if (checkBox_) {
    const bool standard = checkBoxCaption_ == QLatin1String(kDefaultCheckBoxCaption);
    form->dontShowAgain_ =
        new QCheckBox(standard ? Tr(kDefaultCheckBoxCaption) : checkBoxCaption_, form);
    form->dontShowAgain_->setObjectName(QStringLiteral("DontShowAgain"));
    body->addWidget(form->dontShowAgain_, 0, Qt::AlignLeft);
  }

  auto* row = new QHBoxLayout;
  row->setSpacing(buttonSpacing);
  row->addStretch();
  const auto hasButton = [this](TMsgDlgBtn b) { return buttons_.Contains(b); };
  const TMsgDlgBtn defaultButton =
      defaultButton_ >= 0 && hasButton(static_cast<TMsgDlgBtn>(defaultButton_))
          ? static_cast<TMsgDlgBtn>(defaultButton_)
      : hasButton(mbOK)  ? mbOK
      : hasButton(mbYes) ? mbYes
                         : mbRetry;
  for (int b = 0; b < kMsgDlgBtnCount; ++b) {
    if (!buttons_.Contains(b)) continue;
    const TButtonSpec& spec = kButtons[b];
    auto* button = new QPushButton(Tr(spec.Caption), form);
    button->setObjectName(QString::fromLatin1(spec.Name));
    button->setFont(buttonFont_);
    button->setMinimumSize(buttonWidth, buttonHeight);
    button->setAutoDefault(false);
    if (b == defaultButton) {
      button->setDefault(true);
      button->setFocus();
    }
    if (b == mbHelp) {
      QObject::connect(button, &QPushButton::clicked, this, [this] {
        if (HelpHandler()) HelpHandler()(helpFile_, helpContext_);
      });
    } else {
      const int result = spec.Result;
      QObject::connect(button, &QPushButton::clicked, form, [form, result] { form->done(result); });
    }
    form->buttons_[b] = button;
    row->addWidget(button);
  }
  row->addStretch();
  body->addLayout(row);
  form->cancelResult_ = hasButton(mbCancel) ? ButtonResult(mbCancel)
                        : hasButton(mbNo)   ? ButtonResult(mbNo)
                        : hasButton(mbOK)   ? ButtonResult(mbOK)
                                            : 0;

  if (timeOut_ > 0 && showCountdown_) {
    form->countdown_ = new QLabel(form);
    form->countdown_->setObjectName(QStringLiteral("Countdown"));
    form->countdown_->setAlignment(Qt::AlignRight);
    auto* countdown = new QHBoxLayout;
    countdown->setContentsMargins(0, 0, 10, 0);
    countdown->addStretch();
    countdown->addWidget(form->countdown_);
    outer->addLayout(countdown);
  }
  if (gaugeMaxValue_ > 0) {
    form->gauge_ = new QProgressBar(form);
    form->gauge_->setObjectName(QStringLiteral("Gauge"));
    form->gauge_->setFixedHeight(kGaugeHeight);
    form->gauge_->setRange(0, gaugeMaxValue_);
    form->gauge_->setValue(0);
    form->gauge_->setTextVisible(gaugeShowText_);
    QPalette gauge = form->gauge_->palette();
    gauge.setColor(QPalette::Highlight, gaugeForeColor_);
    gauge.setColor(QPalette::Base, gaugeBackColor_);
    gauge.setColor(QPalette::Window, gaugeBackColor_);
    form->gauge_->setPalette(gauge);
    outer->addWidget(form->gauge_);
  }

  form->adjustSize();
  form->setFixedSize(form->size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    form->move(screen->availableGeometry().center() - form->rect().center());
  }
  return form;
}

int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  TMessageDlg dlg;
  return dlg.ShowDlg(message, type, buttons, helpContext);
}

int CaptionedMessageDlg(const QString& caption, const QString& message, TMsgDlgType type,
                        TMsgDlgButtons buttons) {
  TMessageDlg dlg;
  dlg.SetCustomCaption(caption);
  if (type != mtCustom) {
    dlg.SetCustomIcon(QApplication::style()->standardIcon(kIcons[type]));
  }
  return dlg.ShowDlg(message, mtCustom, buttons, 0);
}

void ShowInfoBox(const QString& title, const QString& text) {
  CaptionedMessageDlg(QStringLiteral("Vorlange: ") + title, text, mtInformation, {mbOK});
}

}  // namespace kes
