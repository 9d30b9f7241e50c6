#pragma once

class QWidget;

namespace tavori::test {

// Leaves a dialog without confirming it: through its close box, or with its
// cancel button cmdNG.
void cancelDialog(QWidget& dialog, bool closeBox);

} // namespace tavori::test
