#pragma once

#include <QString>
#include <QtGlobal>

namespace tavori {

// What the running program needs beside the label.
struct RunState
{
    QString strFileMode;       // "読込", "保存", "Dirﾁｪｯｸ" or "Fileﾁｪｯｸ"
    QString strFileName;       // current label file, without directory
    QString strPath;           // empty (the working directory) or a directory ending in "/"
    QString strSide;           // "A" front, "B" rear
    QString strCrLf;           // CR LF, set once at start-up
    qint16 intWithPicture = 0; // -1 print the illustration, 0 leave it out

    // The label file that a save or read concerns.
    QString labelFilePath() const { return strPath + strFileName; }
};

} // namespace tavori
