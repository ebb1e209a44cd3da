#include "core/ui/spin_edit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <type_traits>

#include "core/model/text/number_text.h"
#include "core/ui/message_dlg.h"

namespace kes {
namespace {

constexpr char kCaptionProperty[] = "kesCaption";
constexpr char kGroupProperty[] = "kesGroup";
// Longer texts are no entry of a number: keys beyond them are not taken.
constexpr int kMaxEntryLength = 32;

QString EntryTr(const char* text) {
  return QCoreApplication::translate("TSpinEdit", text);
}

// A caption or title as a message names it: no accelerator marks, one line, no colon.
QString CleanTitle(QString s) {
  s.remove(QLatin1Char('&'));
  s = s.simplified();
  while (s.endsWith(QLatin1Char(':'))) s.chop(1);
  return s.trimmed();
}

QString GroupTitle(const QWidget& field) {
  if (const QString given = CleanTitle(field.property(kGroupProperty).toString());
      !given.isEmpty()) {
    return given;
  }
  const QWidget* child = &field;
  for (const QWidget* p = field.parentWidget(); p; child = p, p = p->parentWidget()) {
    if (const auto* box = qobject_cast<const QGroupBox*>(p)) {
      if (const QString title = CleanTitle(box->title()); !title.isEmpty()) return title;
    }
    if (const auto* stack = qobject_cast<const QStackedWidget*>(p)) {
      if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
        if (const int page = tabs->indexOf(const_cast<QWidget*>(child)); page >= 0) {
          return CleanTitle(tabs->tabText(page));
        }
      }
    }
    if (p->isWindow()) return CleanTitle(p->windowTitle());
  }
  return {};
}

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void ShowInBox(const QString& text) {
  MessageDlg(text, mtWarning, {mbOK});
}

}  // namespace

