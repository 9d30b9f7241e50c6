#include "document/LabelFields.h"

namespace tavori {

namespace {
using D = LabelDocument;

constexpr LabelField text(const char* name, QString D::*m, int since = 0)
{
    return LabelField{name, FieldKind::Text, m, nullptr, nullptr, nullptr, since};
}
constexpr LabelField int16(const char* name, qint16 D::*m, int since = 0)
{
    return LabelField{name, FieldKind::Int16, nullptr, m, nullptr, nullptr, since};
}
constexpr LabelField colour(const char* name, qint32 D::*m, int since)
{
    return LabelField{name, FieldKind::Int32, nullptr, nullptr, m, nullptr, since};
}
constexpr LabelField float32(const char* name, float D::*m, int since)
{
    return LabelField{name, FieldKind::Float32, nullptr, nullptr, nullptr, m, since};
}
} // namespace

const std::array<LabelField, 26>& labelFields()
{
    static const std::array<LabelField, 26> fields = {
        text("strTitle", &D::strTitle),
        text("strTitleFont", &D::strTitleFont),
        int16("intTitleSize", &D::intTitleSize),
        int16("intTitleBold", &D::intTitleBold),
        int16("intTitleItalic", &D::intTitleItalic),
        int16("intTitleAlign", &D::intTitleAlign),
        text("strRear", &D::strRear),
        text("strIndex", &D::strIndex),
        text("strIndexFont", &D::strIndexFont),
        int16("intIndexSize", &D::intIndexSize),
        int16("intIndexAlign", &D::intIndexAlign),
        text("strPicture", &D::strPicture),
        text("strStdFont", &D::strStdFont, 1),
        int16("intStdSize", &D::intStdSize, 1),
        int16("intStdBold", &D::intStdBold, 2),
        int16("intStdItalic", &D::intStdItalic, 2),
        int16("intIndexBold", &D::intIndexBold, 2),
        int16("intIndexItalic", &D::intIndexItalic, 2),
        int16("intBorderStyle", &D::intBorderStyle, 3),
        int16("intSealCount", &D::intSealCount, 4),
        float32("sngTitlePos", &D::sngTitlePos, 5),
        int16("intLayout", &D::intLayout, 5),
        colour("lngStdColor", &D::lngStdColor, 6),
        colour("lngTitleColor", &D::lngTitleColor, 6),
        colour("lngIndexColor", &D::lngIndexColor, 6),
        colour("lngTitleBackColor", &D::lngTitleBackColor, 7),
    };
    return fields;
}

} // namespace tavori
