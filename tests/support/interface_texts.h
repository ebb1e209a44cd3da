// What a user reads in a window, for the tests of the interface languages: every caption,
// hint, list item, tab, column title and menu command of the visible widgets, with where it
// stands; the ones that still hold English words, and the ones that do not fit the control
// that shows them.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace kes::test {

// A text without its keyboard mark ("&File" reads "File") and, for rich text or a grid's cell
// markup ("<b><ac>Name"), its markup.
inline QString ReadText(QString text) {
  static const QRegularExpression cellMarkup(QStringLiteral("<[A-Za-z/#=0-9]*>"));
  // A grid's cell starts with a tag of its markup; rich text may start with a link or a span.
  if (text.startsWith(QLatin1Char('<')) && cellMarkup.match(text).capturedStart() == 0) {
    text.remove(cellMarkup);
  } else if (Qt::mightBeRichText(text)) {
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The widgets of a window a user can see: the window and its children shown in it.
inline QList<QWidget*> VisibleWidgets(QWidget& top) {
  QList<QWidget*> out{&top};
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (w->isVisibleTo(&top) && !w->isWindow()) out << w;
  }
  return out;
}

// Calls read(where, text) for each text a user reads in the widget: its caption, title,
// hint, placeholder, items, tabs and column titles, and the commands of its menus and tool
// bars.
inline void ForEachShownText(QWidget& w,
                             const std::function<void(const QString&, const QString&)>& read) {
  const QString name =
      w.objectName().isEmpty() ? QString(w.metaObject()->className()) : w.objectName();
  const auto action = [&](QAction& a, const QString& where) {
    if (a.isSeparator() || !a.isVisible()) return;
    read(where + "/" + a.objectName(), ReadText(a.text()));
    if (ReadText(a.toolTip()) != ReadText(a.text())) {
      read(where + "/" + a.objectName() + " hint", a.toolTip());
    }
  };
  // A tool button of an action shows the action's texts.
  auto* toolButton = qobject_cast<QToolButton*>(&w);
  if (!(toolButton && toolButton->defaultAction())) read(name + " hint", w.toolTip());
  if (w.isWindow() || qobject_cast<QToolBar*>(&w)) read(name + " title", w.windowTitle());
  if (auto* label = qobject_cast<QLabel*>(&w)) read(name, ReadText(label->text()));
  if (auto* button = qobject_cast<QAbstractButton*>(&w);
      button && !(toolButton && toolButton->defaultAction())) {
    read(name, ReadText(button->text()));
  }
  if (auto* box = qobject_cast<QGroupBox*>(&w)) read(name, ReadText(box->title()));
  if (auto* edit = qobject_cast<QLineEdit*>(&w))
    read(name + " placeholder", edit->placeholderText());
  if (auto* combo = qobject_cast<QComboBox*>(&w)) {
    for (int i = 0; i < combo->count(); ++i) {
      read(name + QStringLiteral(" item %1").arg(i), combo->itemText(i));
    }
  }
  if (auto* list = qobject_cast<QListWidget*>(&w)) {
    for (int i = 0; i < list->count(); ++i) {
      read(name + QStringLiteral(" item %1").arg(i), list->item(i)->text());
    }
  }
  if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
    for (int i = 0; i < tabs->count(); ++i) {
      read(name + QStringLiteral(" tab %1").arg(i), ReadText(tabs->tabText(i)));
      read(name + QStringLiteral(" tab %1 hint").arg(i), tabs->tabToolTip(i));
    }
  }
  if (auto* header = qobject_cast<QHeaderView*>(&w); header && header->model()) {
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      read(name + QStringLiteral(" column %1").arg(i),
           ReadText(header->model()->headerData(i, header->orientation()).toString()));
    }
  }
  if (auto* bar = qobject_cast<QMenuBar*>(&w)) {
    std::function<void(QMenu&, const QString&)> menu = [&](QMenu& m, const QString& where) {
      for (QAction* a : m.actions()) {
        action(*a, where);
        if (a->menu()) menu(*a->menu(), where + "/" + ReadText(a->text()));
      }
    };
    for (QAction* a : bar->actions()) {
      action(*a, name);
      if (a->menu() && a->isVisible()) menu(*a->menu(), name + "/" + ReadText(a->text()));
    }
  } else if (!qobject_cast<QMenu*>(&w)) {
    for (QAction* a : w.actions()) {
      if (!a->menu()) action(*a, name);
    }
  }
}

// The texts of the window's visible widgets that hold a word in Latin letters, one a line
// with where they stand, leaving out the allowed words and names (proper names, units,
// abbreviations a Russian text uses as they are). allowed is matched whole: a name
// "Placidus" allows "Placidus", not "Placidus house".
// File names, paths and web addresses, and Roman numerals, are read as they are.
inline QStringList LatinTexts(QWidget& top, const QStringList& allowedTexts,
                              const QStringList& allowedWords) {
  static const QRegularExpression latin(QStringLiteral("[A-Za-z][A-Za-z0-9]+"));
  static const QRegularExpression asIs(QStringLiteral(
      R"((https?://\S+)|([\w./~-]*/[\w.~-]+)|([\w*~-]*\.[a-z][a-z0-9]{1,3}\b)|(\b[IVX]+\b))"));
  QStringList found;
  for (QWidget* w : VisibleWidgets(top)) {
    ForEachShownText(*w, [&](const QString& where, const QString& shown) {
      if (shown.trimmed().isEmpty() || allowedTexts.contains(shown.trimmed())) return;
      const QString text = QString(shown).remove(asIs);
      QRegularExpressionMatchIterator it = latin.globalMatch(text);
      while (it.hasNext()) {
        const QString word = it.next().captured();
        // A word with digits or of capitals only is a code ("M15", "J2000", "EURUSD"), read as
        // it is.
        static const QRegularExpression code(QStringLiteral("[0-9]|^[A-Z]+$"));
        if (!allowedWords.contains(word) && !code.match(word).hasMatch()) {
          found << where + ": " + shown;
          return;
        }
      }
    });
  }
  return found;
}