bool FocusAwayForAWhile(const QFocusEvent& event) {
  return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

QString FieldTitle(const QWidget& field) {
  QString caption = CleanTitle(field.property(kCaptionProperty).toString());
  if (caption.isEmpty()) caption = CleanTitle(field.accessibleName());
  if (caption.isEmpty()) caption = CleanTitle(field.toolTip());
  const QString group = GroupTitle(field);
  if (caption.isEmpty()) return group;
  if (group.isEmpty() || group == caption) return caption;
  return QStringLiteral("%1 (%2)").arg(caption, group);
}

void SetFieldCaption(QWidget& field, const QString& caption, const QString& group) {
  field.setProperty(kCaptionProperty, caption);
  if (!group.isEmpty()) field.setProperty(kGroupProperty, group);
  if (field.accessibleName().isEmpty()) field.setAccessibleName(CleanTitle(caption));
}

std::optional<double> TypedDecimal(const QString& text) {
  static const QRegularExpression kDecimal(
      QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
  QString t = text.trimmed();
  if (!kDecimal.match(t).hasMatch()) return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  try {
    return StrToFloatDot(t.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QString RefusalText(const QString& field, const QString& typed, const QString& reason,
                    const QString& shown) {
  const QString what = typed.trimmed();
  // A field with no name (a control on its own) is the one the user is in.
  const QString prefix = field.isEmpty() ? QString() : field + QStringLiteral(": ");
  QString text = what.isEmpty() ? prefix + EntryTr("The field was left empty.")
                                : prefix + EntryTr("«%1» is not taken.").arg(what);
  if (!reason.isEmpty()) text += QStringLiteral("\r\n") + reason;
  return text + QStringLiteral("\r\n") + EntryTr("The value shown before (%1) is kept.").arg(shown);
}

QString WholeRangeReason(int min, int max) {
  return EntryTr("The value must be a whole number in %1..%2.").arg(min).arg(max);
}

QString DecimalRangeReason(const QString& min, const QString& max) {
  return EntryTr("The value must be a number in %1..%2.").arg(min, max);
}

template <class Base>
TEntrySpin<Base>::TEntrySpin(QWidget* parent) : Base(parent) {
  // Numbers as the program writes them everywhere: no group separators, a point.
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  this->setLocale(c);
  this->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

template <class Base>
QString TEntrySpin<Base>::Bare(QString text) const {
  if (!this->prefix().isEmpty() && text.startsWith(this->prefix())) {
    text.remove(0, this->prefix().size());
  }
  if (!this->suffix().isEmpty() && text.endsWith(this->suffix())) text.chop(this->suffix().size());
  return text;
}

template <class Base>
QValidator::State TEntrySpin<Base>::validate(QString& input, int& pos) const {
  const QString number = Bare(input).trimmed();
  QString copy = input;
  bool plain = false;
  if constexpr (std::is_same_v<Base, QDoubleSpinBox>) {
    static const QRegularExpression kDecimal(QStringLiteral("^[+-]?[0-9]*([.,][0-9]*)?$"));
    plain = kDecimal.match(number).hasMatch();
    // The comma is the decimal separator, as the point is.
    if (plain) copy.replace(QLatin1Char(','), QLatin1Char('.'));
  } else {
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]*$"));
    plain = kWhole.match(number).hasMatch();
  }
  if (plain) {
    int at = pos;
    QValidator::State state = Base::validate(copy, at);
    if (state == QValidator::Acceptable && Rule && !Rule(this->valueFromText(copy)).isEmpty()) {
      state = QValidator::Intermediate;
    }
    if (state != QValidator::Invalid) {
      if (copy != input) {
        input = copy;
        pos = std::min(at, static_cast<int>(input.size()));
      }
      return state;
    }
  }
  // Not a value of the range (yet): kept as typed, and refused if the entry ends so.
  return input.size() <= kMaxEntryLength ? QValidator::Intermediate : QValidator::Invalid;
}

template <class Base>
void TEntrySpin<Base>::fixup(QString&) const {
  // Nothing is made of a text that is no value: the base would drop the commas, taking
  // "2,5" for 25.
}

template <class Base>
template <class Handle>
bool TEntrySpin<Base>::EndEntry(Handle handle) {
  if (this->hasAcceptableInput()) {
    typing_ = false;
    handle();
    return true;
  }
  const QString typed = Bare(this->lineEdit()->displayText());
  // A value of the range that a rule refuses is said with the rule's reason.
  QString reason = RangeReason();
  if (Rule) {
    QString copy = typed;
    int at = 0;
    const auto saved = std::exchange(Rule, nullptr);
    const bool inRange = validate(copy, at) == QValidator::Acceptable;
    Rule = saved;
    if (inRange) reason = Rule(this->valueFromText(copy));
  }
  // The value before the entry is back before the spin box's own end of the entry, which
  // tells the form (editingFinished) of the value it then holds. Shown again even where the
  // value is the same: the text must be the value's.
  const auto back = typing_ ? entryStart_ : this->value();
  typing_ = false;
  this->setValue(back);
  handle();
  const QString text = RefusalText(FieldTitle(*this), typed, reason, this->textFromValue(back));
  if (ShowRefusal) {
    ShowRefusal(text);
  } else {
    ShowInBox(text);
  }
  if (OnRefused) OnRefused();
  return false;
}

template <class Base>
bool TEntrySpin<Base>::TakeEntry() {
  return EndEntry([this] { this->interpretText(); });
}

template <class Base>
void TEntrySpin<Base>::stepBy(int steps) {
  // A step from a text that is no value would silently put another value in its place first.
  if (!this->hasAcceptableInput() && !EndEntry([] {})) return;
  Base::stepBy(steps);
}

template <class Base>
void TEntrySpin<Base>::focusOutEvent(QFocusEvent* event) {
  // A menu or another window taking the focus for a while: the entry goes on when the user
  // comes back.
  if (FocusAwayForAWhile(*event) && !this->hasAcceptableInput()) {
    QCoreApplication::sendEvent(this->lineEdit(), event);
    QWidget::focusOutEvent(event);
    return;
  }
  EndEntry([&] { Base::focusOutEvent(event); });
}

template <class Base>
void TEntrySpin<Base>::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(*event)) {
    const bool taken = EndEntry([&] { Base::keyPressEvent(event); });
    if (!taken || OnEnter) event->accept();
    if (taken && OnEnter) OnEnter();
    return;
  }
  const QString before = this->lineEdit()->text();
  const auto value = this->value();
  Base::keyPressEvent(event);
  if (!typing_ && this->lineEdit()->text() != before) {
    typing_ = true;
    entryStart_ = value;
  }
}

template class TEntrySpin<QSpinBox>;
template class TEntrySpin<QDoubleSpinBox>;

QString TSpinEdit::RangeReason() const {
  return WholeRangeReason(minimum(), maximum());
}

double TFloatSpinEdit::valueFromText(const QString& text) const {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return QDoubleSpinBox::valueFromText(t);
}

QString TFloatSpinEdit::RangeReason() const {
  QString reason = DecimalRangeReason(textFromValue(minimum()), textFromValue(maximum()));
  if (decimals() > 0) {
    reason += QLatin1Char(' ') + EntryTr("Decimal places: %1 at most.").arg(decimals());
  }
  return reason;
}

TNumberEntry::TNumberEntry(QLineEdit* edit, TCheck check)
    : QObject(edit), edit_(edit), check_(std::move(check)), shown_(edit->text()) {
  edit->installEventFilter(this);
  // What a form writes into the edit is the text shown; the user's keys leave the edit
  // modified.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!edit_->isModified()) shown_ = text;
  });
}

bool TNumberEntry::EndEntry() {
  const QString text = edit_->text();
  if (text == shown_) return true;
  const QString reason = check_(text);
  if (reason.isEmpty()) {
    shown_ = text;
    edit_->setModified(false);
    if (OnTaken) OnTaken();
    return true;
  }
  edit_->setText(shown_);
  const QString message = RefusalText(FieldTitle(*edit_), text, reason, shown_);
  if (ShowRefusal) {
    ShowRefusal(message);
  } else {
    ShowInBox(message);
  }
  if (OnRefused) OnRefused();
  return false;
}

bool TNumberEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  switch (event->type()) {
    case QEvent::FocusOut:
      if (!FocusAwayForAWhile(*static_cast<QFocusEvent*>(event))) EndEntry();
      break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsEnter(*key) && !EndEntry()) {
        event->accept();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace kes
