/*
 * Builds the list of known label sheets and looks products up in it. Loading joins the built-in
 * sheets, the products of a template folder and the user's own, in that order, and the search by
 * name relies on it by going from the back. Templates are read in two passes: each Template
 * element first becomes a raw entry with its lengths in millimetres, and only when all files are
 * in are equivalents, paper sizes, card kinds and duplicates settled. The result is kept between
 * loads, and a fingerprint of the folder's files decides whether it is read again.
 */
#include "render/SheetCatalogue.h"

#include "render/DiscGeometry.h"
#include "render/UserSheetProducts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// A point is 1/72 inch, so 72 pt come to 25.4 mm.
constexpr double MmPerPoint = 25.4 / 72;

// A length as the templates write it: a number and a unit (pt when none).
std::optional<double> lengthMm(QStringView text)
{
    // The whole text must match, blanks aside: "2.5in" gives 2.5 and "in", while "2.5 inch" or
    // "2.5IN" is no length at all.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*(pt|in|mm|cm|pc)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    // The form lets through exponents too large for a double, such as 1e999. They end here instead
    // of becoming an infinite length.
    const double v = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const QString unit = m.captured(2);
    if (unit == u"in")
        return v * 25.4;
    if (unit == u"mm")
        return v;
    if (unit == u"cm")
        return v * 10;
    // A pica is 12 points, so 6 pc are 72 pt or 25.4 mm.
    if (unit == u"pc")
        return v * 12 * MmPerPoint;
    return v * MmPerPoint;
}

// A missing attribute and one that is no length both come back empty, so the caller decides
// whether to reject the element or take a default.
std::optional<double> attributeMm(const QXmlStreamAttributes& a, const char* name)
{
    if (!a.hasAttribute(QLatin1String(name)))
        return std::nullopt;
    return lengthMm(a.value(QLatin1String(name)));
}

// Brand and part are joined before blanks are trimmed, so "TAVORI " with " cd-a4-2" gives "tavori
// cd-a4-2". SheetCatalogue::find folds its argument the same way; change both together or names
// stop matching.
QString keyOf(const QString& brand, const QString& part)
{
    return (brand + QLatin1Char(' ') + part).simplified().toCaseFolded();
}

// Maps a paper id, exactly as written, to its size in mm. An unreadable file gives an empty map,
// which later drops the templates that name a paper by id but keeps those that carry their own
// measures.
QHash<QString, QSizeF> readPaperSizes(const QString& file)
{
    QHash<QString, QSizeF> sizes;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return sizes;
    QXmlStreamReader xml(&f);
    // atEnd also turns true on an XML error, so a broken file ends the loop and the sizes read
    // before it stay.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Paper-size") {
            const QXmlStreamAttributes a = xml.attributes();
            const auto w = attributeMm(a, "width");
            const auto h = attributeMm(a, "height");
            if (w && h && *w > 0 && *h > 0)
                sizes.insert(a.value(QLatin1String("id")).toString(), QSizeF(*w, *h));
        }
    }
    return sizes;
}

// A template as read, before an equivalent is resolved and the paper looked up.
struct Read
{
    SheetProduct product;
    QString paperId;
    QString equiv;
    // Set by the first label element that reads well; any further label of the template is then
    // passed over.
    bool hasLabel = false;
};

