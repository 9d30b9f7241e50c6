#pragma once

#include "render/CardKind.h"
#include "render/CardPrintChoice.h"
#include "render/SheetProduct.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavori {

class MessageBoxes;

// Where a disc label or a DVD insert is printed: on no sheet (the card alone
// on A4) or on a sheet product, at every position or at those given, so that
// a sheet with labels left can be used up. OK keeps the choice for the next
// print and for the window's disc.
class frmCardPrint : public QDialog
{
    Q_OBJECT
public:
    // editProducts opens the user's own products (frmSheetProduct); the list
    // is read again after it.
    frmCardPrint(MessageBoxes& messages, CardKind kind, std::function<void()> editProducts,
                 QWidget* parent = nullptr);

    QComboBox* cmbProduct;
    QLabel* lblPositions;
    QLineEdit* txtPositions;
    QPushButton* cmdProducts;
    QPushButton* cmdOK;
    QPushButton* cmdNG;

    // The choice in the boxes, checked; the positions' problem is reported and
    // nothing is given.
    std::optional<CardPrintChoice> readChoice();
    // What OK confirmed.
    const CardPrintChoice& choice() const { return m_choice; }

private:
    void showProducts(const QString& current);
    void showPositions();
    void cmdOK_Click();

    MessageBoxes& m_messages;
    CardKind m_kind;
    std::function<void()> m_editProducts;
    QList<SheetProduct> m_products;
    CardPrintChoice m_choice;
};

} // namespace tavori
