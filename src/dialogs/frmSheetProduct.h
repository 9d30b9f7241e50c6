#pragma once

#include "render/SheetProduct.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavori {

class MessageBoxes;

// The user's own label sheets: a name, the paper, a disc's diameters or a
// card's size, and where the labels stand (columns and rows, the first one's
// top-left, the steps between them). OK keeps the product shown in the
// program's settings, beside the others; 削除 takes the chosen one away.
class frmSheetProduct : public QDialog
{
    Q_OBJECT
public:
    explicit frmSheetProduct(MessageBoxes& messages, QWidget* parent = nullptr);

    QComboBox* cmbProduct;
    QLineEdit* txtName;
    QComboBox* cmbPaper;
    QLineEdit* txtPaperWidth;
    QLineEdit* txtPaperHeight;
    QRadioButton* optDisc;
    QRadioButton* optCard;
    QLineEdit* txtOuter;
    QLineEdit* txtInner;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QLineEdit* txtColumns;
    QLineEdit* txtRows;
    QLineEdit* txtLeft;
    QLineEdit* txtTop;
    QLineEdit* txtStepX;
    QLineEdit* txtStepY;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
    QPushButton* cmdNG;

    // The product the boxes describe, each box checked; the first bad box is
    // reported and holds the cursor, and nothing is given.
    std::optional<SheetProduct> readBoxes();
    // The name of the product OK kept last.
    QString keptName() const { return m_kept; }

private:
    void showProduct(const SheetProduct& p);
    void showProducts(const QString& current);
    void showShape();
    void cmbProduct_Click();
    void cmbPaper_Click();
    void cmdOK_Click();
    void cmdDelete_Click();
    bool keep(const QList<SheetProduct>& products);

    MessageBoxes& m_messages;
    QList<SheetProduct> m_products;
    QString m_kept;
};

} // namespace tavori
