#pragma once

class QWidget;

namespace tavori {

// Puts a window of the program that stays open beside the main window (the
// database dialog, the help window) where it hides as little of the card as
// the screen allows: to the right of the main window, narrowed (to no less
// than half its width) or else moved left only as far as it has to, and
// always wholly on the screen, shrunk if the screen is smaller than it.
void placeBeside(QWidget& window, const QWidget& main);

// Shows such a window in front and active; one the user minimised comes back
// as it was.
void bringForward(QWidget& window);

} // namespace tavori
