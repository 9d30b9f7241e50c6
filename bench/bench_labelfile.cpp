/*
 * Times saving and loading one label file of 99 index lines, and prints the median of each with
 * the file's size. Each round saves the document, loads it into an empty one through the same
 * RunState, and compares the two. A difference ends the program with code 1 before any times are
 * printed.
 */
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavori;

namespace {

// Sorts the caller's list in place. With 501 runs the element at 250 is the exact middle.
double medianMicroseconds(std::vector<qint64>& nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return double(nanoseconds[nanoseconds.size() / 2]) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 501;

    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    doc.strTitle = QStringLiteral("ベスト・アルバム\r\n1999");
    doc.strRear = QStringLiteral("ベスト・アルバム 1999");
    QStringList lines;
    for (int i = 1; i <= 99; ++i)
        lines << QStringLiteral("%1. 曲の名前 その%1 ～ Track title number %1").arg(i);
    doc.strIndex = lines.join(QStringLiteral("\r\n"));

    QTemporaryDir dir;
    state.strPath = dir.path() + QLatin1Char('/');
    state.strFileName = QStringLiteral("bench.cdb");

    std::vector<qint64> saves;
    std::vector<qint64> loads;
    ScriptedMessageBoxes messages;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        SaveLabelFile(doc, state);
        saves.push_back(t.nsecsElapsed());

        // A new document for each round keeps values of an earlier load from hiding a field that
        // was not read.
        LabelDocument read;
        t.restart();
        LoadLabelFile(read, state, messages);
        loads.push_back(t.nsecsElapsed());
        if (!(read == doc)) {
            std::fprintf(stderr, "the label read back differs\n");
            return 1;
        }
    }
    const qint64 size = QFileInfo(state.labelFilePath()).size();
    std::printf("label file with a 99-line index: %lld bytes, %d runs\n", size, kRuns);
    std::printf("save (SaveLabelFile): median %.1f us\n", medianMicroseconds(saves));
    std::printf("load (LoadLabelFile): median %.1f us\n", medianMicroseconds(loads));
    return 0;
}
