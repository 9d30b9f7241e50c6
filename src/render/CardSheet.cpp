/*
 * Works out where cards land on the paper, in millimetres, and reads the label numbers people
 * type. With a product, its label rectangles decide each place and it says whether cards are
 * turned; without one, a lone disc label or DVD insert gets a fixed spot and its marks.
 * readPositions checks form and range but knows no product, so lay still has to check the numbers
 * against the labels that exist. lay refuses by throwing PrintError, while readPositions returns
 * nothing and fills in a message.
 */
#include "render/CardSheet.h"

#include "render/DvdGeometry.h"
#include "render/PrintSurface.h"

#include <QRegularExpression>
#include <algorithm>

namespace tavori {

namespace {
constexpr double A4Width = 210;
constexpr double A4Height = 297;
// No sheet has more labels than this.
constexpr int MostPositions = 1000;

// A card of size `card` centred on the label at `label`, turned a quarter
// clockwise when asked (its top then faces the label's right).
QTransform onLabel(const QSizeF& card, const QRectF& label, bool turn)
{
    // Each step added to a QTransform acts before the earlier ones: a point is measured from the
    // card's centre, then turned, then moved to the label's centre. For a 100 x 50 card turned on
    // a label centred at (60, 80), the top-left corner goes to (-50, -25), then (25, -50), then
    // (85, 30).
    QTransform t;
    const QPointF c = label.center();
    t.translate(c.x(), c.y());
    if (turn)
        t.rotate(90);
    t.translate(-card.width() / 2, -card.height() / 2);
    return t;
}

QSizeF cardSize(CardKind kind, const DiscGeometry& disc)
{
    if (kind == CardKind::Disc)
        return disc.bounds().size();
    return CardKinds::cutSize(kind);
}
} // namespace

DiscGeometry CardSheet::discOf(const std::optional<SheetProduct>& product)
{
    if (product && product->shape == SheetProduct::Shape::Disc)
        return {product->outerDiameter, product->innerDiameter};
    return {};
}

CardSheet CardSheet::lay(CardKind kind, const std::optional<SheetProduct>& product,
                         const QList<int>& positions)
{
    CardSheet sheet;
    const DiscGeometry disc = discOf(product);
    if (!product) {
        if (!positions.isEmpty() && positions != QList<int>{1})
            throw PrintError(
                QStringLiteral("用紙を指定しないときに印刷できるのは位置 1 だけです。"));
        if (kind == CardKind::Dvd) {
            using namespace DvdGeometry::Sheet;
            sheet.paper = QSizeF(PaperWidth, PaperHeight);
            sheet.cards.append(QTransform::fromTranslate(CutLeft, CutTop));
            sheet.cropMarks = DvdGeometry::Sheet::cropMarks();
            sheet.foldMarks = DvdGeometry::Sheet::foldMarks();
            return sheet;
        }
        if (kind != CardKind::Disc)
            throw PrintError(QStringLiteral("このカードは用紙を指定して印刷します。"));
        sheet.paper = QSizeF(A4Width, A4Height);
        // The default 117 mm disc lands at (46.5, 90).
        const QPointF at((A4Width - disc.outer) / 2, (A4Height - disc.outer) / 2);
        sheet.cards.append(QTransform::fromTranslate(at.x(), at.y()));
        sheet.cutCircles = {disc.outerCircle().translated(at), disc.innerCircle().translated(at)};
        return sheet;
    }

    if (product->cardKind() != kind)
        throw PrintError(QStringLiteral("用紙「%1」には%2を印刷できません。")
                             .arg(product->name(), CardKinds::caption(kind)));
    const QList<QPointF> all = product->positions();
    QList<int> chosen = positions;
    if (chosen.isEmpty())
        for (int i = 1; i <= all.size(); ++i)
            chosen.append(i);
    // std::unique drops only equal neighbours, hence the sort first: 3, 1, 3 becomes 1, 3, and no
    // label gets two cards.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    sheet.paper = product->paper;
    const QSizeF card = cardSize(kind, disc);
    const bool turn = product->turnsCard(kind);
    for (int p : chosen) {
        if (p < 1 || p > all.size())
            throw PrintError(QStringLiteral("位置 %1 は用紙「%2」にありません（1 から %3 まで）。")
                                 .arg(p)
                                 .arg(product->name())
                                 .arg(all.size()));
        sheet.cards.append(onLabel(card, product->labelRect(p - 1), turn));
    }
    return sheet;
}

std::optional<QList<int>> CardSheet::readPositions(const QString& text, QString* error)
{
    // Full-width digits, commas and dashes read like their ASCII forms.
    const QString plain = text.normalized(QString::NormalizationForm_KC).simplified();
    // Normalizing leaves 〜 and 、 as they are, so the patterns name them; at most four digits keep
    // toInt from overflowing.
    static const QRegularExpression item(
        QStringLiteral(R"(^\s*(\d{1,4})\s*(?:[-~〜]\s*(\d{1,4})\s*)?$)"));
    QList<int> out;
    const auto wrong = [&]() -> std::optional<QList<int>> {
        if (error)
            *error = QStringLiteral("位置「%1」が読めません。「2」や「1,3」、「1-3」のように"
                                    "1 から始まる番号で指定してください。")
                         .arg(text);
        return std::nullopt;
    };
    if (plain.isEmpty())
        return wrong();
    for (const QString& part : plain.split(QRegularExpression(QStringLiteral("[,、]")))) {
        const QRegularExpressionMatch m = item.match(part);
        // An empty part, as in "1,,3" or after a closing comma, fails here.
        if (!m.hasMatch())
            return wrong();
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        // Checked before the range is spelled out, which bounds the loop below; "3-1" is refused.
        // Repeated numbers pass and are merged in lay.
        if (first < 1 || last < first || last > MostPositions)
            return wrong();
        for (int p = first; p <= last; ++p)
            out.append(p);
    }
    return out;
}

} // namespace tavori
