/*
 * Fills a label's index from music sources and saves a label from the command line. The save run
 * starts with a new label, loads the argument's file into it when one is given, applies the music
 * and writes the result under the name in the save option. A stage that fails returns its own exit
 * status, so nothing is written after it.
 */
#include "document/AnsiFolding.h"
#include "document/CommandLineArgument.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/music/MusicSources.h"
#include "platform/MessageBoxes.h"
#include "shell/BatchModes.h"

#include <cstdio>

namespace tavori {

int putBatchMusic(const BatchOptions& options, LabelDocument& doc)
{
    if (options.music.isEmpty())
        return ExitDone;
    const TrackList list = readMusicSources(options.music);
    for (const QString& note : list.notes)
        std::fprintf(stderr, "%s\n", note.toUtf8().constData());
    // The notes are printed by now, so they appear even when no track was read; the label is still
    // unchanged here.
    if (list.tracks.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("曲目を読めませんでした。").toUtf8().constData());
        return ExitFailed;
    }
    // The dialog's first choices: number, title and length; the index alone;
    // what the label file cannot hold in its nearest form.
    doc.strIndex = AnsiFolding::nearestForm(
        trackLines(list, TrackLineFormat::NumberTitleLength).join(QStringLiteral("\r\n")));
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("%1 曲の曲目をインデックスにしました。")
                     .arg(list.tracks.size())
                     .toUtf8()
                     .constData());
    return ExitDone;
}

int runSave(const BatchOptions& options)
{
    LabelDocument doc;
    RunState state;
    state.strCrLf = QStringLiteral("\r\n");
    NewDocument(doc, state);
    if (!options.argument.isEmpty()) {
        takeArgument(options.argument, state);
        StderrMessageBoxes messages;
        try {
            if (LoadLabelFile(doc, state, messages) == LoadOutcome::UnknownVersion)
                return ExitUnknownVersion;
        } catch (const LabelFileError& e) {
            std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
            return ExitFailed;
        }
    }
    // Without music sources this returns ExitDone and leaves the label alone, so the run is a
    // plain load and save.
    if (const int status = putBatchMusic(options, doc); status != ExitDone)
        return status;
    // The target's place goes into a copy, which keeps the line break and the rest of the run
    // state while the state the label was loaded with stays as it was.
    RunState out = state;
    takeArgument(options.saveTo, out);
    if (out.strFileName.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("--save %1 にはラベルファイルの名前がありません。")
                         .arg(options.saveTo)
                         .toUtf8()
                         .constData());
        return ExitUsage;
    }
    try {
        SaveLabelFile(doc, out);
    } catch (const LabelFileError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return ExitFailed;
    }
    return ExitDone;
}

} // namespace tavori
