// Top-level windows and the screen: the frame a window has where the window system put it,
// and a placement kept within the screen's available area.
#pragma once

#include <QRect>

class QWidget;

namespace kes {

// True once the window system has told the size of the window's frame (after the window
// manager framed the shown window).
bool FrameKnown(const QWidget& window);

// The window's frame (title bar and border included), in screen coordinates, at the
// position the window system reports for it now. Before the window is shown: what Qt holds.
QRect WindowFrame(const QWidget& window);

// Makes the window no larger than the available area of its screen (never below its
// minimum size) and moves its frame inside that area; with centre, into the middle of it.
// A window whose frame is not known yet counts the frame of the window it belongs to.
void FitToAvailableArea(QWidget& window, bool centre);

}  // namespace kes
