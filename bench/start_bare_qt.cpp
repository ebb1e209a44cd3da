// The reference of the program's start benchmark: a bare Qt Widgets program that shows a main
// window with a 500 x 500 picture and ends at the picture's first paint; with the argument
// "--exit-at-main" it ends at the top of main, after the loader's work alone.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

class TPicture : public QWidget {
 public:
  TPicture() : image_(500, 500, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    setMinimumSize(image_.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).drawImage(0, 0, image_);
    std::_Exit(0);
  }

 private:
  QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--exit-at-main") == 0) return 0;
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new TPicture);
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
