#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

namespace tavori {

// The run's history of the label: each command that changes it leaves one step
// that undo and redo walk, holding the whole label before and after. A step
// that also changed which file the label belongs to (reading a label file,
// New) gives that file's folder and name back with the label, so that a save
// after undo proposes the file the label came from. The shown side and what
// was written to files or the database stay as they are.
class LabelHistory : public QObject
{
    Q_OBJECT
public:
    LabelHistory(LabelDocument& doc, RunState& state, std::function<void()> redraw,
                 QObject* parent = nullptr);

    QUndoStack& stack() { return m_stack; }

    // Runs body as one step called name. It leaves a step only when the label
    // is different afterwards. An empty name runs a command that is not meant
    // to change the label (printing, saving): what it changes all the same (a
    // draw that falls back to the standard font) joins the state the history
    // stands at. A step run inside another belongs to the outer one.
    void record(const QString& name, const std::function<void()>& body);

    // Takes what changed outside any step (the draw that follows a dialog's
    // close) into the step that stands last, so that undoing it goes back past
    // both.
    void settle();

    void undo();
    void redo();

private:
    class Step;
    void walk(void (QUndoStack::*move)());

    LabelDocument& m_doc;
    RunState& m_state;
    std::function<void()> m_redraw;
    LabelDocument m_settled;
    QUndoStack m_stack;
    int m_depth = 0;
};

} // namespace tavori