// Reads the Label-cd or Label-rectangle element the reader stands on, with the
// Layout elements inside it. False when it is another shape or its numbers
// make no label.
bool readLabel(QXmlStreamReader& xml, SheetProduct& p)
{
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == u"Label-cd") {
        const auto radius = attributeMm(a, "radius");
        const auto hole = attributeMm(a, "hole");
        if (!radius || !hole)
            return false;
        p.shape = SheetProduct::Shape::Disc;
        // Templates give radii, products hold diameters: a radius of 166.5 pt is 58.7375 mm, which
        // makes 117.475 mm here.
        p.outerDiameter = 2 * *radius;
        p.innerDiameter = 2 * *hole;
        const auto w = attributeMm(a, "width");
        const auto h = attributeMm(a, "height");
        // One of the two attributes is enough to make a cut disc. The missing side takes the full
        // diameter and neither may exceed it: a disc of 80 mm with only a width of 60 gets a cut
        // of 60 by 80.
        if (w || h)
            p.discCut = QSizeF(std::min(w.value_or(p.outerDiameter), p.outerDiameter),
                               std::min(h.value_or(p.outerDiameter), p.outerDiameter));
    } else {
        const auto w = attributeMm(a, "width");
        const auto h = attributeMm(a, "height");
        if (!w || !h)
            return false;
        p.shape = SheetProduct::Shape::Rectangle;
        p.size = QSizeF(*w, *h);
    }
    // A copy is needed because name() is a view into the reader and changes with each readNext,
    // while the loop must recognise the end tag of this very element.
    const QString labelElement = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == labelElement)
            break;
        if (!xml.isStartElement() || xml.name() != u"Layout")
            continue;
        const QXmlStreamAttributes l = xml.attributes();
        SheetProduct::Grid g;
        // toInt gives 0 for a missing or malformed count, which the check below turns away.
        g.nx = l.value(QLatin1String("nx")).toInt();
        g.ny = l.value(QLatin1String("ny")).toInt();
        // A missing start has no sensible default, so NAN marks it and the isfinite checks drop
        // the grid. A missing step may be 0, as a single row or column never uses it.
        g.x0 = attributeMm(l, "x0").value_or(NAN);
        g.y0 = attributeMm(l, "y0").value_or(NAN);
        g.dx = attributeMm(l, "dx").value_or(0);
        g.dy = attributeMm(l, "dy").value_or(0);
        // No sheet holds more than a few hundred labels.
        if (g.nx > 0 && g.ny > 0 && g.nx * g.ny <= 1000 && std::isfinite(g.x0) &&
            std::isfinite(g.y0))
            p.grids.append(g);
    }
    if (p.grids.isEmpty())
        return false;
    if (p.shape == SheetProduct::Shape::Disc)
        return DiscGeometry::isValid(p.outerDiameter, p.innerDiameter);
    return p.size.width() > 0 && p.size.height() > 0;
}

void readTemplateFile(const QString& file, QList<Read>& out)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&f);
    // Holds the template between its start and end tags. It is appended only at the end tag, so
    // one that breaks off halfway never reaches out.
    std::optional<Read> current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.hasError())
            break;
        if (xml.isStartElement() && xml.name() == u"Template") {
            const QXmlStreamAttributes a = xml.attributes();
            Read r;
            r.product.source = SheetProduct::Source::Catalogue;
            r.product.brand = a.value(QLatin1String("brand")).toString().simplified();
            r.product.part = a.value(QLatin1String("part")).toString().simplified();
            r.product.description = a.hasAttribute(QLatin1String("_description"))
                                        ? a.value(QLatin1String("_description")).toString()
                                        : a.value(QLatin1String("description")).toString();
            r.equiv = a.value(QLatin1String("equiv")).toString().simplified();
            r.paperId = a.value(QLatin1String("size")).toString();
            // Only these templates bring their own measures. For any other id the paper stays
            // empty, which tells readTemplates to look it up in the paper sizes.
            if (r.paperId == u"Other" || r.paperId.isEmpty()) {
                const auto w = attributeMm(a, "width");
                const auto h = attributeMm(a, "height");
                if (w && h && *w > 0 && *h > 0)
                    r.product.paper = QSizeF(*w, *h);
            }
            current = r;
        } else if (xml.isStartElement() && current && !current->hasLabel &&
                   (xml.name() == u"Label-cd" || xml.name() == u"Label-rectangle")) {
            // readLabel reads on through the label's own end tag when it succeeds, so the
            // Template's end tag is still to come in this loop.
            current->hasLabel = readLabel(xml, current->product);
        } else if (xml.isEndElement() && xml.name() == u"Template" && current) {
            if (!current->product.brand.isEmpty() && !current->product.part.isEmpty())
                out.append(*current);
            current.reset();
        }
    }
}
} // namespace

QString SheetCatalogue::systemFolder()
{
    return QStringLiteral("/usr/share/libglabels-3.0/templates");
}

QList<SheetProduct> SheetCatalogue::builtIn()
{
    // The paper is A4 and the grid one across and two down. An outer diameter of 120 would start
    // 45 mm from the left, with tops at 21.5 and 158.5, leaving 17 mm between the labels.
    const auto twoUp = [](const char* part, const char* description, double outer, double inner) {
        SheetProduct p;
        p.brand = QStringLiteral("TAVORI");
        p.part = QString::fromLatin1(part);
        p.description = QString::fromUtf8(description);
        p.source = SheetProduct::Source::BuiltIn;
        p.paper = QSizeF(210, 297);
        p.shape = SheetProduct::Shape::Disc;
        p.outerDiameter = outer;
        p.innerDiameter = inner;
        // Centred across the sheet, one above the other with room to cut.
        p.grids.append({1, 2, (210 - outer) / 2, 21.5, 0, 137});
        return p;
    };
    using G = DiscGeometry;
    return {
        twoUp("CD-A4-2", "ディスクラベル A4 2面", G::DefaultOuter, G::DefaultInner),
        twoUp("FULL-A4-2", "フルフェイスディスクラベル A4 2面", G::FullFaceOuter, G::FullFaceInner),
        twoUp("WIDE-A4-2", "ワイドディスクラベル A4 2面", G::WideOuter, G::WideInner),
    };
}

