/*
 * Lets the user register, edit and delete label sheets of their own: the paper, a disc or card
 * shape, and a grid of labels. Stored products are loaded once into m_products, and showProduct()
 * spreads one of them over the boxes. OK goes the other way: readBoxes() builds a product from the
 * boxes, checking as it goes, and keep() writes the whole list. m_products changes only after a
 * successful save, so it matches what was last loaded or saved.
 */
#include "dialogs/frmSheetProduct.h"

#include "dialogs/NumberBox.h"
#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "render/DiscGeometry.h"
#include "render/UserSheetProducts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace tavori {

namespace {
// An entry of the paper list. A width of 0 marks the one that stands for a size typed by hand.
struct Paper
{
    const char* caption;
    double width;
    double height;
};
// The order is relied on: the index here is the row in cmbPaper, showProduct() compares the first
// two entries and falls back to row 2, and cmbPaper_Click() clamps to 0 to 2. A new size needs
// changes in both.
const Paper Papers[] = {
    {"A4 (210 × 297 mm)", 210, 297},
    {"レター (215.9 × 279.4 mm)", 215.9, 279.4},
    {"その他", 0, 0},
};

// The largest paper the boxes take, and the most labels across and down.
constexpr double MinPaper = 50;
constexpr double MaxPaper = 600;
constexpr int MostAcross = 10;
// The lower limit for a disc's outer diameter as well as for a card's width and height.
constexpr double MinCard = 20;

// Always formats two decimals and then strips zeros from the end, with the point if nothing is
// left after it: 21.50 becomes 21.5 and 210.00 becomes 210. The fixed decimals protect the zeros
// of whole numbers, since the match must reach the end of the text.
QString mm(double v)
{
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The starting values for a new sheet: A4 with one column of two discs, centred across the paper.
// The name stays empty, so readBoxes() refuses the product until the user types one. The
// horizontal step can be 0 because a single column has no neighbour to overlap.
SheetProduct newProduct()
{
    SheetProduct p;
    p.brand = UserSheetProducts::brand();
    p.source = SheetProduct::Source::User;
    p.paper = QSizeF(210, 297);
    p.shape = SheetProduct::Shape::Disc;
    p.outerDiameter = DiscGeometry::DefaultOuter;
    p.innerDiameter = DiscGeometry::DefaultInner;
    p.size = QSizeF(120, 120);
    p.grids.append({1, 2, (210 - DiscGeometry::DefaultOuter) / 2, 21.5, 0, 137});
    return p;
}
} // namespace

frmSheetProduct::frmSheetProduct(MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages)
{
    using namespace FormStyle;
    setUpForm(this, "frmSheetProduct", QStringLiteral("用紙の登録"), 6120, 6000, std::nullopt);

    // The caption sits 60 units lower than the given top, so callers pass the same top for a
    // caption and its box.
    const auto label = [this](const char* name, const char* caption, int left, int top) {
        addLabel(this, name, QString::fromUtf8(caption), {left, top + 60, 1500, 255}, std::nullopt);
    };
    // The form's numbers stand in two columns, each box to the right of its
    // caption.
    struct Column
    {
        int label, box;
    };
    // A box in the left column ends at 1680 + 1200 = 2880, short of the right column's captions at
    // 3060.
    constexpr Column Left{120, 1680}, Right{3060, 4800};
    const auto field = [this, label](const char* labelName, const char* caption,
                                     const char* boxName, Column column, int top) {
        label(labelName, caption, column.label, top);
        return addControl<QLineEdit>(this, boxName, {column.box, top, 1200, 345});
    };

    label("lblProduct", "登録済み", 120, 120);
    cmbProduct = addControl<QComboBox>(this, "cmbProduct", {1680, 120, 4320, 345});
    label("lblName", "名前", 120, 600);
    txtName = addControl<QLineEdit>(this, "txtName", {1680, 600, 4320, 345});

    label("lblPaper", "用紙", 120, 1140);
    cmbPaper = addControl<QComboBox>(this, "cmbPaper", {1680, 1140, 4320, 345});
    for (const Paper& p : Papers)
        cmbPaper->addItem(QString::fromUtf8(p.caption));
    txtPaperWidth = field("lblPaperWidth", "用紙の幅(mm)", "txtPaperWidth", Left, 1560);
    txtPaperHeight = field("lblPaperHeight", "用紙の高さ(mm)", "txtPaperHeight", Right, 1560);

    optDisc = addControl<QRadioButton>(this, "optDisc", QStringLiteral("ディスク"),
                                       {120, 2100, 1500, 300});
    optCard = addControl<QRadioButton>(this, "optCard", QStringLiteral("カード"),
                                       {3060, 2100, 1500, 300});
    auto* shapes = new QButtonGroup(this);
    shapes->addButton(optDisc);
    shapes->addButton(optCard);
    txtOuter = field("lblOuter", "外径(mm)", "txtOuter", Left, 2520);
    txtInner = field("lblInner", "内径(mm)", "txtInner", Left, 2940);
    txtWidth = field("lblWidth", "幅(mm)", "txtWidth", Right, 2520);
    txtHeight = field("lblHeight", "高さ(mm)", "txtHeight", Right, 2940);

    txtColumns = field("lblColumns", "列数", "txtColumns", Left, 3480);
    txtRows = field("lblRows", "行数", "txtRows", Right, 3480);
    txtLeft = field("lblLeft", "左端(mm)", "txtLeft", Left, 3900);
    txtTop = field("lblTop", "上端(mm)", "txtTop", Right, 3900);
    txtStepX = field("lblStepX", "横の間隔(mm)", "txtStepX", Left, 4320);
    txtStepY = field("lblStepY", "縦の間隔(mm)", "txtStepY", Right, 4320);

    cmdDelete =
        addControl<QPushButton>(this, "cmdDelete", QStringLiteral("削除"), {120, 4920, 1800, 420});
    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {2160, 5340, 1800, 495});
    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {4200, 5340, 1800, 495});
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmSheetProduct::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSheetProduct::cmdDelete_Click);
    // activated is sent only for a choice by the user, so showProducts() and showProduct() can set
    // the current row without setting off these handlers.
    connect(cmbProduct, &QComboBox::activated, this, &frmSheetProduct::cmbProduct_Click);
    connect(cmbPaper, &QComboBox::activated, this, &frmSheetProduct::cmbPaper_Click);
    // Watching one button is enough: the two exclude each other, so optDisc toggles whichever is
    // chosen.
    connect(optDisc, &QRadioButton::toggled, this, &frmSheetProduct::showShape);

    m_products = UserSheetProducts::load();
    showProducts(QString());
    showProduct(newProduct());
}

