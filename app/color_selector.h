// TColSelForm, the colour selector: the colours of the current colour set (signs, planets and
// points 1..20, stars, exotic bodies, aspects, background, pale and price colours, candles
// and bars), each shown in its own colour; a click opens the colour dialog. The dialog edits
// a working copy of the set Palette; Accept copies it into the set. With "Repaint" on, every
// glyph, background, pale or price change goes into the set at once and the view is redrawn.
#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>

#include "core/model/settings/color_sets.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kes {

class TClickLabel;

class TColSelForm : public QDialog {
 public:
  // repaint redraws the main window's view without recalculating.
  explicit TColSelForm(std::function<void()> repaint, QWidget* parent = nullptr);

  void btAcceptClick();
  const TColorSet& WorkingCopy() const { return work_; }
  bool Changed() const { return changed_; }

 private:
  enum TGlyphKind { gkSign, gkObject, gkAspect, gkStar, gkExot };
  enum TTextField { tfBackground, tfPale, tfPrice };

  void FillColorLabels();
  void PickGlyphColor(TGlyphKind kind, int n, QLabel& label);
  void PickTextColor(TTextField field);
  void PickBarColor(QLabel& label, TColor& field);
  void ApplyLive();
  TColor& GlyphColor(TGlyphKind kind, int n);
  TColor& TextColor(TTextField field);

  std::function<void()> repaint_;
  TColorSet work_;
  bool changed_ = false;
  QColor lastColor_ = Qt::black;  // what the colour dialog last showed

  std::array<TClickLabel*, 12> lbZod_{};
  std::array<TClickLabel*, 20> lbPla_{};
  std::array<TClickLabel*, 22> lbAsp_{};
  TClickLabel* lbStar_ = nullptr;
  TClickLabel* lbExot_ = nullptr;
  std::array<TClickLabel*, 3> textFields_{};  // stBack, stPale, stPrice
  std::array<QGroupBox*, 3> groups_{};        // signs, planets, aspects
  QCheckBox* cbRepaint_ = nullptr;
};

// Shows the selector modally; on Accept writes colour sets 0..2 to the colour file. True
// when it ended with Accept. A save error is shown and returned in saveError.
bool RunColorSelector(QWidget* parent, const std::function<void()>& repaint,
                      std::string* saveError = nullptr);

}  // namespace kes