// The width a text of one or more lines takes in a font.
inline int TextWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    width = std::max(width, fm.horizontalAdvance(line));
  }
  return width;
}

// The visible texts of the window that do not fit their control whole: labels, buttons,
// check boxes, group titles, tabs, column titles and every item of a combo box against the
// box's closed width. Controls named in skip (lists of names of the user's own) are left out.
inline QStringList CutTexts(QWidget& top, const QStringList& skip = {}) {
  QStringList found;
  const auto cut = [&](QWidget& w, const QString& what, int need, int have) {
    if (need > have) {
      const QString name =
          w.objectName().isEmpty() ? QString(w.metaObject()->className()) : w.objectName();
      found << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(name, what).arg(need).arg(have);
    }
  };
  for (QWidget* w : VisibleWidgets(top)) {
    if (skip.contains(w->objectName()) || w->width() <= 0) continue;
    const QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString text = ReadText(label->text());
      if (text.isEmpty() || label->pixmap().cacheKey() != 0) continue;
      const QRect room = label->contentsRect();
      if (label->wordWrap()) {
        cut(*w, text, label->heightForWidth(label->width()), label->height());
      } else {
        cut(*w, text, TextWidth(fm, text) + 2 * label->margin(), room.width());
      }
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      if (!box->text().isEmpty())
        cut(*w, ReadText(box->text()), box->sizeHint().width(), w->width());
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      if (!radio->text().isEmpty()) {
        cut(*w, ReadText(radio->text()), radio->sizeHint().width(), w->width());
      }
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
      const QString text = ReadText(push->text());
      if (text.isEmpty()) continue;
      const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push);
      const int frame = push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
      const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
      cut(*w, text, TextWidth(fm, text) + icon + margin + 2 * frame, w->width());
    } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
      if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty()) {
        cut(*w, ReadText(tool->text()), tool->sizeHint().width(), w->width());
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      const QString title = ReadText(group->title());
      if (!title.isEmpty()) cut(*w, title, fm.horizontalAdvance(title) + 16, w->width());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // Any item, once chosen, is shown whole in the closed box (the list that drops down
      // widens to its widest item by itself).
      QStyleOptionComboBox opt;
      opt.initFrom(combo);
      opt.editable = combo->isEditable();
      const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                         QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i) {
        const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
        cut(*w, combo->itemText(i), fm.horizontalAdvance(combo->itemText(i)) + icon + 2,
            field.width());
      }
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      // Every tab whole, none behind the scroll buttons.
      const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
      for (int i = 0; i < tabs->count(); ++i) {
        const QString text = ReadText(tabs->tabText(i));
        cut(*w, text, fm.horizontalAdvance(text) + space, tabs->tabRect(i).width());
      }
      if (tabs->count() > 0) {
        cut(*w, QStringLiteral("all tabs"), tabs->tabRect(tabs->count() - 1).right() + 1,
            w->width());
      }
    } else if (auto* header = qobject_cast<QHeaderView*>(w);
               header && header->model() && header->orientation() == Qt::Horizontal) {
      for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const QString markup = header->model()->headerData(i, Qt::Horizontal).toString();
        const QString title = ReadText(markup);
        if (title.isEmpty()) continue;
        QFont font = header->font();
        font.setBold(markup.contains(QLatin1String("<b>")));
        cut(*w, title, QFontMetrics(font).horizontalAdvance(title) + 4, header->sectionSize(i));
      }
    }
  }
  return found;
}

// The visible texts of the window drawn in a symbol font (one that serves no writing system
// but symbols) with letters beyond Latin-1 that the font lacks: Qt fills in Latin letters from
// other fonts there, but Cyrillic shows as missing-glyph boxes ("▯▯▯").
inline QStringList BoxedTexts(QWidget& top) {
  QStringList found;
  for (QWidget* w : VisibleWidgets(top)) {
    const QList<QFontDatabase::WritingSystem> systems =
        QFontDatabase::writingSystems(QFontInfo(w->font()).family());
    if (systems != QList<QFontDatabase::WritingSystem>{QFontDatabase::Symbol}) continue;
    const QFontMetrics fm(w->font());
    ForEachShownText(*w, [&](const QString& where, const QString& shown) {
      // Hints and window titles are drawn in the fonts of their own windows.
      if (where.endsWith(QLatin1String(" hint")) || where.endsWith(QLatin1String(" title"))) {
        return;
      }
      for (const char32_t c : shown.toUcs4()) {
        if (c > 0xFF && !fm.inFontUcs4(c)) {
          found << where + ": " + shown;
          return;
        }
      }
    });
  }
  return found;
}

}  // namespace kes::test
