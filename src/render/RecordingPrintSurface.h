#pragma once

#include "render/PrintSurface.h"

#include <QStringList>
#include <functional>

namespace tavori {

// A print surface that draws nothing and writes down every call and every line
// of text it would have drawn, for checking what the print procedures do.
class RecordingPrintSurface : public PrintSurface
{
public:
    struct DrawnText
    {
        QString text;
        double x;
        double y;
    };

    // Every accepted call in order: "ScaleMode 6", "Line 5 5 125 5", "Print \"a\\r\\n\"".
    QStringList calls;
    // Each line of text as it would land on the page.
    QList<DrawnText> drawn;

    // How wide a line is in the current unit; by default 2 per character.
    std::function<double(const QString&)> widthOf;
    double lineSpacing = 5;
    double twipsPerPixel = 1.2; // 1200 dots per inch

protected:
    void drawLine(double, double, double, double) override {}
    void fillBox(double, double, double, double) override {}
    void drawText(const QString& line, double x, double y) override
    {
        drawn.append(DrawnText{line, x, y});
    }
    double textWidth(const QString& line) override
    {
        return widthOf ? widthOf(line) : 2.0 * line.size();
    }
    double lineHeight() override { return lineSpacing; }
    double twipsPerPixelX() override { return twipsPerPixel; }
    double twipsPerPixelY() override { return twipsPerPixel; }
    void drawPicture(const QImage&, double, double, double, double) override {}
    void endDocument() override {}
    void note(const QString& call) override { calls.append(call); }
};

} // namespace tavori
