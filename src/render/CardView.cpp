/*
 * Shows the card and answers the mouse from the same elements. Painting and tooltips each build
 * the description afresh, so neither works from a stale copy. Clicks go by the elements'
 * rectangles in pixels, tooltips by the description's notes in millimetres.
 */
#include "render/CardView.h"

#include "platform/FormStyle.h"
#include "platform/SystemColors.h"
#include "render/CardRenderer.h"
#include "render/PreviewDescription.h"
#include "render/PreviewElement.h"
#include "render/PreviewLine.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tavori {

CardView::CardView(QWidget* parent) : QWidget(parent)
{
    FormStyle::setBackColor(this, 0x00FFFFFF);
    FormStyle::setForeColor(this, SystemColors::WindowText);
    m_elements = PreviewElements::create(this);
    // update() only schedules a paint, so a run of changes can end in one repaint.
    for (PreviewElement* element : m_elements.all())
        connect(element, &PreviewElement::changed, this, [this] { update(); });
}

CardDescription CardView::description() const
{
    return describePreview(m_elements);
}

PreviewElement* CardView::elementAt(const QPoint& pos) const
{
    const std::vector<PreviewElement*> all = m_elements.all();
    // From last to first, so where elements overlap the later one gets the click.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        PreviewElement* element = *it;
        if (element->isHidden() || qobject_cast<PreviewLine*>(element))
            continue;
        if (element->geometry().contains(pos))
            return element;
    }
    return nullptr;
}

QString CardView::noteAt(const QPoint& pos) const
{
    // Uses the same dpi as paintEvent, or notes would drift from what is painted: at 96 dpi, pixel
    // 192 is 50.8 mm.
    const QPointF mm(pos.x() * 25.4 / logicalDpiX(), pos.y() * 25.4 / logicalDpiY());
    const CardDescription card = description();
    // Where notes overlap, the one added last is told.
    for (auto it = card.notes.rbegin(); it != card.notes.rend(); ++it) {
        if (it->mm.contains(mm))
            return it->text;
    }
    return {};
}

bool CardView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString note = noteAt(help->pos());
        // With no note here, a tip still open from another spot is taken down.
        if (note.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), note, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void CardView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    CardRenderer::paint(p, description(), logicalDpiX(), logicalDpiY());
}

void CardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (PreviewElement* element = elementAt(event->position().toPoint()))
            emit element->clicked();
    }
    QWidget::mousePressEvent(event);
}

} // namespace tavori
