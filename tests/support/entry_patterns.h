// The ways people type a number into a field and end the entry, as one table the tests of
// the forms run over their number fields: a row is a field (its object name, its range, the
// name its messages give it) and the harness makes, for each pattern, the text typed and the
// value the field must hold and store afterwards. A number of the range is taken as typed;
// anything else is refused whole: the value shown before stays and one message names the
// field. Escape gives the entry up.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <cstdint>

namespace kes::test {

enum TEntryKind : uint8_t {
  ekOverFromStart,  // Home, the new number, then the old digits after it deleted
  ekReplaced,       // everything selected and the new number typed
  ekAbove,          // a number above the range
  ekBelow,          // a number below the range
  ekCleared,        // everything deleted
  ekLeadingZeros,   // "00" and the new number
  ekSign,           // "+" and the new number, or a negative one where the range has some
  ekDecimalComma,   // the new number and ",5"
  ekDecimalPoint,   // the new number and ".5"
  ekPasted,         // the new number with blanks around it, pasted
};

struct TEntryPattern {
  const char* Name;
  TEntryKind Kind;
};

inline constexpr TEntryPattern kEntryPatterns[] = {
    {"typed over the value shown from its first character", ekOverFromStart},
    {"selected and replaced", ekReplaced},
    {"above the range", ekAbove},
    {"below the range", ekBelow},
    {"cleared", ekCleared},
    {"leading zeros", ekLeadingZeros},
    {"a sign", ekSign},
    {"a decimal comma", ekDecimalComma},
    {"a decimal point", ekDecimalPoint},
    {"pasted with blanks", ekPasted},
};

enum TEntryEnd : uint8_t { eeEnter, eeTab, eeClick, eeEscape };

inline const char* EndName(TEntryEnd end) {
  switch (end) {
    case eeEnter:
      return "Enter";
    case eeTab:
      return "Tab";
    case eeClick:
      return "a click elsewhere";
    case eeEscape:
      return "Escape";
  }
  return "?";
}

// A number field of a form.
struct TNumberField {
  const char* Name;  // the object name
  double Min;        // the range it takes
  double Max;
  const char* Title;      // what its messages call it
  bool Fraction = false;  // it takes a decimal fraction
  int Step = 1;           // it takes Min, Min + Step, ... (a width that must be odd: 2)
};

// What a pattern types into a field that shows before, and what the field holds afterwards.
struct TEntryCase {
  QString Typed;
  double Expected = 0;
  bool Refused = false;
};

inline QString NumberText(double v) {
  return QString::number(v, 'g', 10);
}

inline TEntryCase MakeEntryCase(const TNumberField& f, TEntryKind kind, double before) {
  // A whole number of the range, not negative (so that zeros can lead it), other than the
  // one shown, with room for half a unit above it.
  const double low = std::max(f.Min, 0.0);
  double n = std::ceil(low + (f.Max - low) / 3);
  if (f.Step > 1) n = f.Min + f.Step * std::ceil((n - f.Min) / f.Step);
  if (n == before) n = n + f.Step <= f.Max - 0.5 ? n + f.Step : n - f.Step;
  const QString typed = NumberText(n);
  const TEntryCase refused{QString(), before, true};
  switch (kind) {
    case ekOverFromStart:
    case ekReplaced:
      return {typed, n, false};
    case ekAbove:
      return {NumberText(f.Max + 1), before, true};
    case ekBelow:
      return {NumberText(f.Min - 1), before, true};
    case ekCleared:
      return refused;
    case ekLeadingZeros:
      return {QStringLiteral("00") + typed, n, false};
    case ekSign:
      if (f.Min <= -3) {
        const double minus = before == -2 ? -3 : -2;
        return {NumberText(minus), minus, false};
      }
      return {QStringLiteral("+") + typed, n, false};
    case ekDecimalComma:
    case ekDecimalPoint: {
      const QString text =
          typed + (kind == ekDecimalComma ? QStringLiteral(",5") : QStringLiteral(".5"));
      if (!f.Fraction) return {text, before, true};
      return {text, n + 0.5, false};
    }
    case ekPasted:
      return {QStringLiteral("  ") + typed + QStringLiteral("  "), n, false};
  }
  return refused;
}

inline void SelectAllIn(QWidget* field) {
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
    spin->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
  }
}

// Types the case into the field, key by key, and ends the entry; elsewhere takes the focus
// for a click outside the field (it gets the focus as a mouse click gives it).
inline void TypeEntry(QWidget* field, TEntryKind kind, const TEntryCase& c, TEntryEnd end,
                      QWidget* elsewhere) {
  field->setFocus(Qt::MouseFocusReason);
  switch (kind) {
    case ekOverFromStart:
      QTest::keyClick(field, Qt::Key_Home);
      QTest::keyClicks(field, c.Typed);
      QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
      QTest::keyClick(field, Qt::Key_Delete);
      break;
    case ekCleared:
      SelectAllIn(field);
      QTest::keyClick(field, Qt::Key_Backspace);
      break;
    case ekPasted:
      QApplication::clipboard()->setText(c.Typed);
      SelectAllIn(field);
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      break;
    default:
      SelectAllIn(field);
      QTest::keyClicks(field, c.Typed);
      break;
  }
  switch (end) {
    case eeEnter:
      QTest::keyClick(field, Qt::Key_Return);
      break;
    case eeTab:
      QTest::keyClick(field, Qt::Key_Tab);
      break;
    case eeClick:
      elsewhere->setFocus(Qt::MouseFocusReason);
      break;
    case eeEscape:
      QTest::keyClick(field, Qt::Key_Escape);
      break;
  }
}

}  // namespace kes::test
