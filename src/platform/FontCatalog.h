#pragma once

#include <QFont>
#include <QString>

namespace tavori {

// Decides which font names can be applied. The Windows Japanese font names that
// label files carry are substituted by the metric-compatible IPA fonts; the
// document keeps the Windows name.
class FontCatalog
{
public:
    // Registers the substitutions; main() and every test call it once.
    static void installSubstitutions();
    // True when the font database knows the name itself or its substitute.
    static bool isAvailable(const QString& name);
    // A size a font can take: above 0 and no larger than the toolkit allows.
    static bool isValidSize(double points);
    // The family to draw with: the name itself or, when only its substitute is
    // installed, the substitute.
    static QString family(const QString& name);
    // A font of that name, size (points), bold and italic. The caller checks
    // isAvailable and isValidSize first.
    static QFont font(const QString& name, double points, bool bold, bool italic);
    // The default font name of a new label, "ＭＳ Ｐゴシック".
    static QString defaultFontName();
};

} // namespace tavori
