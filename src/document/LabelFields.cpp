/*
 * Ties each label field's file name, caption, type and first file version to its member of
 * LabelDocument, so that LabelFile.cpp reads and writes the label by walking one table. The order
 * of the rows is the order of the items in the file, so moving a row changes the format. The
 * reader also takes the first 11 rows as present in every version and skips the dropped items of
 * old files right after them.
 */
#include "document/LabelFields.h"

namespace tavori {

namespace {
using D = LabelDocument;

// Each of the four builders sets the one member pointer that belongs to its kind and leaves the
// other three null, so code must look at kind before it follows a pointer.
constexpr LabelField text(const char* name, const char* caption, QString D::*m, int since = 0)
{
    return LabelField{name, FieldKind::Text, caption, m, nullptr, nullptr, nullptr, since};
}
constexpr LabelField int16(const char* name, const char* caption, qint16 D::*m, int since = 0)
{
    return LabelField{name, FieldKind::Int16, caption, nullptr, m, nullptr, nullptr, since};
}
constexpr LabelField colour(const char* name, const char* caption, qint32 D::*m, int since)
{
    return LabelField{name, FieldKind::Int32, caption, nullptr, nullptr, m, nullptr, since};
}
constexpr LabelField float32(const char* name, const char* caption, float D::*m, int since)
{
    return LabelField{name, FieldKind::Float32, caption, nullptr, nullptr, nullptr, m, since};
}
} // namespace

const std::array<LabelField, 26>& labelFields()
{
    // A 1.3 file has level 3, so it fills the rows up to intBorderStyle, while intSealCount and
    // the rows after it keep their presets. The size must match the rows: a spare element would be
    // a Text field with a null pointer.
    static const std::array<LabelField, 26> fields = {
        text("strTitle", "タイトル", &D::strTitle),
        text("strTitleFont", "タイトルのフォント", &D::strTitleFont),
        int16("intTitleSize", "タイトルのサイズ", &D::intTitleSize),
        int16("intTitleBold", "タイトルの太字", &D::intTitleBold),
        int16("intTitleItalic", "タイトルの斜体", &D::intTitleItalic),
        int16("intTitleAlign", "タイトルの文字位置", &D::intTitleAlign),
        text("strRear", "背表紙", &D::strRear),
        text("strIndex", "インデックス", &D::strIndex),
        text("strIndexFont", "インデックスのフォント", &D::strIndexFont),
        int16("intIndexSize", "インデックスのサイズ", &D::intIndexSize),
        int16("intIndexAlign", "インデックスの文字位置", &D::intIndexAlign),
        text("strPicture", "挿絵", &D::strPicture),
        text("strStdFont", "標準文字のフォント", &D::strStdFont, 1),
        int16("intStdSize", "標準文字のサイズ", &D::intStdSize, 1),
        int16("intStdBold", "標準文字の太字", &D::intStdBold, 2),
        int16("intStdItalic", "標準文字の斜体", &D::intStdItalic, 2),
        int16("intIndexBold", "インデックスの太字", &D::intIndexBold, 2),
        int16("intIndexItalic", "インデックスの斜体", &D::intIndexItalic, 2),
        int16("intBorderStyle", "枠線", &D::intBorderStyle, 3),
        int16("intSealCount", "CDシール数", &D::intSealCount, 4),
        float32("sngTitlePos", "タイトルの文字位置調整", &D::sngTitlePos, 5),
        int16("intLayout", "レイアウト", &D::intLayout, 5),
        colour("lngStdColor", "標準文字の色", &D::lngStdColor, 6),
        colour("lngTitleColor", "タイトルの文字色", &D::lngTitleColor, 6),
        colour("lngIndexColor", "インデックスの文字色", &D::lngIndexColor, 6),
        colour("lngTitleBackColor", "タイトルの裏色", &D::lngTitleBackColor, 7),
    };
    return fields;
}

QString fieldCaption(const LabelField& field)
{
    return QString::fromUtf8(field.caption);
}

} // namespace tavori
