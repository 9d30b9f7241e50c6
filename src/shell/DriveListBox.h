#pragma once

#include <QComboBox>

namespace tavori {

// The drive list: the mounted volumes, each shown by the directory it is
// mounted on. The item data is that directory.
class DriveListBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // The mount directory of the volume that holds path.
    static QString driveOf(const QString& path);
    // Whether the volume mounted on root can be read now.
    static bool isReady(const QString& root);

    QString drive() const;
    // Shows the volume of path without signalling a choice; adds it to the
    // list when the list did not know it.
    void setDriveOf(const QString& path);
};

} // namespace tavori
