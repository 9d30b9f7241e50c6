/*
 * Asks which sheet a card is printed on and which positions of it to use. showProducts fills the
 * combo box from the catalogue and showPositions keeps the position range in the label in step
 * with the selected row. On OK, readChoice checks the positions against that sheet; a good choice
 * is saved for this kind of card, kept in m_choice and the dialog closes, while a bad one leaves
 * it open.
 */
#include "dialogs/frmCardPrint.h"

#include "dialogs/NumberBox.h"
#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "render/CardSheet.h"
#include "render/SheetCatalogue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavori {

frmCardPrint::frmCardPrint(MessageBoxes& messages, CardKind kind,
                           std::function<void()> editProducts, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_kind(kind), m_editProducts(std::move(editProducts))
{
    using namespace FormStyle;
    setUpForm(this, "frmCardPrint", QStringLiteral("%1の印刷用紙").arg(CardKinds::caption(kind)),
              6120, 2700, std::nullopt);
    addLabel(this, "lblProduct", QStringLiteral("用紙"), {120, 180, 1200, 255}, std::nullopt);
    cmbProduct = addControl<QComboBox>(this, "cmbProduct", {1320, 120, 4680, 345});
    lblPositions = addLabel(this, "lblPositions", QString(), {120, 660, 3600, 255}, std::nullopt);
    txtPositions = addControl<QLineEdit>(this, "txtPositions", {3840, 600, 2160, 345});
    cmdProducts = addControl<QPushButton>(this, "cmdProducts", QStringLiteral("用紙の登録…"),
                                          {120, 1200, 2400, 420});
    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {2160, 1980, 1800, 495});
    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {4200, 1980, 1800, 495});
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmCardPrint::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbProduct, &QComboBox::currentIndexChanged, this, &frmCardPrint::showPositions);
    // The name is taken before the caller's function runs, because showProducts rebuilds the list
    // and row numbers may shift. The catalogue is reloaded as soon as that function returns, so
    // any edits must be stored by then.
    connect(cmdProducts, &QPushButton::clicked, this, [this] {
        const QString current = cmbProduct->currentData().toString();
        if (m_editProducts)
            m_editProducts();
        showProducts(current);
    });

    const CardPrintChoice kept = CardPrintChoice::load(kind);
    showProducts(kept.product);
    txtPositions->setText(kept.positions);
}

void frmCardPrint::showProducts(const QString& current)
{
    // m_products and the combo box are filled together: row 0 is "no sheet" with an empty name,
    // and row i stands for m_products[i - 1]. Changing one without the other breaks the lookups in
    // showPositions and readChoice.
    m_products = SheetCatalogue::load().forCard(m_kind);
    // Clearing and refilling change the current index, which would run showPositions on a
    // half-built list. With the signals blocked, it has to be called by hand at the end.
    cmbProduct->blockSignals(true);
    cmbProduct->clear();
    cmbProduct->addItem(m_kind == CardKind::Disc ? QStringLiteral("用紙なし（A4 の中央に 1 枚）")
                                                 : QStringLiteral("用紙なし（A4 横に 1 枚）"),
                        QString());
    for (const SheetProduct& p : m_products)
        cmbProduct->addItem(p.description.isEmpty()
                                ? p.name()
                                : p.name() + QStringLiteral(" — ") + p.description.simplified(),
                            p.name());
    const int at = cmbProduct->findData(current);
    // findData gives -1 for a name no longer in the catalogue, for instance a deleted sheet, and
    // the choice then falls back to "no sheet".
    cmbProduct->setCurrentIndex(at < 0 ? 0 : at);
    cmbProduct->blockSignals(false);
    showPositions();
}

void frmCardPrint::showPositions()
{
    const int i = cmbProduct->currentIndex();
    // Row 3 takes its count from m_products[2]; row 0 has no product and counts as a single
    // position.
    const qsizetype count = i > 0 ? m_products.value(i - 1).positions().size() : 1;
    lblPositions->setText(QStringLiteral("印刷する位置（1 から %1、空欄はすべて）").arg(count));
}

std::optional<CardPrintChoice> frmCardPrint::readChoice()
{
    CardPrintChoice c;
    const int i = cmbProduct->currentIndex();
    c.product = cmbProduct->currentData().toString();
    c.positions = txtPositions->text().trimmed();
    // An empty box means all positions, so it is accepted without parsing.
    if (c.positions.isEmpty())
        return c;
    QString error;
    const std::optional<QList<int>> positions = CardSheet::readPositions(c.positions, &error);
    const qsizetype count = i > 0 ? m_products.value(i - 1).positions().size() : 1;
    // readPositions sees only the text, not the sheet, so the upper limit is checked here. With 10
    // positions on the sheet, an entry giving 3 and 12 is refused for the 12, and the loop stops
    // there so that one error is shown.
    if (positions) {
        for (int p : *positions)
            if (p > count) {
                error = QStringLiteral("位置 %1 はこの用紙にありません。1 から %2 までで"
                                       "入れてください。")
                            .arg(p)
                            .arg(count);
                break;
            }
    }
    // Catches both failures: text that could not be parsed, with the error from readPositions, and
    // a position beyond the sheet, with the error set above.
    if (!positions || !error.isEmpty()) {
        NumberBox::refuse(m_messages, txtPositions, QStringLiteral("位置"), error);
        return std::nullopt;
    }
    return c;
}

void frmCardPrint::cmdOK_Click()
{
    const std::optional<CardPrintChoice> c = readChoice();
    if (!c)
        return;
    // A choice that cannot be kept still prints; it is only not offered again.
    c->save(m_kind);
    // Set only after the check has passed and before accept(), so the choice is in place when the
    // dialog closes.
    m_choice = *c;
    accept();
}

} // namespace tavori