// Row 0 is the new sheet, so the product at index i stands in row i + 1; the click handlers
// subtract 1 to get back. An empty or unknown name selects row 0, where there is nothing to
// delete.
void frmSheetProduct::showProducts(const QString& current)
{
    cmbProduct->clear();
    cmbProduct->addItem(QStringLiteral("（新しい用紙）"));
    for (const SheetProduct& p : m_products)
        cmbProduct->addItem(p.part);
    const int at = cmbProduct->findText(current);
    cmbProduct->setCurrentIndex(current.isEmpty() || at < 0 ? 0 : at);
    cmdDelete->setEnabled(cmbProduct->currentIndex() > 0);
}

// Overwrites every box, so values typed but not saved are lost.
void frmSheetProduct::showProduct(const SheetProduct& p)
{
    txtName->setText(p.part);
    txtPaperWidth->setText(mm(p.paper.width()));
    txtPaperHeight->setText(mm(p.paper.height()));
    // Starts from the free size and moves to a listed paper only if both width and height match.
    int paper = 2;
    for (int i = 0; i < 2; ++i)
        if (qFuzzyCompare(p.paper.width(), Papers[i].width) &&
            qFuzzyCompare(p.paper.height(), Papers[i].height))
            paper = i;
    cmbPaper->setCurrentIndex(paper);
    const bool disc = p.shape == SheetProduct::Shape::Disc;
    // Both calls are needed. Qt ignores unchecking the checked button of an exclusive group, so
    // for a card it is the second call that switches the pair over.
    optDisc->setChecked(disc);
    optCard->setChecked(!disc);
    // The boxes of the other shape get usable defaults, so the user can switch shape without
    // starting from blanks.
    txtOuter->setText(mm(disc ? p.outerDiameter : DiscGeometry::DefaultOuter));
    txtInner->setText(mm(disc ? p.innerDiameter : DiscGeometry::DefaultInner));
    txtWidth->setText(mm(disc ? 120 : p.size.width()));
    txtHeight->setText(mm(disc ? 120 : p.size.height()));
    // Only the first grid is shown. If the product has none, value(0) gives a default-constructed
    // Grid instead of failing.
    const SheetProduct::Grid g = p.grids.value(0);
    txtColumns->setText(QString::number(g.nx));
    txtRows->setText(QString::number(g.ny));
    txtLeft->setText(mm(g.x0));
    txtTop->setText(mm(g.y0));
    txtStepX->setText(mm(g.dx));
    txtStepY->setText(mm(g.dy));
    // Called directly because toggled is not sent when the shape stays the same as before.
    showShape();
}

