#include "shell/Commands.h"

#include "dialogs/IllustrationCommand.h"
#include "document/music/MusicSources.h"
#include "render/PreviewPicture.h"
#include "shell/LabelHistory.h"
#include "shell/Session.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tavori {

namespace {

bool isLabelFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.suffix().compare(QLatin1String("cdb"), Qt::CaseInsensitive) == 0;
}

bool isPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QByteArray suffix = info.suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

QStringList musicSources(const QStringList& paths)
{
    QStringList sources;
    for (const QString& p : paths) {
        if (isMusicSource(p))
            sources.append(p);
    }
    return sources;
}

} // namespace

bool acceptsDrop(const QStringList& paths)
{
    for (const QString& p : paths) {
        if (isLabelFile(p) || isPicture(p) || isMusicSource(p))
            return true;
    }
    return false;
}

void dropFiles(Session& s, const QStringList& paths)
{
    // A label file is a whole label: it goes before anything else dropped with it.
    for (const QString& p : paths) {
        if (!isLabelFile(p))
            continue;
        const QFileInfo info(p);
        // The file the label now belongs to is part of the step, so that undo
        // gives the earlier name back with the earlier label.
        s.history().record(stepName(Command::Load), [&] {
            s.state().strFileMode = QStringLiteral("読込");
            s.state().strPath = info.absolutePath() + QLatin1Char('/');
            s.state().strFileName = info.fileName();
            readLabelFileShowingFailure(s.doc(), s.state(), s.messages());
        });
        s.ShowSide();
        return;
    }
    const QStringList sources = musicSources(paths);
    if (!sources.isEmpty()) {
        cmdMusic(s, sources);
        return;
    }
    for (const QString& p : paths) {
        if (!isPicture(p))
            continue;
        bool shown = false;
        s.history().record(stepName(Command::Picture),
                           [&] { shown = setIllustration(s.doc(), *s.window()->Picture1(), p); });
        if (shown) {
            // The next illustration choice opens on it, as after choosing it there.
            s.CMDialog1().FileName = p;
        } else {
            s.messages().show(
                QStringLiteral("%1 は画像として読み込めませんでした。挿絵は変わりません。")
                    .arg(QDir::toNativeSeparators(p)),
                {}, MsgIcon::Exclamation);
        }
        return;
    }
}

} // namespace tavori
