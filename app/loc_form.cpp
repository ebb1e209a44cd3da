#include "app/loc_form.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/main_window.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/store/program_folders.h"
#include "core/ui/message_dlg.h"

namespace kes {
namespace {

QString LocTr(const char* text) {
  return QCoreApplication::translate("TLocForm", text);
}

QString LocText(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// The grid's rows: the table's rows in its order, column 0 English, column 1 the interface
// language. Edits go straight into the file; a refused one is shown and the cell keeps its
// text.
class TLocModel : public QAbstractTableModel {
 public:
  TLocModel(uint8_t language, QObject* parent) : QAbstractTableModel(parent), language_(language) {}

  void SetTable(TLocationTable* table) {
    beginResetModel();
    table_ = table;
    endResetModel();
  }
  void Refresh() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !table_ ? 0 : table_->RowCount();
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!table_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
      return {};
    }
    return LocText(table_->Name(index.row(), index.column()));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
      return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(LanguageNames[section == 0 ? 0 : language_]);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!table_ || role != Qt::EditRole) return false;
    const std::string error =
        table_->SetName(index.row(), index.column(), value.toString().toStdString());
    if (!error.empty()) {
      MessageDlg(LocText(error), mtError, {mbOK});
      return false;
    }
    // With the English interface both columns show the one field.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
    return true;
  }

 private:
  uint8_t language_;
  TLocationTable* table_ = nullptr;
};

// The grid, able to post the edit in progress.
class TLocGrid : public QTableView {
 public:
  using QTableView::QTableView;
  void PostEdit() {
    if (state() != EditingState) return;
    // The delegate made the editor on the viewport.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!editor->isVisible()) continue;
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
      return;
    }
  }
};

TLocForm::TLocForm(const std::string& file, uint8_t language, QWidget* parent)
    : QDialog(parent), file_(file), language_(language) {
  setObjectName(QStringLiteral("LocForm"));
  setWindowTitle(LocTr("Locations Editor"));
  resize(640, 520);
  auto* layout = new QVBoxLayout(this);

  auto* menu = new QMenuBar(this);
  QMenu* tools = menu->addMenu(LocTr("Tools"));
  copyEnglish_ = tools->addAction(LocTr("Copy English to current language"), this,
                                  [this] { miCopyEnglishClick(); });
  copyEnglish_->setObjectName(QStringLiteral("miCopyEnglish"));
  QAction* exit = menu->addAction(LocTr("Exit"), this, [this] { btExitClick(); });
  exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
  addAction(exit);
  layout->setMenuBar(menu);

  auto* nav = new QToolBar(this);
  nav->setObjectName(QStringLiteral("Nav"));
  sgc_ = new TLocGrid(this);
  sgc_->setObjectName(QStringLiteral("SGC"));
  const auto move = [this](int to) {
    const int rows = model_->rowCount({});
    if (rows == 0) return;
    const int row = std::clamp(to, 0, rows - 1);
    sgc_->setCurrentIndex(model_->index(row, std::max(sgc_->currentIndex().column(), 0)));
  };
  const auto current = [this] { return sgc_->currentIndex().row(); };
  nav->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), LocTr("First"), this,
                 [move] { move(0); });
  nav->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), LocTr("Prior"), this,
                 [move, current] { move(current() - 1); });
  nav->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), LocTr("Next"), this,
                 [move, current] { move(current() + 1); });
  nav->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), LocTr("Last"), this,
                 [move] { move(std::numeric_limits<int>::max()); });
  layout->addWidget(nav);

  model_ = new TLocModel(language_, this);
  sgc_->setModel(model_);
  sgc_->setSelectionMode(QAbstractItemView::SingleSelection);
  sgc_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                        QAbstractItemView::SelectedClicked);
  sgc_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  sgc_->verticalHeader()->setDefaultSectionSize(sgc_->fontMetrics().height() + 6);
  sgc_->verticalHeader()->hide();
  connect(sgc_, &QTableView::doubleClicked, this, [this] { SGCDblClick(); });
  layout->addWidget(sgc_, 1);

  auto* row = new QHBoxLayout;
  edOldStr_ = new QLineEdit(QStringLiteral("Germany"), this);
  edOldStr_->setObjectName(QStringLiteral("edOldStr"));
  edNewStr_ = new QLineEdit(this);
  edNewStr_->setObjectName(QStringLiteral("edNewStr"));
  auto* btReplace = new QPushButton(LocTr("Replace"), this);
  btReplace->setObjectName(QStringLiteral("btReplace"));
  auto* btExit = new QPushButton(LocTr("Exit"), this);
  btExit->setObjectName(QStringLiteral("btExit"));
  for (QPushButton* b : {btReplace, btExit}) b->setAutoDefault(false);
  connect(btReplace, &QPushButton::clicked, this, [this] { btReplaceClick(); });
  connect(btExit, &QPushButton::clicked, this, [this] { btExitClick(); });
  row->addWidget(new QLabel(LocTr("Replace"), this));
  row->addWidget(edOldStr_, 1);
  row->addWidget(new QLabel(LocTr("with"), this));
  row->addWidget(edNewStr_, 1);
  row->addWidget(btReplace);
  row->addWidget(btExit);
  layout->addLayout(row);

  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StBar"));
  bar->setSizeGripEnabled(false);
  for (size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(this);
    bar->addWidget(panels_[i], i == 2 ? 1 : 0);
  }
  panels_[0]->setMinimumWidth(120);
  panels_[1]->setMinimumWidth(120);
  layout->addWidget(bar);
  connect(sgc_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& index) {
            panels_[0]->setText(index.isValid()
                                    ? LocTr("Record %1").arg(table_->Record(index.row()) + 1)
                                    : QString());
          });

  // The table.
  const QString path = LocText(file_);
  sgc_->setColumnHidden(1, language_ == lngEnglish);
  if (!std::filesystem::exists(file_)) {
    MessageDlg(QStringLiteral("File \"%1\" not found.").arg(path), mtError, {mbOK});
    return;
  }
  std::string error;
  table_ = TLocationTable::Open(file_, language_, error);
  if (!table_) {
    MessageDlg(QStringLiteral("Cannot open \"%1\": %2").arg(path, LocText(error)), mtError, {mbOK});
    return;
  }
  model_->SetTable(table_.get());
  ShowCount();
  setWindowTitle(LocTr("Locations Editor. Current language: ") +
                 QString::fromLatin1(LanguageNames[language_]));
}

