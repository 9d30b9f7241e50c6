/*
 * Gives the cut size, key and caption of a card kind through one switch each, and finds a kind
 * from its key by trying the key of each in turn.
 */
#include "render/CardKind.h"

#include "render/CardGeometry.h"
#include "render/DiscGeometry.h"
#include "render/DvdGeometry.h"

namespace tavori::CardKinds {

QSizeF cutSize(CardKind kind)
{
    using namespace CardGeometry;
    // Without a default, a compiler can warn when a new kind is left out. The rear comes to 122 -
    // 5 = 117 by 155 - 5 = 150. A value outside the enum falls through to an invalid size.
    switch (kind) {
    case CardKind::Front:
        return {FrontFrameMax - FrontFrameMin, FrontFrameMax - FrontFrameMin};
    case CardKind::Rear:
        return {RearRight - RearLeft, RearBottom - RearTop};
    case CardKind::Disc:
        return {DiscGeometry::DefaultOuter, DiscGeometry::DefaultOuter};
    case CardKind::Dvd:
        return {DvdGeometry::Width, DvdGeometry::Height};
    }
    return {};
}

QString key(CardKind kind)
{
    switch (kind) {
    case CardKind::Front:
        return QStringLiteral("front");
    case CardKind::Rear:
        return QStringLiteral("rear");
    case CardKind::Disc:
        return QStringLiteral("disc");
    case CardKind::Dvd:
        return QStringLiteral("dvd");
    }
    return {};
}

std::optional<CardKind> fromKey(const QString& key)
{
    // A new kind must join this list too, or its key is not recognised. The parameter hides the
    // function of the same name, hence the qualified call. "DVD" matches as well as "dvd".
    for (CardKind k : {CardKind::Front, CardKind::Rear, CardKind::Disc, CardKind::Dvd})
        if (key.compare(CardKinds::key(k), Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

QString caption(CardKind kind)
{
    switch (kind) {
    case CardKind::Front:
        return QStringLiteral("表面");
    case CardKind::Rear:
        return QStringLiteral("裏面");
    case CardKind::Disc:
        return QStringLiteral("ディスク");
    case CardKind::Dvd:
        return QStringLiteral("DVD");
    }
    return {};
}

} // namespace tavori::CardKinds
