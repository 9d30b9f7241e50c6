#pragma once

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace tavori {

// The backups kept of the label, newest first, each with the card it holds
// drawn beside the list; OK takes the chosen one.
class frmBackups : public QDialog
{
    Q_OBJECT
public:
    struct Item
    {
        QString path;
        QDateTime written;
        QString title; // the first line of its title, for the list
    };
    // The front card of the backup at path, as the window would show it.
    using Draw = std::function<QImage(const QString& path)>;

    frmBackups(const QList<Item>& items, Draw draw, QWidget* parent = nullptr);

    QListWidget* lstBackups;
    QLabel* picCard;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The path of the chosen backup; empty when none is chosen.
    QString chosen() const;

private:
    void showChosen();

    QList<Item> m_items;
    Draw m_draw;
};

} // namespace tavori
