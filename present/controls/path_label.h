// TPathLabel: a label that shows a path shortened in the middle to the room it has, the whole
// path in its hint, so that a long folder name never widens the form that shows it.
#pragma once

#include <QLabel>
#include <QString>

namespace kes {

class TPathLabel : public QLabel {
 public:
  // hintChars: the width, in average characters, the label asks for a long path.
  explicit TPathLabel(const QString& name, QWidget* parent = nullptr, int hintChars = 60);

  void SetPath(const QString& path);
  const QString& Path() const { return path_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString path_;
  int hintChars_;
};

}  // namespace kes
