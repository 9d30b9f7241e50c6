// Times reading track lists: folders of tagged WAV files (tags written by the
// tag library, as the tests make them) read into a track list, and the same
// read by the track list dialog with its preview, at a few folder sizes.
//
// bench_music [FILES...]   (default: 20 500 2000)
#include "dialogs/frmMusic.h"
#include "document/music/MusicSources.h"
#include "support/MusicFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace tavori;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {20, 500, 2000};

    std::printf("%8s %12s %12s %14s\n", "files", "write ms", "read ms", "dialog ms");
    for (const int n : sizes) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= n; ++i) {
            test::writeWav(dir.filePath(QStringLiteral("%1.wav").arg(i, 4, 10, QLatin1Char('0'))),
                           200,
                           {{"TITLE", QStringLiteral("曲 %1 Café").arg(i)},
                            {"ALBUM", "星の記憶"},
                            {"ARTIST", i % 7 ? "夜空楽団" : "客演"},
                            {"TRACKNUMBER", QString::number(i)}});
        }
        const qint64 written = t.restart();
        const TrackList list = readMusicSources({dir.path()});
        const qint64 read = t.restart();
        MusicSession session;
        frmMusic dialog(session);
        dialog.readSources({dir.path()});
        const qint64 shown = t.elapsed();
        std::printf("%8d %12lld %12lld %14lld   (%lld tracks)\n", n, written, read, shown,
                    qint64(list.tracks.size()));
    }
    return 0;
}
