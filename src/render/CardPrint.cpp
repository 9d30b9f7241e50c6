/*
 * Gathers what one print of a disc or an insert needs. prepare lays the sheet, plans the card and,
 * if asked, loads the picture; droppedText then words what the plan had to leave off. Failures
 * that stop a print are thrown, while a picture that can't be read only leaves the card without
 * one.
 */
#include "render/CardPrint.h"

#include "document/LabelDocument.h"
#include "render/DiscLabel.h"
#include "render/DvdInsert.h"
#include "render/PictureFile.h"
#include "render/PrintSurface.h"

#include <QImageReader>

namespace tavori {

namespace {
// The most picture a disc or an insert holds: 273 mm at the finest a printer
// prints a picture.
constexpr int MostPicturePixels = 3300;
} // namespace

CardPlan planCard(const LabelDocument& doc, CardKind kind, const DiscGeometry& disc)
{
    switch (kind) {
    case CardKind::Disc:
        return planDiscLabel(doc, disc);
    case CardKind::Dvd:
        return planDvdInsert(doc);
    default:
        throw PrintError(QStringLiteral("このカードはここでは印刷できません。"));
    }
}

// Tries the candidate files in order and returns the first that reads, so an unreadable one only
// passes the turn to the next.
QImage cardPicture(const LabelDocument& doc)
{
    if (doc.strPicture.isEmpty())
        return {};
    for (const QString& file : pictureCandidates(doc.strPicture)) {
        // A picture is read no larger than the card can show of it, its
        // proportions kept.
        QImageReader reader(file);
        // When the reader can't tell the size it is invalid, and the file is then read without a
        // reduction. Otherwise a 6600×4400 picture is scaled to 3300×2200, and one within the
        // limit both ways is left as it is.
        const QSize size = reader.size();
        PictureCut cut;
        if (size.isValid() &&
            (size.width() > MostPicturePixels || size.height() > MostPicturePixels))
            cut.scaledTo = size.scaled(MostPicturePixels, MostPicturePixels, Qt::KeepAspectRatio);
        if (std::optional<QImage> image = readPictureFile(file, cut))
            return *image;
    }
    return {};
}

CardPrint CardPrint::prepare(const LabelDocument& doc, CardKind kind,
                             const std::optional<SheetProduct>& product,
                             const QList<int>& positions, bool withPicture)
{
    CardPrint print;
    print.kind = kind;
    print.sheet = CardSheet::lay(kind, product, positions);
    // The disc's size comes from the product, so the same label may be planned differently on
    // another product.
    print.card = planCard(doc, kind, CardSheet::discOf(product));
    // Read last, so that a throw from the sheet or the plan comes before any picture file is
    // opened.
    if (withPicture)
        print.picture = cardPicture(doc);
    return print;
}

QString CardPrint::droppedText(const CardPlan& card, CardKind kind)
{
    QStringList parts;
    if (card.droppedTitleLines > 0)
        parts << QStringLiteral("タイトルの %1 行").arg(card.droppedTitleLines);
    if (card.droppedIndexLines > 0)
        parts << QStringLiteral("曲目の %1 行").arg(card.droppedIndexLines);
    // With both counts zero the result is empty, which callers can take as nothing to report.
    if (parts.isEmpty())
        return {};
    return QStringLiteral("%1は%2に入りきらないため印刷されません。")
        .arg(parts.join(QStringLiteral("と")),
             kind == CardKind::Disc ? QStringLiteral("ディスク") : QStringLiteral("カード"));
}

} // namespace tavori
