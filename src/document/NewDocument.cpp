/*
 * Holds the values a label starts from, for a new label as well as for a file about to be read.
 * LoadLabelFile calls the first function alone, on its working copy, so that an item an old
 * version lacks still has a defined value; NewDocument builds on the same presets.
 */
#include "document/NewDocument.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"

namespace tavori {

void setFieldsSomeVersionLacks(LabelDocument& doc)
{
    doc.strStdFont = FontCatalog::defaultFontName();
    doc.intStdSize = 9;
    doc.intStdBold = 0;
    doc.intStdItalic = 0;
    doc.intIndexBold = 0;
    doc.intIndexItalic = 0;
    doc.intBorderStyle = 3;
    doc.intSealCount = 1;
    doc.intLayout = 1;
    doc.sngTitlePos = 0;
    doc.lngTitleColor = SystemColors::WindowText;
    doc.lngStdColor = SystemColors::WindowText;
    doc.lngIndexColor = SystemColors::WindowText;
    doc.lngTitleBackColor = SystemColors::WindowBackground;
}

void NewDocument(LabelDocument& doc, RunState& state)
{
    const QString font = FontCatalog::defaultFontName();
    doc.strTitle.clear();
    doc.strTitleFont = font;
    doc.intTitleSize = 12;
    doc.intTitleBold = -1;
    doc.intTitleItalic = 0;
    doc.intTitleAlign = 0;
    doc.strRear.clear();
    doc.strIndex.clear();
    doc.strIndexFont = font;
    doc.intIndexSize = 9;
    doc.intIndexAlign = 0;
    doc.strPicture = QStringLiteral("default.bmp");
    setFieldsSomeVersionLacks(doc);
    // Has to come after the call above, which has just put the window background colour here.
    doc.lngTitleBackColor = 0x00FFFFFF;
    doc.intIndexFit = 0;

    state.strFileMode.clear();
    state.strFileName = QStringLiteral("new.cdb");
    state.strSide = QStringLiteral("A");
}

} // namespace tavori
