// The floating event wheel: a small, semi-transparent window that stays on top and shows
// the chart of a moment for the financial centre whose trading hours hold that moment (New
// York, London, Tokyo or Sydney), with the five major aspects among the Sun .. Pluto and
// the Earth. The main window hands it a moment through DrawFloatWheel.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "platform/canvas/canvas.h"
#include "present/controls/control_messages.h"

class QComboBox;
class QListWidget;
class QSlider;
class QToolButton;
class QPushButton;

namespace kes {

class TVOEdit;

class ImageCanvas;

// The picture the wheel is drawn into: a bitmap of the widget's size that stays between
// drawings, so that a new moment costs no new bitmap.
class TWheelPicture : public QWidget {
  Q_OBJECT

 public:
  explicit TWheelPicture(QWidget* parent = nullptr);
  ~TWheelPicture() override;
  // The bitmap, white, of the widget's size (at least 1 x 1).
  ImageCanvas& FreshCanvas();
  // What was drawn last; a null image before the first drawing.
  const QImage& Image() const;

 signals:
  void Resized();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::unique_ptr<ImageCanvas> canvas_;
};

class TWForm : public QWidget {
  Q_OBJECT

 public:
  // The window as its form lays it out: "Event wheel", 454 x 330 (or the bounds and
  // transparency kept from the last time it closed), no chart yet.
  explicit TWForm(QWidget* parent = nullptr);
  ~TWForm() override;

  // The chart array (one chart once SetChart has run), its aspect grid and the wheel area
  // of the last drawing.
  TAstroChartA& Charts() { return charts_; }
  TAspectGrid& Grid() { return *grid_; }
  TRect& WheelRect() { return wheelRect_; }

  // The chart to show. Its zone and daylight-saving hours become 0: the date field shows
  // the moment in GMT, and the wheel's header shows the same moment as the chart's clock
  // time at every centre.
  void SetChart(const TAstroChart& chart);

  TWheelPicture& Img() { return *img_; }
  TVOEdit& ChartDateEdit() { return *chartDateEdit_; }
  QSlider& Slider() { return *slider_; }
  QComboBox& TimeStep() { return *cmbTimeStep_; }
  QToolButton& BackButton() { return *sbBack_; }
  QToolButton& ForwardButton() { return *sbForw_; }
  QPushButton& CloseButton() { return *btClose_; }
  QToolButton& PlanetsButton() { return *scRight_; }
  QListWidget& Planets() { return *cbxFEPlanets_; }

  void SetMessageSink(TMessageSink sink);
  void ShowMessage(TMessageKind kind, const QString& caption, const QString& text);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void sbBackClick();
  void sbForwClick();
  void SliderChanged(int value);
  void btCloseClick();
  void cbxFEPlanetsClickCheck();
  void ChartDateEditDone();
  // Steps the moment by the chosen time step, direction -1 or +1.
  void StepMoment(int direction);
  // Draws again at moment (0: the chart's own), reporting what goes wrong.
  void Redraw(double moment);
  void FillPlanets();

  TAstroChartA charts_;
  std::unique_ptr<TAspectGrid> grid_;
  TRect wheelRect_;
  TMessageOutlet messages_;

  TWheelPicture* img_;
  QToolButton* sbBack_;
  QToolButton* sbForw_;
  QSlider* slider_;
  QComboBox* cmbTimeStep_;
  QPushButton* btClose_;
  TVOEdit* chartDateEdit_;
  QToolButton* scRight_;
  QListWidget* cbxFEPlanets_;
};

// Casts the window's chart for moment (when above 0; else for its own moment) at the
// financial centre of that moment's hours in UT, computes its aspects and draws the wheel
// into the window's picture; the date field shows the moment. An empty chart array gives
// the error "DrawFloatWheel() error.\r\nCharts array uninitialized" and nothing else. The
// wheel painter's errors (RangeError, std::logic_error) reach the caller.
void DrawFloatWheel(TWForm& window, double moment);
// The same drawing on the given canvas, which stands in for the picture (its size is the
// picture's).
void DrawFloatWheel(TWForm& window, double moment, ICanvas& canvas);

// The window's grid from the chart: the separation of every pair of the Earth .. Pluto and
// the last aspect kind within its orb (an orb of exactly the distance counts), with the orbs
// of the orb set in use. RangeError when that set does not exist or has fewer than 22 orbs.
void CalcFloatWheelAspects(TWForm& window, TAstroChart chart);

}  // namespace kes
