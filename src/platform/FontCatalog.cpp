#include "platform/FontCatalog.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <optional>

namespace tavori {

namespace {
struct Substitution
{
    const char16_t* windowsName;
    const char* substitute;
};
const Substitution kSubstitutions[] = {
    {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
    {u"ＭＳ ゴシック", "IPAGothic"},    {u"MS Gothic", "IPAGothic"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"MS PMincho", "IPAPMincho"},
    {u"ＭＳ 明朝", "IPAMincho"},        {u"MS Mincho", "IPAMincho"},
};

// The name itself when the font database knows it, else its first substitute
// that it knows.
std::optional<QString> installedFamily(const QString& name)
{
    // The database knows a family's other names ("IPAMincho" on a Japanese
    // desktop, which lists it as "IPA明朝") only once it has been filled, and
    // hasFamily looks for them before filling it: fill it first.
    QFontDatabase::families();
    if (QFontDatabase::hasFamily(name))
        return name;
    const QStringList subs = QFont::substitutes(name);
    for (const QString& s : subs) {
        if (QFontDatabase::hasFamily(s))
            return s;
    }
    return std::nullopt;
}

// The font database matches family names regardless of case, and Qt keeps
// substitutes in lower case; the font chooser, though, finds its entry only by
// the family's own spelling. That spelling follows the desktop's language: on
// a Japanese desktop the database lists "IPA Pゴシック" and knows "IPAPGothic"
// only as another name of it, so a name it does not list is taken to the
// family it stands for.
QString databaseSpelling(const QString& family)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return f;
    }
    const QString resolved = QFontInfo(QFont(family)).family();
    return families.contains(resolved) ? resolved : family;
}

// What the font database said about one name. Each answer costs the database a
// fontconfig substitution, and a draw asks about the same few names dozens of
// times, so the answers are kept until the fonts or the name's substitutes
// change.
struct Resolution
{
    QStringList substitutes; // the name's substitutes when it was resolved
    std::optional<QString> installed;
    std::optional<QString> spelling; // of installed, looked up when first asked for
};

class ResolvedFamilies
{
public:
    Resolution& lookUp(const QString& name)
    {
        watchFontDatabase();
        const QStringList substitutes = QFont::substitutes(name);
        auto it = m_known.find(name);
        if (it == m_known.end() || it->substitutes != substitutes)
            it = m_known.insert(name, Resolution{substitutes, installedFamily(name), {}});
        return *it;
    }

    void clear() { m_known.clear(); }

private:
    // Fonts added to or taken from the system while the program runs change
    // every answer.
    void watchFontDatabase()
    {
        if (!qGuiApp || m_watched == qGuiApp)
            return;
        m_known.clear();
        m_watched = qGuiApp;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [this] { clear(); });
    }

    QHash<QString, Resolution> m_known;
    QPointer<QGuiApplication> m_watched;
};

ResolvedFamilies& resolvedFamilies()
{
    static ResolvedFamilies families;
    return families;
}
} // namespace

void FontCatalog::installSubstitutions()
{
    for (const Substitution& s : kSubstitutions) {
        const QString name = QString::fromUtf16(s.windowsName);
        if (!QFont::substitutes(name).contains(QLatin1String(s.substitute)))
            QFont::insertSubstitution(name, QLatin1String(s.substitute));
    }
    resolvedFamilies().clear();
}

bool FontCatalog::isAvailable(const QString& name)
{
    return !name.trimmed().isEmpty() && resolvedFamilies().lookUp(name).installed.has_value();
}

bool FontCatalog::isValidSize(double points)
{
    // 2048 points is the largest size the desktop's font chooser ever offered.
    return points > 0 && points <= 2048;
}

QString FontCatalog::family(const QString& name)
{
    Resolution& r = resolvedFamilies().lookUp(name);
    if (!r.installed)
        return name;
    if (!r.spelling)
        r.spelling = databaseSpelling(*r.installed);
    return *r.spelling;
}

QFont FontCatalog::font(const QString& name, double points, bool bold, bool italic)
{
    QFont f(family(name));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString FontCatalog::defaultFontName()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

} // namespace tavori