void frmSheetProduct::showShape()
{
    const bool disc = optDisc->isChecked();
    txtOuter->setEnabled(disc);
    txtInner->setEnabled(disc);
    txtWidth->setEnabled(!disc);
    txtHeight->setEnabled(!disc);
}

void frmSheetProduct::cmbProduct_Click()
{
    const int i = cmbProduct->currentIndex();
    showProduct(i > 0 ? m_products.value(i - 1) : newProduct());
    cmdDelete->setEnabled(i > 0);
}

// The list only fills in the two size boxes. readBoxes() takes the paper from the boxes and never
// from the list, so a size edited afterwards counts even if the list still names another paper.
// The clamp also covers index -1, when no row is selected.
void frmSheetProduct::cmbPaper_Click()
{
    const Paper& p = Papers[std::clamp(cmbPaper->currentIndex(), 0, 2)];
    if (p.width > 0) {
        txtPaperWidth->setText(mm(p.width));
        txtPaperHeight->setText(mm(p.height));
    }
}

// Reads the boxes in an order where later limits depend on earlier values: the paper first, then
// the shape, then the grid. The first value refused ends the reading with nullopt, so the caller
// gets a complete product or none. Boxes of the shape not chosen are not read.
std::optional<SheetProduct> frmSheetProduct::readBoxes()
{
    using NumberBox::read;
    using NumberBox::refuse;
    SheetProduct p;
    p.brand = UserSheetProducts::brand();
    p.source = SheetProduct::Source::User;
    // Trims the ends and reduces inner runs of spaces to one, so a name of spaces alone counts as
    // empty. The name also identifies the product when cmdOK_Click() looks for one to replace.
    p.part = txtName->text().simplified();
    if (p.part.isEmpty()) {
        refuse(m_messages, txtName, QStringLiteral("名前"),
               QStringLiteral("名前を入れてください。"));
        return std::nullopt;
    }
    const auto paperWidth =
        read(m_messages, txtPaperWidth, QStringLiteral("用紙の幅"), MinPaper, MaxPaper, 2);
    if (!paperWidth)
        return std::nullopt;
    const auto paperHeight =
        read(m_messages, txtPaperHeight, QStringLiteral("用紙の高さ"), MinPaper, MaxPaper, 2);
    if (!paperHeight)
        return std::nullopt;
    p.paper = QSizeF(*paperWidth, *paperHeight);

    if (optDisc->isChecked()) {
        p.shape = SheetProduct::Shape::Disc;
        const auto outer =
            read(m_messages, txtOuter, QStringLiteral("外径"), MinCard, DiscGeometry::MaxOuter, 2);
        if (!outer)
            return std::nullopt;
        const auto inner = read(m_messages, txtInner, QStringLiteral("内径"),
                                DiscGeometry::MinInner, DiscGeometry::MaxOuter, 2);
        if (!inner)
            return std::nullopt;
        // The range given for the inner diameter goes up to the same limit as the outer one, so
        // their relation needs its own check. Equal diameters are refused too.
        if (*inner >= *outer) {
            refuse(m_messages, txtInner, QStringLiteral("内径"),
                   QStringLiteral("「%1」は外径より小さくしてください。").arg(txtInner->text()));
            return std::nullopt;
        }
        p.outerDiameter = *outer;
        p.innerDiameter = *inner;
    } else {
        p.shape = SheetProduct::Shape::Rectangle;
        const auto w = read(m_messages, txtWidth, QStringLiteral("幅"), MinCard, MaxPaper, 2);
        if (!w)
            return std::nullopt;
        const auto h = read(m_messages, txtHeight, QStringLiteral("高さ"), MinCard, MaxPaper, 2);
        if (!h)
            return std::nullopt;
        p.size = QSizeF(*w, *h);
        // The shape and size must be set before this call, as it judges the product by them. A
        // card size has to be close to one of the known cards, not just within the limits.
        if (!p.cardKind()) {
            refuse(m_messages, txtWidth, QStringLiteral("幅"),
                   QStringLiteral("この大きさに合うカードがありません。表面 120 × 120 mm、"
                                  "裏面 117 × 150 mm、DVD 273 × 183 mm のどれかに近い大きさを"
                                  "入れてください。"));
            return std::nullopt;
        }
    }

    SheetProduct::Grid g;
    const auto columns = read(m_messages, txtColumns, QStringLiteral("列数"), 1, MostAcross, 0);
    if (!columns)
        return std::nullopt;
    const auto rows = read(m_messages, txtRows, QStringLiteral("行数"), 1, MostAcross, 0);
    if (!rows)
        return std::nullopt;
    g.nx = int(*columns);
    g.ny = int(*rows);
    // Taken only now, when the shape and its measures are filled in; the overlap and edge checks
    // below depend on it.
    const QSizeF label = p.labelSize();
    // Each row ties a box to its upper limit and to the field of g that receives the value. No
    // start or step may exceed the paper's size in its direction.
    const struct
    {
        QLineEdit* box;
        const char* name;
        double max;
        double* field;
    } places[] = {
        {txtLeft, "左端", p.paper.width(), &g.x0},
        {txtTop, "上端", p.paper.height(), &g.y0},
        {txtStepX, "横の間隔", p.paper.width(), &g.dx},
        {txtStepY, "縦の間隔", p.paper.height(), &g.dy},
    };
    for (const auto& place : places) {
        const auto v = read(m_messages, place.box, QString::fromUtf8(place.name), 0, place.max, 2);
        if (!v)
            return std::nullopt;
        *place.field = *v;
    }
    // Labels side by side may not overlap, and the last of them must stay on
    // the paper.
    const struct
    {
        QLineEdit* step;
        const char* stepName;
        QLineEdit* start;
        const char* startName;
        int count;
        double first, gap, size, paper;
    } ways[] = {
        {txtStepX, "横の間隔", txtLeft, "左端", g.nx, g.x0, g.dx, label.width(), p.paper.width()},
        {txtStepY, "縦の間隔", txtTop, "上端", g.ny, g.y0, g.dy, label.height(), p.paper.height()},
    };
    for (const auto& way : ways) {
        // With a single column or row the step is not compared, so 0 is fine there. The small
        // tolerance keeps rounding from refusing labels that just touch: 120 mm labels pass with a
        // step of 120 and fail with 119.9.
        if (way.count > 1 && way.gap < way.size - 1e-9) {
            refuse(m_messages, way.step, QString::fromUtf8(way.stepName),
                   QStringLiteral("「%1」ではラベルが重なります。%2 mm 以上にしてください。")
                       .arg(way.step->text(), mm(way.size)));
            return std::nullopt;
        }
        // The far edge of the last label is start + (count - 1) × step + size. Two rows of 120 mm
        // labels from 21.5 with a step of 137 end at 278.5, which fits on 297; a third row would
        // end at 415.5 and is refused.
        if (way.first + (way.count - 1) * way.gap + way.size > way.paper + 1e-9) {
            refuse(m_messages, way.start, QString::fromUtf8(way.startName),
                   QStringLiteral("ラベルが用紙からはみ出します。位置と間隔、列数と行数を"
                                  "確かめてください。"));
            return std::nullopt;
        }
    }
    p.grids.append(g);
    return p;
}

