#include "shell/LabelHistory.h"

namespace tavori {

class LabelHistory::Step : public QUndoCommand
{
public:
    Step(LabelDocument& doc, LabelDocument before, LabelDocument after, const QString& name)
        : QUndoCommand(name), m_doc(doc), before(std::move(before)), after(std::move(after))
    {
    }
    void undo() override { m_doc = before; }
    void redo() override { m_doc = after; }

    LabelDocument& m_doc;
    LabelDocument before;
    LabelDocument after;
};

LabelHistory::LabelHistory(LabelDocument& doc, std::function<void()> redraw, QObject* parent)
    : QObject(parent), m_doc(doc), m_redraw(std::move(redraw)), m_settled(doc), m_stack(this)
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
    ++m_depth;
    try {
        body();
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
    if (name.isEmpty() || m_doc == before) {
        settle();
        return;
    }
    // push() runs the step's redo, which sets the label to what it already is.
    m_stack.push(new Step(m_doc, before, m_doc, name));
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
