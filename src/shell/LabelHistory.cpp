#include "shell/LabelHistory.h"

namespace tavori {

namespace {
// The label file a label belongs to.
struct FilePlace
{
    QString path;
    QString name;
    explicit FilePlace(const RunState& state) : path(state.strPath), name(state.strFileName) {}
    bool operator==(const FilePlace&) const = default;
    void putInto(RunState& state) const
    {
        state.strPath = path;
        state.strFileName = name;
    }
};
} // namespace

class LabelHistory::Step : public QUndoCommand
{
public:
    Step(LabelDocument& doc, RunState& state, LabelDocument before, LabelDocument after,
         FilePlace placeBefore, FilePlace placeAfter, const QString& name)
        : QUndoCommand(name), m_doc(doc), m_state(state), before(std::move(before)),
          after(std::move(after)), m_placeBefore(std::move(placeBefore)),
          m_placeAfter(std::move(placeAfter))
    {
    }
    // Only a step that moved the label to another file moves it back: a save
    // under a new name after, say, a title change keeps that name when the
    // change is undone.
    void undo() override
    {
        m_doc = before;
        if (m_placeBefore != m_placeAfter)
            m_placeBefore.putInto(m_state);
    }
    void redo() override
    {
        m_doc = after;
        if (m_placeBefore != m_placeAfter)
            m_placeAfter.putInto(m_state);
    }

    LabelDocument& m_doc;
    RunState& m_state;
    LabelDocument before;
    LabelDocument after;

private:
    FilePlace m_placeBefore;
    FilePlace m_placeAfter;
};

LabelHistory::LabelHistory(LabelDocument& doc, RunState& state, std::function<void()> redraw,
                           QObject* parent)
    : QObject(parent), m_doc(doc), m_state(state), m_redraw(std::move(redraw)), m_settled(doc),
      m_stack(this)
{
    // The whole run stays undoable; steps share the texts they did not change.
    m_stack.setUndoLimit(0);
}

void LabelHistory::settle()
{
    if (m_doc == m_settled)
        return;
    const int at = m_stack.index();
    // The step that led here ends where the label now stands, and the step
    // that redo would take next starts there.
    if (at > 0)
        static_cast<Step*>(const_cast<QUndoCommand*>(m_stack.command(at - 1)))->after = m_doc;
    if (at < m_stack.count())
        static_cast<Step*>(const_cast<QUndoCommand*>(m_stack.command(at)))->before = m_doc;
    m_settled = m_doc;
}

void LabelHistory::record(const QString& name, const std::function<void()>& body)
{
    if (m_depth > 0) {
        body();
        return;
    }
    settle();
    const LabelDocument before = m_doc;
    const FilePlace placeBefore(m_state);
    ++m_depth;
    try {
        body();
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
    const FilePlace placeAfter(m_state);
    if (name.isEmpty() || (m_doc == before && placeAfter == placeBefore)) {
        settle();
        return;
    }
    // push() runs the step's redo, which sets the label to what it already is.
    m_stack.push(new Step(m_doc, m_state, before, m_doc, placeBefore, placeAfter, name));
    m_settled = m_doc;
}

void LabelHistory::walk(void (QUndoStack::*move)())
{
    if (m_depth > 0)
        return;
    settle();
    (m_stack.*move)();
    m_settled = m_doc;
    if (m_redraw)
        m_redraw();
}

void LabelHistory::undo()
{
    if (m_stack.canUndo())
        walk(&QUndoStack::undo);
}

void LabelHistory::redo()
{
    if (m_stack.canRedo())
        walk(&QUndoStack::redo);
}

} // namespace tavori
