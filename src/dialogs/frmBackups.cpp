/*
 * Lets the user pick one backup from a list while a picture of the current one is shown beside it.
 * A change of row runs showChosen, which turns the row into a path with chosen(), has the caller's
 * draw function make the image and scales it into the label. OK and a double click both just
 * accept; the caller then asks chosen() for the path, so nothing is restored here.
 */
#include "dialogs/frmBackups.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavori {

frmBackups::frmBackups(const QList<Item>& items, Draw draw, QWidget* parent)
    : QDialog(parent), m_items(items), m_draw(std::move(draw))
{
    setObjectName(QStringLiteral("frmBackups"));
    setWindowTitle(QStringLiteral("バックアップから復元"));
    lstBackups = new QListWidget(this);
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    for (const Item& item : m_items) {
        const QString when = item.written.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        // The two-argument arg() fills both places in one pass, so a title that itself contains
        // "%1" is shown as it stands.
        lstBackups->addItem(item.title.isEmpty() ? QStringLiteral("%1  （タイトルなし）").arg(when)
                                                 : QStringLiteral("%1  %2").arg(when, item.title));
    }
    lstBackups->setMinimumWidth(260);
    picCard = new QLabel(this);
    picCard->setObjectName(QStringLiteral("picCard"));
    picCard->setMinimumSize(360, 360);
    picCard->setAlignment(Qt::AlignCenter);
    cmdOK = new QPushButton(QStringLiteral("復元"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(lstBackups);
    lists->addWidget(picCard, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("復元するバックアップを選んでください。"
                                                "表示中のラベルがその内容に置き換わります。"),
                                 this));
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(lstBackups, &QListWidget::currentRowChanged, this, &frmBackups::showChosen);
    connect(lstBackups, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must follow the connect calls: selecting the first row is what draws the first card. With no
    // backups no row is selected and OK stays disabled, since accepting would give an empty path.
    if (!m_items.isEmpty())
        lstBackups->setCurrentRow(0);
    cmdOK->setEnabled(!m_items.isEmpty());
}

QString frmBackups::chosen() const
{
    const int row = lstBackups->currentRow();
    // Rows and m_items share their index because the list is filled in that order and not sorted.
    // With no current row, currentRow() is -1.
    return row >= 0 && row < m_items.size() ? m_items[row].path : QString();
}

void frmBackups::showChosen()
{
    const QString path = chosen();
    QImage card = path.isEmpty() || !m_draw ? QImage() : m_draw(path);
    if (card.isNull()) {
        // A QLabel holds either text or a pixmap and the later call wins, so the text is set last
        // here and the pixmap last below.
        picCard->setPixmap({});
        picCard->setText(QStringLiteral("このバックアップは読めません。"));
        return;
    }
    picCard->setText({});
    // The target is never smaller than 360 by 360. At that size an 800 by 400 card becomes 360 by
    // 180, its proportions kept.
    picCard->setPixmap(
        QPixmap::fromImage(card.scaled(picCard->size().expandedTo(QSize(360, 360)),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace tavori
