#include "app/tz_editor_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kes {

TfrmTZEditor::TfrmTZEditor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTZEditor"));
  setWindowTitle(tr("Time zone and DST editor"));

  const QStringList columns = {
      QStringLiteral("CITY"),     QStringLiteral("CC1"),       QStringLiteral("ADM1"),
      QStringLiteral("sCountry"), QStringLiteral("sProvince"), QStringLiteral("sDSG"),
      QStringLiteral("TZREF"),    QStringLiteral("sLat"),      QStringLiteral("sLon"),
      QStringLiteral("FC"),       QStringLiteral("PC"),        QStringLiteral("CC2"),
      QStringLiteral("sTZ"),      QStringLiteral("sDST"),      QStringLiteral("MOD_DATE")};
  grid_ = new QTableWidget(0, static_cast<int>(columns.size()), this);
  grid_->setObjectName(QStringLiteral("DBGrid"));
  QStringList titles = columns;
  titles[0] = tr("City");
  grid_->setHorizontalHeaderLabels(titles);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* edits = new QGridLayout;
  const QStringList fields = {QStringLiteral("LATD"), QStringLiteral("LATSGN"),
                              QStringLiteral("LATM"), QStringLiteral("LATS"),
                              QStringLiteral("LOND"), QStringLiteral("LONSGN"),
                              QStringLiteral("LONM"), QStringLiteral("LONS")};
  for (int i = 0; i < fields.size(); ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("ed") + fields[i]);
    edit->setEnabled(false);
    edits->addWidget(new QLabel(fields[i], this), i / 4 * 2, i % 4);
    edits->addWidget(edit, i / 4 * 2 + 1, i % 4);
  }

  auto* buttons = new QHBoxLayout;
  for (const QString& caption :
       {tr("<< Country"), tr("Country >>"), tr("Import"), tr("Index by Length"), tr("Index OFF"),
        tr("Modify"), tr("Roll Back")}) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    b->setEnabled(false);
    buttons->addWidget(b);
  }
  auto* filters = new QHBoxLayout;
  for (const QString& caption : {tr("CC1 Filter"), tr("ADM1 Filter")}) {
    filters->addWidget(new QLabel(caption, this));
    auto* edit = new QLineEdit(this);
    edit->setEnabled(false);
    filters->addWidget(edit);
  }
  for (const QString& caption : {tr("Read Only"), tr("Debugging"), tr("Stop"), tr("Enable")}) {
    auto* box = new QCheckBox(caption, this);
    box->setChecked(caption == tr("Read Only"));
    box->setEnabled(false);
    filters->addWidget(box);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(edits);
  layout->addLayout(filters);
  layout->addLayout(buttons);
  resize(900, 560);
}

}  // namespace kes