TLocForm::~TLocForm() = default;

QTableView* TLocForm::Grid() const {
  return sgc_;
}

void TLocForm::ShowCount() {
  panels_[1]->setText(QString::number(table_ ? table_->RowCount() : 0));
}

void TLocForm::Report(const TBulkChange& change, const QString& done) {
  model_->Refresh();
  panels_[2]->setText(done.arg(change.Changed));
  if (!change.Error.empty()) MessageDlg(LocText(change.Error), mtError, {mbOK});
  if (!change.Refused.Empty()) {
    MessageDlg(LocTr("These names were left unchanged: the new name does not fit its field.") +
                   QStringLiteral("\r\n") + LocText(change.Refused.Text()),
               mtWarning, {mbOK});
  }
}

void TLocForm::miCopyEnglishClick() {
  if (!table_ || language_ == lngEnglish) return;
  sgc_->PostEdit();
  Report(table_->CopyEnglish(), LocTr("%1 names copied"));
}

void TLocForm::btReplaceClick() {
  if (!table_) return;
  sgc_->PostEdit();
  Report(table_->Replace(edOldStr_->text().toStdString(), edNewStr_->text().toStdString()),
         LocTr("%1 names replaced"));
}

void TLocForm::SGCDblClick() {
  const QModelIndex index = sgc_->currentIndex();
  if (!table_ || !index.isValid()) return;
  edOldStr_->setText(LocText(table_->Name(index.row(), 0)).trimmed());
}

void TLocForm::btExitClick() {
  sgc_->PostEdit();
  if (table_) {
    model_->SetTable(nullptr);
    const std::string error = table_->Close();
    table_.reset();
    if (!error.empty()) MessageDlg(LocText(error), mtError, {mbOK});
  }
  accept();
}

void TLocForm::reject() {
  // Escape and the window's close button end the form as Exit does.
  btExitClick();
}

// The hidden command "LE", enabled while the interface language is not English.
void TfrmMain::mnLocEditClick() {
  std::string file = SysDir;  // built by appends: GCC 12 warns falsely on a + b here
  file += kLocationsTableName;
  TLocForm form(file, Lng, this);
  form.exec();
}

}  // namespace kes
