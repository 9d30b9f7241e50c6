#pragma once

#include "render/TextLayout.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tavori {

// What a card (or any page the program prints) shows, in millimetres from its
// origin, x to the right and y downwards: text runs, lines, filled boxes,
// pictures, and groups that clip or move what they hold. The preview and the
// print procedures describe a card; CardRenderer paints a description on any
// painter, so the window, the paper, a PDF, a PNG and a sheet show the same
// thing by construction. Colours are the label's values (0x00BBGGRR or a
// system colour), resolved when painted.
struct CardDescription
{
    // The dash pattern of a line.
    enum class Pattern
    {
        Solid,
        Dashed,
        Dotted,
        DashDot,
        DashDotDot,
        None,
    };
    // How a line is stroked.
    enum class Stroke
    {
        // A preview line element: one device pixel wide, unsmoothed, its ends
        // on whole pixels, in the desktop's own dash patterns.
        Pixel,
        // A printed line: 0.1 mm wide (at least one device pixel), smoothed,
        // its dashes in millimetres.
        Paper,
        // A trim or fold mark: a black hairline of 0.25 pt; dashed is 1 mm
        // dashes with 0.5 mm gaps.
        Mark,
    };
    struct Line
    {
        QLineF mm;
        qint32 color = 0;
        Pattern pattern = Pattern::Solid;
        Stroke stroke = Stroke::Paper;
    };
    // A box filled solid. A box on whole pixels has each edge rounded to the
    // nearest device pixel, as the preview's elements stand.
    struct Box
    {
        QRectF mm;
        qint32 color = 0;
        bool wholePixels = false;
    };
    // One line of text (no line break in it), the top-left of its line at
    // topLeft + offset. A window's text box gives its corner as topLeft and the
    // line's place in the box as offset: the box stands on whole pixels, and
    // the text is placed from there as the window has always placed it.
    struct Text
    {
        TextLayout font;
        QPointF topLeft;
        QString text;
        qint32 color = 0;
        std::optional<QPointF> offset;
    };
    // A picture stretched over its rectangle; an unscaled one is shown one
    // picture pixel a device pixel from the rectangle's top-left corner, taken
    // to a whole pixel, as the preview's illustration box shows it.
    struct Picture
    {
        QImage image;
        QRectF mm;
        bool unscaled = false;
    };
    // What a group holds, clipped to its rectangle when it has one, and moved
    // by its transform (millimetres to millimetres): a card placed on a sheet,
    // a calibration, a text box cut off at its edges.
    struct Group
    {
        std::shared_ptr<const CardDescription> items;
        std::optional<QRectF> clip;
        bool clipOnWholePixels = false;
        QTransform transform;
    };
    using Item = std::variant<Line, Box, Text, Picture, Group>;

    // A named element of the preview (Line1, Label1, txtT, Picture1, …): its
    // place, whether it is shown, and what sets the preview apart from paper
    // for it. Listed in the order they lie, the lowest first.
    struct Element
    {
        QString name;
        QRectF mm;
        bool shown = true;
        bool clickable = true; // lines let clicks through
        // The window's text boxes break their lines at their width and are cut
        // off at their edges; paper does neither.
        bool wraps = false;
        bool clipped = false;
    };

    enum class Medium
    {
        Window, // a preview as the main window shows it
        Paper,  // a printed page
    };

    // A place of the window that says something when the pointer rests on
    // it: where text of the card is lost, and how much.
    struct Note
    {
        QRectF mm;
        QString text;
    };

    Medium medium = Medium::Paper;
    std::vector<Item> items;
    std::vector<Element> elements;
    std::vector<Note> notes;

    void add(Item item) { items.push_back(std::move(item)); }
    // The named element, or null.
    const Element* element(const QString& name) const;

    // A text run as it lands on the page, with the transforms of the groups
    // around it applied to its top-left corner.
    struct PlacedText
    {
        QString text;
        QPointF topLeft;
        qint32 color = 0;
        QString fontFamily;
        double lineSpacingMm = 0;
    };
    QList<PlacedText> placedTexts() const;
    // Every line, boxes and pictures likewise, in page millimetres.
    QList<Line> placedLines() const;
    QList<Box> placedBoxes() const;
    QList<Picture> placedPictures() const;
};

// The pattern a print surface's DrawStyle gives (0 solid … 5 none, 6 solid),
// and the one a preview line element's style number gives (0 none, 1 solid …
// 5 dash-dot-dot, 6 solid).
CardDescription::Pattern patternOfDrawStyle(int drawStyle);
CardDescription::Pattern patternOfLineStyle(int lineStyle);

} // namespace tavori
