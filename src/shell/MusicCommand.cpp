/*
 * Opens the music dialog, with sources or the first drive read into it beforehand when there are
 * any, and puts an accepted track list into the label as one undoable step before the window is
 * redrawn.
 */
#include "shell/Commands.h"

#include "dialogs/frmMusic.h"
#include "shell/LabelHistory.h"
#include "shell/Session.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdMusic(Session& s, const QStringList& sources)
{
    frmMusic dlg(s.music(), s.window());
    if (!sources.isEmpty())
        dlg.readSources(sources);
    if (s.modal().runModal(dlg) == QDialog::Accepted)
        applyTrackList(s, dlg.change());
}

void cmdMusicDisc(Session& s)
{
    // The drive lister may be unset, which counts as no drives: the dialog then opens with nothing
    // read.
    const QStringList drives = s.music().drives ? s.music().drives() : QStringList();
    frmMusic dlg(s.music(), s.window());
    if (!drives.isEmpty())
        dlg.readSources({drives.first()});
    if (s.modal().runModal(dlg) == QDialog::Accepted)
        applyTrackList(s, dlg.change());
}

void applyTrackList(Session& s, const TrackListChange& change)
{
    // One step of the history, also when a drop rather than the menu asked.
    s.history().record(stepName(Command::Music), [&] {
        LabelDocument& doc = s.doc();
        doc.strIndex = change.index;
        // Title and rear text left unset keep what the label has; the index is replaced every
        // time.
        if (change.title)
            doc.strTitle = *change.title;
        if (change.rear)
            doc.strRear = *change.rear;
    });
    s.ShowSide();
}

} // namespace tavori