QList<SheetProduct> SheetCatalogue::readTemplates(const QString& folder)
{
    const QDir dir(folder);
    const QHash<QString, QSizeF> papers = readPaperSizes(dir.filePath("paper-sizes.xml"));
    QList<Read> read;
    // Sorted by name so that the order of reading is fixed; among products of the same name the
    // first one read is kept.
    const QStringList files =
        dir.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        readTemplateFile(dir.filePath(file), read);

    // Only originals go in, so an equivalent that points to another equivalent finds nothing and
    // is dropped. Built after all files are read, as an original may stand in a later file.
    QHash<QString, qsizetype> byName;
    for (qsizetype i = 0; i < read.size(); ++i)
        if (read[i].equiv.isEmpty())
            byName.insert(keyOf(read[i].product.brand, read[i].product.part), i);

    QList<SheetProduct> products;
    QHash<QString, bool> seen;
    // Taken by copy: r may be replaced or given a paper below, while the entries of read must stay
    // as they are for later equivalents.
    for (Read r : read) {
        if (!r.equiv.isEmpty()) {
            // An equivalent names another part of its brand, whose label it is.
            const auto it = byName.constFind(keyOf(r.product.brand, r.equiv));
            if (it == byName.constEnd())
                continue;
            // The label, grids and paper all come from the original. The equivalent keeps its own
            // part, and its description when it has one.
            const Read& original = read[*it];
            SheetProduct p = original.product;
            p.part = r.product.part;
            if (!r.product.description.isEmpty())
                p.description = r.product.description;
            r = Read{p, original.paperId, QString(), original.hasLabel};
        }
        if (!r.hasLabel)
            continue;
        if (r.product.paper.isEmpty()) {
            const auto paper = papers.constFind(r.paperId);
            if (paper == papers.constEnd())
                continue;
            r.product.paper = *paper;
        }
        // Drops rectangles that match no card either way round.
        if (!r.product.cardKind())
            continue;
        const QString key = keyOf(r.product.brand, r.product.part);
        if (seen.contains(key))
            continue;
        seen.insert(key, true);
        products.append(r.product);
    }
    // Parts compare as text, not as numbers, so "10" comes before "9".
    std::sort(products.begin(), products.end(), [](const SheetProduct& a, const SheetProduct& b) {
        const int brand = QString::compare(a.brand, b.brand, Qt::CaseInsensitive);
        if (brand != 0)
            return brand < 0;
        return QString::compare(a.part, b.part, Qt::CaseInsensitive) < 0;
    });
    return products;
}

namespace {
// The templates of a folder as they stand: their names, sizes and times, so
// that a catalogue is read again only when its files changed.
QString fingerprintOf(const QString& folder)
{
    // The folder is part of the print, so asking for another folder also counts as a change.
    QString print = folder;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        print += QLatin1Char('\n') + f.fileName() + QLatin1Char(' ') + QString::number(f.size()) +
                 QLatin1Char(' ') + QString::number(f.lastModified().toMSecsSinceEpoch());
    return print;
}

// The templates take some 70 ms to read, and the window asks for the sheet of
// the disc at every redraw: the last folder read is kept with its products.
QList<SheetProduct> cachedTemplates(const QString& folder)
{
    // Only one folder is remembered; switching between two reads the templates again at each
    // switch.
    static QString lastPrint;
    static QList<SheetProduct> lastProducts;
    const QString print = fingerprintOf(folder);
    if (print != lastPrint) {
        lastProducts = SheetCatalogue::readTemplates(folder);
        lastPrint = print;
    }
    return lastProducts;
}
} // namespace

// The user's products are loaded anew each time and must stay last, because find lets the last
// match win.
SheetCatalogue SheetCatalogue::load(const QString& folder)
{
    SheetCatalogue c;
    c.m_products = builtIn();
    c.m_products += cachedTemplates(folder);
    c.m_products += UserSheetProducts::load();
    return c;
}

// Each product has at most one kind, so a rectangle that would suit several cards is listed only
// under the first one cardKind tries.
QList<SheetProduct> SheetCatalogue::forCard(CardKind kind) const
{
    QList<SheetProduct> out;
    for (const SheetProduct& p : m_products)
        if (p.cardKind() == kind)
            out.append(p);
    return out;
}

std::optional<SheetProduct> SheetCatalogue::find(const QString& name) const
{
    const QString key = name.simplified().toCaseFolded();
    for (auto it = m_products.crbegin(); it != m_products.crend(); ++it)
        if (keyOf(it->brand, it->part) == key)
            return *it;
    return std::nullopt;
}

} // namespace tavori
