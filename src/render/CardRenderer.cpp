#include "render/CardRenderer.h"

#include "platform/Metrics.h"
#include "platform/SystemColors.h"
#include "render/CardDescription.h"

#include <QPainter>
#include <algorithm>

namespace tavori {

namespace {
constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72;
// A printed line: thin, and still showing its pattern on paper.
constexpr double PaperLineMm = 0.1;
constexpr double MarkPt = 0.25;

using D = CardDescription;

// The dashes of a printed line, in millimetres.
QList<qreal> paperDashesMm(D::Pattern pattern)
{
    switch (pattern) {
    case D::Pattern::Dashed:
        return {1.6, 0.8};
    case D::Pattern::Dotted:
        return {0.3, 0.5};
    case D::Pattern::DashDot:
        return {1.6, 0.5, 0.3, 0.5};
    case D::Pattern::DashDotDot:
        return {1.6, 0.5, 0.3, 0.5, 0.3, 0.5};
    default:
        return {};
    }
}

Qt::PenStyle desktopStyle(D::Pattern pattern)
{
    switch (pattern) {
    case D::Pattern::Solid:
        return Qt::SolidLine;
    case D::Pattern::Dashed:
        return Qt::DashLine;
    case D::Pattern::Dotted:
        return Qt::DotLine;
    case D::Pattern::DashDot:
        return Qt::DashDotLine;
    case D::Pattern::DashDotDot:
        return Qt::DashDotDotLine;
    case D::Pattern::None:
        break;
    }
    return Qt::NoPen;
}

class Painting
{
public:
    Painting(QPainter& p, double dpiX, double dpiY, D::Medium medium)
        : m_p(p), m_dpiX(dpiX), m_dpiY(dpiY), m_window(medium == D::Medium::Window)
    {
    }

    void paint(const D& card)
    {
        for (const D::Item& item : card.items)
            std::visit([this](const auto& i) { draw(i); }, item);
    }

private:
    double x(double mm) const { return mm / (MmPerInch / m_dpiX); }
    double y(double mm) const { return mm / (MmPerInch / m_dpiY); }
    QPointF at(const QPointF& mm) const { return {x(mm.x()), y(mm.y())}; }
    int wholeX(double mm) const { return Metrics::mmToPixels(mm, m_dpiX); }
    int wholeY(double mm) const { return Metrics::mmToPixels(mm, m_dpiY); }
    QRect whole(const QRectF& mm) const
    {
        const int left = wholeX(mm.left());
        const int top = wholeY(mm.top());
        return QRect(left, top, wholeX(mm.right()) - left, wholeY(mm.bottom()) - top);
    }
    QRectF device(const QRectF& mm) const
    {
        return QRectF(at(mm.topLeft()), at(mm.bottomRight())).normalized();
    }
    // The window sets its hints item by item, as its elements painted
    // themselves; paper smooths everything, set once for the page.
    void smooth(bool on)
    {
        if (m_window)
            m_p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, on);
    }

    void draw(const D::Line& line)
    {
        if (line.pattern == D::Pattern::None)
            return;
        if (line.stroke == D::Stroke::Pixel) {
            smooth(false);
            QPen pen(SystemColors::onCard(line.color));
            pen.setWidth(0);
            pen.setStyle(desktopStyle(line.pattern));
            pen.setCapStyle(Qt::FlatCap);
            m_p.setPen(pen);
            m_p.drawLine(QPoint(wholeX(line.mm.x1()), wholeY(line.mm.y1())),
                         QPoint(wholeX(line.mm.x2()), wholeY(line.mm.y2())));
            return;
        }
        smooth(true);
        QPen pen;
        if (line.stroke == D::Stroke::Mark) {
            pen = QPen(Qt::black);
            pen.setWidthF(MarkPt * m_dpiX / PointsPerInch);
            if (line.pattern != D::Pattern::Solid) {
                // 1 mm dashes with 0.5 mm gaps, in units of the pen's width.
                const qreal mm = PointsPerInch / MmPerInch / MarkPt;
                pen.setDashPattern({1.0 * mm, 0.5 * mm});
            }
        } else {
            pen = QPen(SystemColors::onCard(line.color));
            pen.setWidthF(std::max(1.0, PaperLineMm * m_dpiX / MmPerInch));
            QList<qreal> dashes = paperDashesMm(line.pattern);
            // QPen takes its pattern in units of the pen's width.
            for (qreal& v : dashes)
                v /= PaperLineMm;
            if (!dashes.isEmpty())
                pen.setDashPattern(dashes);
        }
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_p.drawLine(QLineF(at(line.mm.p1()), at(line.mm.p2())));
    }

