/*
 * Stores the user's sheets as one settings array and builds them again from it. save() clears the
 * old array and writes a new one; load() reads the same keys back and checks an entry after
 * filling it, so a key renamed in one must be renamed in the other. The brand is not stored but
 * put in by load(), and of a product's grids the first alone is kept.
 */
#include "render/UserSheetProducts.h"

#include "platform/ProgramSettings.h"

#include "render/DiscGeometry.h"

#include <QSettings>
#include <cmath>

namespace tavori::UserSheetProducts {

namespace {

const QString Group = QStringLiteral("SheetProducts");

// Text such as "nan" or "inf" in the settings converts to a double, and NaN passes tests like
// isEmpty(), which compare with zero.
bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}
} // namespace

QString brand()
{
    return QStringLiteral("ユーザー");
}

QList<SheetProduct> load()
{
    QSettings s = programSettings();
    QList<SheetProduct> products;
    const int n = s.beginReadArray(Group);
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        SheetProduct p;
        p.brand = brand();
        // A name of nothing but spaces becomes empty here, and the entry is then left out below.
        p.part = s.value("name").toString().simplified();
        p.description = s.value("description").toString();
        p.source = SheetProduct::Source::User;
        p.paper = QSizeF(s.value("paperWidth").toDouble(), s.value("paperHeight").toDouble());
        // Any text but "rectangle" means a disc, a missing key included.
        const bool disc = s.value("shape").toString() != QStringLiteral("rectangle");
        p.shape = disc ? SheetProduct::Shape::Disc : SheetProduct::Shape::Rectangle;
        p.outerDiameter = s.value("outer").toDouble();
        p.innerDiameter = s.value("inner").toDouble();
        p.size = QSizeF(s.value("width").toDouble(), s.value("height").toDouble());
        SheetProduct::Grid g;
        // An entry without counts is a sheet of one label; a count that is no number reads as 0
        // and drops the entry.
        g.nx = s.value("nx", 1).toInt();
        g.ny = s.value("ny", 1).toInt();
        g.x0 = s.value("x0").toDouble();
        g.y0 = s.value("y0").toDouble();
        g.dx = s.value("dx").toDouble();
        g.dy = s.value("dy").toDouble();
        p.grids.append(g);
        const bool numbers =
            finite({p.paper.width(), p.paper.height(), g.x0, g.y0, g.dx, g.dy, p.outerDiameter,
                    p.innerDiameter, p.size.width(), p.size.height()});
        const bool label = disc ? DiscGeometry::isValid(p.outerDiameter, p.innerDiameter)
                                : !p.size.isEmpty() && p.cardKind().has_value();
        if (!p.part.isEmpty() && numbers && label && !p.paper.isEmpty() && g.nx > 0 && g.ny > 0 &&
            g.nx * g.ny <= 100)
            products.append(p);
    }
    s.endArray();
    return products;
}

bool save(const QList<SheetProduct>& products)
{
    QSettings s = programSettings();
    // With five sheets stored and three to save, the last two would otherwise stay in the file
    // beyond the new array.
    s.remove(Group);
    s.beginWriteArray(Group, int(products.size()));
    for (int i = 0; i < products.size(); ++i) {
        const SheetProduct& p = products[i];
        s.setArrayIndex(i);
        s.setValue("name", p.part);
        s.setValue("description", p.description);
        s.setValue("paperWidth", p.paper.width());
        s.setValue("paperHeight", p.paper.height());
        const bool disc = p.shape == SheetProduct::Shape::Disc;
        s.setValue("shape", disc ? QStringLiteral("disc") : QStringLiteral("rectangle"));
        if (disc) {
            s.setValue("outer", p.outerDiameter);
            s.setValue("inner", p.innerDiameter);
        } else {
            s.setValue("width", p.size.width());
            s.setValue("height", p.size.height());
        }
        // value(0) gives a default grid when the product has none, where an index would fail.
        const SheetProduct::Grid g = p.grids.value(0);
        s.setValue("nx", g.nx);
        s.setValue("ny", g.ny);
        s.setValue("x0", g.x0);
        s.setValue("y0", g.y0);
        s.setValue("dx", g.dx);
        s.setValue("dy", g.dy);
    }
    s.endArray();
    // Writes now; status() could not yet tell of a failed write otherwise.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace tavori::UserSheetProducts
