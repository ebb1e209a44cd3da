// The astrological calculator: the modal form that converts between a calendar date, a
// Julian day counted from a chosen start date and UNIX time; between degrees, hours,
// minutes and seconds, decimal hours and degrees and a zodiac position; and evaluates
// formulas.
#pragma once

class QWidget;

namespace kes {

// Shows the calculator modally over parent. It reads and writes the calculator settings
// of Preferences (the ini file itself is written at the program's exit).
void RunCalculator(QWidget* parent);

}  // namespace kes
