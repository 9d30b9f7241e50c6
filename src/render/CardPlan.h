#pragma once

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <optional>

namespace tavori {

struct LabelDocument;

// A font set as a card uses it: name, size in points, bold, italic and the
// colour value the label holds.
struct CardFont
{
    QString name;
    double points = 0;
    bool bold = false;
    bool italic = false;
    qint32 color = 0;

    // The standard, the title and the index font set of a label. A name no font
    // on the system answers to is drawn in the default font.
    static CardFont standard(const LabelDocument& doc);
    static CardFont title(const LabelDocument& doc);
    static CardFont index(const LabelDocument& doc);
};

// What a disc label or a DVD insert puts on its card, in millimetres from the
// card's top-left corner: filled areas, the picture, and lines of text each
// placed by a transform (so that a line may follow the rim of a disc or stand
// up the spine of an insert).
struct CardPlan
{
    struct Fill
    {
        QPainterPath area;
        qint32 color = 0;
    };
    // The picture, made to cover its rectangle with its own proportions kept
    // (the middle of it shows), and cut to its clip.
    struct Picture
    {
        QRectF rect;
        QPainterPath clip;
    };
    struct Text
    {
        QString text;
        CardFont font;
        // From the line's own millimetres, its top-left at the origin, to the card.
        QTransform place;
        double widthMm = 0;
        double heightMm = 0;
    };

    QSizeF size;
    // Nothing is drawn outside it: the ring of a disc, the cut of an insert.
    QPainterPath clip;
    QList<Fill> fills;
    std::optional<Picture> picture;
    QList<Text> texts;
    // Where the card folds (the spine of an insert), for the window to show.
    QList<QLineF> folds;
    // Lines of the title and of the index the card has no room for.
    qsizetype droppedTitleLines = 0;
    qsizetype droppedIndexLines = 0;
};

namespace CardText {
// The lines of a title or an index, without their line breaks (CR LF, or a bare
// LF); a text ending with a line break has no empty line after it.
QStringList lines(const QString& text);
// Lines longer than this are never measured: no card is wide enough to hold them.
constexpr qsizetype LongestLine = 4096;
// The whole rectangle of a line placed at its top-left, turned by the place.
QPolygonF box(const CardPlan::Text& text);
} // namespace CardText

} // namespace tavori
