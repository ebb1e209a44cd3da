/*
 * Builds the about box as a frameless dialog: a caption bar drawn by the box itself, a painted
 * wheel picture, and a column of labels for the product, version, language, credit, web link and a
 * hidden mail address. Each label gets an object name, and Label finds it again by that name, so
 * eventFilter and lbMailClick reach the labels without stored pointers. Clicks on the picture and
 * the mail label arrive through this box's event filter on mouse release. A click on the picture
 * accepts the box, while the close button, Return and Escape reject it.
 */
#include "app/about_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "app/charts_manager/record_rules.h"
#include "app/problem_report.h"
#include "app/program_block.h"
#include "core/model/base/clock.h"
#include "core/model/state/credit_line.h"
#include "core/model/text/language.h"
#include "core/store/file_version.h"

namespace kes {
namespace {

// Every text of the box is translated under the one context TAboutForm.
QString AboutTr(const char* text) {
  return QCoreApplication::translate("TAboutForm", text);
}

constexpr int kPictureSize = 112;  // pixels

// A wheel of twelve houses: the picture of the box.
QPixmap WheelPicture() {
  // The picture is 112 by 112 pixels; with the 4 pixel inset the outer ring's radius is 52 and the
  // inner ring's is 52 × 0.62 ≈ 32.2.
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(kPictureSize / 2.0, kPictureSize / 2.0);
  const double outer = kPictureSize / 2.0 - 4;
  const double inner = outer * 0.62;
  p.setPen(QPen(QColor(0, 0, 128), 2));
  p.drawEllipse(centre, outer, outer);
  p.drawEllipse(centre, inner, inner);
  p.setPen(QPen(QColor(0, 0, 128), 1));
  // Twelve spokes run between the rings, one every pi/6 (30 degrees), starting on the right and
  // turning clockwise on screen because y grows downwards.
  for (int i = 0; i < 12; ++i) {
    const double a = i * std::numbers::pi / 6;
    p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * inner,
               centre + QPointF(std::cos(a), std::sin(a)) * outer);
  }
  p.setPen(QPen(QColor(192, 0, 0), 1.5));
  // Four red chords are drawn just inside the inner ring: the pairs 0–4, 4–8 and 8–0 close a
  // triangle, and 2–7 crosses it.
  for (const auto& [from, to] : {std::pair{0, 4}, {4, 8}, {8, 0}, {2, 7}}) {
    // Adding pi/12 (15 degrees) puts each chord end midway between two spokes; for example, index
    // 4 lands at 4 × 30 + 15 = 135 degrees.
    const double a = from * std::numbers::pi / 6 + std::numbers::pi / 12;
    const double b = to * std::numbers::pi / 6 + std::numbers::pi / 12;
    p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * (inner - 3),
               centre + QPointF(std::cos(b), std::sin(b)) * (inner - 3));
  }
  return picture;
}

// The object name is the key by which Label finds the label later; the parent owns the label.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

// The frameless flag removes the window manager's caption, so the box builds its own bar below.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(AboutTr("About"));
  auto* layout = new QVBoxLayout(this);
  // The 1 pixel margins keep the style sheet's 1 pixel border visible around the children.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  setStyleSheet(QStringLiteral("#AboutForm { border: 1px solid #000080; background: white; }"));

  // The caption bar of the box itself, with its close button.
  auto* caption = new QWidget(this);
  caption->setObjectName(QStringLiteral("CaptionBar"));
  caption->setStyleSheet(
      QStringLiteral("#CaptionBar { background: #000080; } QLabel { color: white; }"));
  auto* bar = new QHBoxLayout(caption);
  bar->setContentsMargins(8, 2, 2, 2);
  bar->addWidget(new QLabel(AboutTr("About"), caption), 1);
  // The box's default button: Return closes the box as Escape does; the keyboard's focus on
  // it is framed.
  auto* close = new QPushButton(QStringLiteral("\u2715"), caption);
  close->setObjectName(QStringLiteral("btClose"));
  close->setToolTip(AboutTr("Close"));
  close->setDefault(true);
  close->setStyleSheet(
      QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid "
                     "transparent; padding: 1px 6px; } QPushButton:focus { border: 1px dotted "
                     "white; } QPushButton:hover { border: 1px solid white; }"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  bar->addWidget(close);
  layout->addWidget(caption);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(14, 14, 18, 14);
  body->setSpacing(16);
  // The name imgPicture lets eventFilter recognise this label; the filter installed below sends
  // its mouse release to this box.
  QLabel* picture = NamedLabel("imgPicture", {}, this);
  picture->setPixmap(WheelPicture());
  picture->installEventFilter(this);
  body->addWidget(picture, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  QLabel* product = NamedLabel("lbProduct", QStringLiteral("Kestrion"), this);
  QFont big = product->font();
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  product->setFont(big);
  texts->addWidget(product);
  // The version is read from the file of the running executable itself.
  const std::string version =
      GetFileVersion(QCoreApplication::applicationFilePath().toStdString(), false);
  texts->addWidget(
      NamedLabel("lbVersion", AboutTr("Version ") + QString::fromStdString(version), this));
  // The language the program speaks to the user (the locale's name says nothing under
  // LANG=C).
  const std::string_view language = Lng < LanguageNames.size() ? LanguageNames[Lng] : "English";
  // The language name also goes through AboutTr, so it is shown in the interface language.
  texts->addWidget(NamedLabel(
      "lbLanguage", AboutTr("Language: ") + AboutTr(std::string(language).c_str()), this));
  // The credit text takes the year of ClockNow's time point, floored to whole days and broken into
  // a calendar date.
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(ClockNow()));
  texts->addWidget(NamedLabel(
      "lbCredit", QString::fromStdString(CreditText(static_cast<int>(today.year()))), this));
  const QString web = QString::fromStdString(CreditUrl);
  QLabel* link =
      NamedLabel("lbWeb", QStringLiteral("<a href=\"%1\">%1</a>").arg(web.toHtmlEscaped()), this);
  link->setTextFormat(Qt::RichText);
  connect(link, &QLabel::linkActivated, this, [](const QString& address) {
    // The activated address is opened only when WebLink yields a URL for it; otherwise the click
    // does nothing.
    if (const std::optional<QUrl> url = WebLink(address.toStdString())) {
      QDesktopServices::openUrl(*url);
    }
  });
  texts->addWidget(link);
  QLabel* mail = NamedLabel("lbMail", QString::fromLatin1(kSupportAddress), this);
  mail->setCursor(Qt::PointingHandCursor);
  mail->installEventFilter(this);
  mail->hide();
  texts->addWidget(mail);
  texts->addStretch(1);
  body->addLayout(texts, 1);
  layout->addLayout(body);

  // The size is settled first, so rect() below holds the final size and the box is centred exactly
  // on the primary screen's available area.
  adjustSize();
  // With no primary screen the box keeps the place Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The label is looked up by object name among all descendants; a name that no child has gives
// nullptr.
QLabel* TAboutForm::Label(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

void TAboutForm::lbMailClick() {
  // The label's trimmed text follows mailto:, so the system opens its mail program addressed to
  // it.
  QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Label("lbMail")->text().trimmed()));
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the release is handled, and returning true keeps the event from reaching the label
  // itself.
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Label("imgPicture")) {
      // accept(), unlike the close button's reject(), ends the box with Accepted.
      accept();
      return true;
    }
    if (watched == Label("lbMail")) {
      lbMailClick();
      return true;
    }
  }
  // Every other event and watched object falls through to QDialog's own filter.
  return QDialog::eventFilter(watched, event);
}

}  // namespace kes
