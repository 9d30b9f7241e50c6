#pragma once

#include <QString>
#include <QtGlobal>

namespace tavori {

// The label being edited: every text, font, colour and layout setting of both
// cards, in the order of the label file. Colours are 0x00BBGGRR or 0x800000nn.
struct LabelDocument
{
    QString strTitle;
    QString strTitleFont;
    qint16 intTitleSize = 0;
    qint16 intTitleBold = 0;   // -1 on, 0 off
    qint16 intTitleItalic = 0; // -1 on, 0 off
    qint16 intTitleAlign = 0;  // 0 left, 1 centred, 2 right
    QString strRear;
    QString strIndex;
    QString strIndexFont;
    qint16 intIndexSize = 0;
    qint16 intIndexAlign = 0;
    QString strPicture;
    QString strStdFont;
    qint16 intStdSize = 0;
    qint16 intStdBold = 0;     // 1 on, 0 off
    qint16 intStdItalic = 0;   // 1 on, 0 off
    qint16 intIndexBold = 0;   // 1 on, 0 off
    qint16 intIndexItalic = 0; // 1 on, 0 off
    qint16 intBorderStyle = 0; // 1 solid … 5 dash-dot-dot, 6 none
    qint16 intSealCount = 0;   // 0 to 2
    float sngTitlePos = 0;     // millimetres below the top of the title band
    qint16 intLayout = 0;      // 1 to 3
    qint32 lngStdColor = 0;
    qint32 lngTitleColor = 0;
    qint32 lngIndexColor = 0;
    qint32 lngTitleBackColor = 0;

    // Not one of the items of the format: the file keeps it after its end
    // marker, where every reader of the format has stopped reading.
    qint16 intIndexFit = 0; // 1: the index flows into columns and shrinks to fit its band

    bool operator==(const LabelDocument&) const = default;
};

} // namespace tavori
