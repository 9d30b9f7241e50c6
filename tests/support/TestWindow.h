#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "shell/frmMain.h"

#include <QString>

namespace tavori::test {

enum class Start
{
    No,
    Up, // the window runs startUp without an argument, as a plain launch does
};

// The main window over scripted seams: its label, run state, message boxes,
// modal runner and choosers are the test's to script and to read. Messages
// is ScriptedMessageBoxes unless a test watches the boxes some other way.
template <class Messages> struct BasicTestWindow
{
    explicit BasicTestWindow(Start start = Start::No)
    {
        if (start == Start::Up)
            window.startUp(QString());
    }

    LabelDocument doc;
    RunState state;
    Messages messages;
    ScriptedModalRunner modal;
    ScriptedCommonDialogBackend choosers;
    frmMain window{doc, state, messages, modal, choosers};
};

using TestWindow = BasicTestWindow<ScriptedMessageBoxes>;

} // namespace tavori::test