    void draw(const D::Box& box)
    {
        const QColor colour = SystemColors::onCard(box.color);
        if (box.wholePixels) {
            smooth(false);
            m_p.fillRect(whole(box.mm), colour);
        } else {
            smooth(true);
            m_p.fillRect(device(box.mm), colour);
        }
    }

    void draw(const D::Text& text)
    {
        if (text.text.isEmpty())
            return;
        smooth(true);
        m_p.setPen(SystemColors::onCard(text.color));
        const double ppmX = m_dpiX / MmPerInch;
        const double ppmY = m_dpiY / MmPerInch;
        if (!text.offset) {
            text.font.draw(m_p, at(text.topLeft), ppmX, ppmY, text.text);
            return;
        }
        // From the corner's whole pixel, the corner's own fraction of a pixel
        // and then the offset.
        const QPoint corner(wholeX(text.topLeft.x()), wholeY(text.topLeft.y()));
        const QPointF inBox(text.topLeft.x() * ppmX - corner.x(),
                            text.topLeft.y() * ppmY - corner.y());
        m_p.save();
        m_p.translate(corner);
        text.font.draw(m_p, inBox + QPointF(text.offset->x() * ppmX, text.offset->y() * ppmY), ppmX,
                       ppmY, text.text);
        m_p.restore();
    }

    void draw(const D::Picture& picture)
    {
        // An empty illustration box prints as an empty band, as the preview shows it.
        if (picture.image.isNull())
            return;
        if (picture.unscaled) {
            m_p.drawImage(QPoint(wholeX(picture.mm.left()), wholeY(picture.mm.top())),
                          picture.image);
            return;
        }
        m_p.drawImage(
            QRectF(at(picture.mm.topLeft()), QSizeF(x(picture.mm.width()), y(picture.mm.height()))),
            picture.image);
    }

    QRectF deviceClip(const D::Group& group) const
    {
        return group.clipOnWholePixels ? QRectF(whole(*group.clip)) : device(*group.clip);
    }

    // Whether an item of a group may leave ink outside the clip (in the
    // painter's pixels). Only then is the clip set: Qt smooths the edges of
    // clipped text a shade differently, and what lies inside its box should
    // look the same whether a box holds it or not. Anything but text and boxes
    // is cut.
    bool reachesOut(const D::Item& item, const QRectF& clip) const
    {
        if (const auto* box = std::get_if<D::Box>(&item))
            return !clip.contains(device(box->mm));
        const auto* text = std::get_if<D::Text>(&item);
        if (!text)
            return true;
        if (text->text.isEmpty())
            return false;
        const QPointF topLeft = text->topLeft + text->offset.value_or(QPointF());
        const QRectF ink = text->font.inkMm(text->text).translated(topLeft);
        // Half a pixel more all round: Qt puts a glyph's baseline on a whole
        // pixel, and its horizontal place on part of one.
        return !clip.contains(device(ink).adjusted(-0.5, -0.5, 0.5, 0.5));
    }

    void draw(const D::Group& group)
    {
        if (!group.items)
            return;
        m_p.save();
        if (!group.transform.isIdentity()) {
            // Millimetres to millimetres, on a painter that works in pixels.
            const QTransform toMm = QTransform::fromScale(MmPerInch / m_dpiX, MmPerInch / m_dpiY);
            const QTransform toPixels =
                QTransform::fromScale(m_dpiX / MmPerInch, m_dpiY / MmPerInch);
            if (group.transform.type() == QTransform::TxTranslate)
                m_p.translate(x(group.transform.dx()), y(group.transform.dy()));
            else
                m_p.setTransform(toMm * group.transform * toPixels, true);
        }
        if (!group.clip) {
            paint(*group.items);
            m_p.restore();
            return;
        }
        // Item by item, so that only what may reach past the clip is cut.
        const QRectF clip = deviceClip(group);
        for (const D::Item& item : group.items->items) {
            const bool cut = reachesOut(item, clip);
            if (cut) {
                m_p.save();
                m_p.setClipRect(clip, Qt::IntersectClip);
            }
            std::visit([this](const auto& i) { draw(i); }, item);
            if (cut)
                m_p.restore();
        }
        m_p.restore();
    }

    QPainter& m_p;
    double m_dpiX;
    double m_dpiY;
    bool m_window;
};
} // namespace

void CardRenderer::paint(QPainter& painter, const CardDescription& card, double dpiX, double dpiY)
{
    painter.save();
    if (card.medium == CardDescription::Medium::Paper) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Without this Qt's PDF output stores pictures as JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
    }
    Painting(painter, dpiX, dpiY, card.medium).paint(card);
    painter.restore();
}

} // namespace tavori
