// BradWin, the floating window "Planetary Index" of the graphic-ephemeris view: it edits the
// Bradley settings of the preferences (the weights of the planets, the day offset, the
// aspects, invert, the declination term, the aspect type) that the Bradley siderograph and
// the planetary index are drawn with, and saves and loads them as Bradley profiles
// (TPL/<name>.brd).
//
// The window changes the settings in place and asks its host for a rebuild of the view; it
// knows nothing of the main window beyond the host's calls. While it fills its controls from
// the settings, no control writes back. It is a window of its own, not a tool window of the
// main one: a window manager iconifies a tool window's owner with it. It is kept whole on
// the screen.
#pragma once

#include <QMap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace kes {

class TBradleyWindow : public QWidget {
 public:
  // What the window needs of the main window.
  struct THost {
    std::function<bool()> Started;       // the start-up has finished
    std::function<bool()> CanCheck;      // the graphic-ephemeris view is shown, not closing
    std::function<void()> Rebuild;       // the view is built again
    std::function<std::string()> Natal;  // the name of the view's first chart
    // A box shown once the current event is over.
    std::function<void(const QString& text, int type)> Tell;
  };

  TBradleyWindow(QWidget* owner, THost host);
  // Its controls are told nothing more: a field that loses the focus while the window goes
  // ends its entry then, after this window's own members are gone.
  ~TBradleyWindow() override;

  // Shows or hides the window (the tool button of the view); a minimized window is shown.
  void tbBradleyPrefsClick();
  // Takes the sliders, the day offset and the two switches into the settings (and rebuilds
  // for the redraw button or with instant redraw on); sender: the control that changed.
  void PlanIndexChange(QObject* sender);
  void clbBradleyAspOnClick(QListWidgetItem* item);
  void cbBradleyInstantRedrawClick();
  void rgBradAspectsTypeClick();
  void btSaveAsClick();
  void cmbBradleyProfilesListClick();
  // Loads the profile BradleyProfileName and lists the profiles of the templates folder;
  // returns the problems of the profile file, empty when it read cleanly (or is missing).
  std::string LoadBradleyProfiles();
  // The controls from the settings, the planets the weights need switched on in the
  // graphic ephemeris, the caption.
  void CheckBradleySettings();

  QSlider* Slider(int object) const { return sliders_.value(object); }
  QLabel* StatusBar() const { return bradStBar_; }
  QComboBox* ProfilesList() const { return cmbBradleyProfilesList_; }
  QListWidget* AspectList() const { return clbBradleyAspOn_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Escape closes the window, as it closes the program's other windows.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void ShowAspectsType();
  // The profile name typed or chosen, cleaned up; empty (after saying why) when refused.
  QString ProfileName();
  // The selector shows the current profile.
  void SelectCurrentProfile();
  // The caption names the graphs the settings serve and the profile in use.
  void ShowCaption();
  // Whether the settings differ from what the current profile's file holds.
  bool EditedSinceSaved() const;
  // Moves the window (at its remembered place) inside the screen's available area, now and
  // once the window manager has framed it.
  void KeepOnScreen();

  THost host_;
  QMap<int, QSlider*> sliders_;  // by object number: 1..10 and 16
  QSpinBox* spiBradDayOffset_ = nullptr;
  QCheckBox* cbBradleyInvert_ = nullptr;
  QCheckBox* cbMarVenDeclOn_ = nullptr;
  QCheckBox* cbBradleyInstantRedraw_ = nullptr;
  QWidget* rgBradAspectsType_ = nullptr;
  QRadioButton* transitTransit_ = nullptr;
  QRadioButton* transitNatal_ = nullptr;
  QListWidget* clbBradleyAspOn_ = nullptr;
  QLabel* bradStBar_ = nullptr;
  QPushButton* sbBradleyRedraw_ = nullptr;
  QToolButton* profilePanelButton_ = nullptr;
  QWidget* pnlSaveBradPrefs_ = nullptr;
  QComboBox* cmbBradleyProfilesList_ = nullptr;
  QPushButton* btSaveAs_ = nullptr;
  QPoint position_;
  bool placed_ = false;
  bool filling_ = false;  // the controls are being filled from the settings
};

}  // namespace kes
