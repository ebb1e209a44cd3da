// The picture of the main window (Img): a bitmap the views draw into, shown at its own size
// inside the picture's scroll box. The views draw it at the box's device pixel ratio
// (PixelRatio): on a HiDPI screen it holds more device pixels than the logical size it is
// shown at, and is shown without scaling.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace kes {

class ICanvas;

class TPictureBox : public QWidget {
 public:
  explicit TPictureBox(QWidget* parent = nullptr);

  const QImage& Picture() const { return picture_; }
  // The picture's size in logical pixels, as it is shown (its bitmap's size divided by its
  // device pixel ratio).
  QSize PictureSize() const;
  // Device pixels per logical pixel of the screen the box is shown on: the ratio a view
  // draws the picture at.
  double PixelRatio() const { return devicePixelRatioF(); }
  // Shows picture at its logical size; the widget takes that size.
  void SetPicture(QImage picture);
  // Lets draw change the picture where it stands, with no copy of it while nothing else
  // shares it (a copy taken, drawn on and set again would copy the whole picture); shown
  // again when draw changed it.
  void EditPicture(const std::function<void(QImage&)>& draw);
  // An empty picture (0 x 0).
  void ClearPicture();
  // Drawn over the picture at every paint, in picture pixels (date markers, the rubber
  // line): the picture itself stays as the view drew it.
  void SetOverlay(std::function<void(ICanvas&)> overlay);

  // Called once, at the first paint of a picture that is not empty, by any picture box of
  // the process (the start-up benchmark ends the program there).
  static void SetFirstPaintHook(std::function<void()> hook);
  // Runs work once, from the event loop, after this box first painted a picture that is not
  // empty: what the window's first picture does not need waits until it stands.
  void AfterFirstPaint(std::function<void()> work);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  std::function<void(ICanvas&)> overlay_;
  std::function<void()> afterFirstPaint_;
};

// The picture takes the box's own width and height (a white bitmap; an empty one for a box
// of no area), for the views that draw into the whole box.
void FitImageGraphic(TPictureBox& image);

}  // namespace kes
