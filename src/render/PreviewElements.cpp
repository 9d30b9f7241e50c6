/*
 * Builds the fixed set of preview elements with their names, places, captions and starting
 * visibility, and lists them in stacking order. Each gets the client as its QObject parent, which
 * deletes it, so the struct's plain pointers must not be used after that object is gone.
 */
#include "render/PreviewElements.h"

#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"

namespace tavori {

namespace {
// setEnds takes the numbers unchecked, so they must be finite. Style 3 is the dotted line.
PreviewLine* makeLine(QObject* client, const char* name, double x1, double y1, double x2, double y2)
{
    auto* line = new PreviewLine(client);
    line->setObjectName(QString::fromLatin1(name));
    line->setEnds(x1, y1, x2, y2);
    line->setBorderStyle(3);
    return line;
}

PreviewLabel* makeLabel(QObject* client, const char* name, const QString& caption, double left,
                        double top, double width, double height)
{
    auto* label = new PreviewLabel(client);
    label->setObjectName(QString::fromLatin1(name));
    label->placeMm(left, top, width, height);
    label->setCaption(caption);
    return label;
}

// The place is not checked by placeMm. An element starts visible, so a box is hidden here only
// when shown is false.
PreviewTextBox* makeBox(QObject* client, const char* name, Qt::Alignment alignment, double left,
                        double top, bool shown)
{
    auto* box = new PreviewTextBox(alignment, client);
    box->setObjectName(QString::fromLatin1(name));
    box->placeMm(left, top, 4.2, 7.1);
    box->setVisible(shown);
    return box;
}
} // namespace

std::vector<PreviewElement*> PreviewElements::all() const
{
    // describePreview adds the elements in this order and dereferences each entry, so later ones
    // paint over earlier ones and every pointer must be set, as create does. An element left out
    // of this list would not be described.
    return {Line1,  Line2,  Line3, Line4, Line5, Line6, lblDamy, Label1, Label2,
            Label3, Label4, txtT,  txtTC, txtTR, txtA,  txtAC,   txtAR,  Picture1};
}

PreviewElements PreviewElements::create(QObject* client)
{
    PreviewElements e;
    e.Line1 = makeLine(client, "Line1", 0, 72.0, 8.5, 72.0);
    e.Line2 = makeLine(client, "Line2", 0, 74.1, 8.5, 74.1);
    e.Line3 = makeLine(client, "Line3", 0, 76.2, 8.5, 76.2);
    e.Line4 = makeLine(client, "Line4", 0, 78.3, 8.5, 78.3);
    // Runs from right to left; placeOverEnds takes the smaller end as left, so its place is still
    // left 0, width 8.5.
    e.Line5 = makeLine(client, "Line5", 8.5, 80.4, 0, 80.4);
    e.Line6 = makeLine(client, "Line6", 0, 82.5, 8.5, 82.5);

    e.lblDamy = makeLabel(client, "lblDamy", QString(), 103.7, 0, 6.6, 6.6);
    e.Label1 = makeLabel(client, "Label1", QStringLiteral("Label1"), 25.4, 2.1, 15.1, 4.5);
    e.Label2 = makeLabel(client, "Label2", QStringLiteral("Label2"), 42.3, 2.1, 15.1, 4.5);
    e.Label3 = makeLabel(client, "Label3", QStringLiteral("Label3"), 23.3, 8.5, 17.2, 4.5);
    e.Label4 = makeLabel(client, "Label4", QStringLiteral("Label4"), 42.3, 8.5, 15.1, 4.5);

    // In each group of three alignments the left-aligned box alone starts shown.
    e.txtT = makeBox(client, "txtT", Qt::AlignLeft, 63.5, 0, true);
    e.txtTC = makeBox(client, "txtTC", Qt::AlignHCenter, 65.6, 67.7, false);
    e.txtTR = makeBox(client, "txtTR", Qt::AlignRight, 72.0, 0, false);
    e.txtA = makeBox(client, "txtA", Qt::AlignLeft, 76.2, 0, true);
    e.txtAC = makeBox(client, "txtAC", Qt::AlignHCenter, 84.7, 0, false);
    e.txtAR = makeBox(client, "txtAR", Qt::AlignRight, 93.1, 0, false);

    e.Picture1 = new PreviewPicture(client);
    e.Picture1->setObjectName(QStringLiteral("Picture1"));
    e.Picture1->placeMm(2.1, 84.7, 115.0, 39.0);
    return e;
}

} // namespace tavori