// Tells the caller whether the list was written. Callers pass a changed copy and take it over into
// m_products only on true.
bool frmSheetProduct::keep(const QList<SheetProduct>& products)
{
    if (UserSheetProducts::save(products))
        return true;
    // The dialog stays open with the values, so nothing typed is lost.
    m_messages.show(QStringLiteral("用紙の登録を保存できません。"
                                   "~/.config/TAVORI/ に書き込めるか確かめてください。"),
                    QString(), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

void frmSheetProduct::cmdOK_Click()
{
    const std::optional<SheetProduct> p = readBoxes();
    if (!p)
        return;
    QList<SheetProduct> products = m_products;
    // The chosen product is the one edited, under its old name or a new one; a
    // product of the same name is replaced.
    const int chosen = cmbProduct->currentIndex() - 1;
    // Must come before the removal by name, which could shift the positions that chosen refers to.
    // For a new sheet chosen is -1 and nothing is removed here.
    if (chosen >= 0 && chosen < products.size())
        products.removeAt(chosen);
    // Renaming A to B in the list A, B, C first drops A, then the old B, and appends the edited
    // product: C, B. Names therefore stay unique, and an edited product moves to the end.
    products.removeIf([&](const SheetProduct& q) { return q.part == p->part; });
    products.append(*p);
    if (!keep(products))
        return;
    m_products = products;
    // Set only after a successful save, to the name as readBoxes() tidied it.
    m_kept = p->part;
    accept();
}

// Deletes at once and leaves the dialog open. The shorter list is already saved by then, so
// cancelling afterwards does not bring the product back. If saving fails, the list and the boxes
// stay as they were.
void frmSheetProduct::cmdDelete_Click()
{
    const int chosen = cmbProduct->currentIndex() - 1;
    if (chosen < 0 || chosen >= m_products.size())
        return;
    QList<SheetProduct> products = m_products;
    products.removeAt(chosen);
    if (!keep(products))
        return;
    m_products = products;
    // The rows must be rebuilt from the new m_products, or they would no longer match its indexes.
    // The form then returns to a new sheet.
    showProducts(QString());
    showProduct(newProduct());
}

} // namespace tavori
