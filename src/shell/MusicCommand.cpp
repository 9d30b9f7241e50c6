#include "shell/Commands.h"

#include "dialogs/frmMusic.h"
#include "shell/LabelHistory.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdMusic(frmMain& w, const QStringList& sources)
{
    frmMusic dlg(w.music(), &w);
    if (!sources.isEmpty())
        dlg.readSources(sources);
    if (w.modal().runModal(dlg) == QDialog::Accepted)
        applyTrackList(w, dlg.change());
}

void applyTrackList(frmMain& w, const TrackListChange& change)
{
    // One step of the history, also when a drop rather than the menu asked.
    w.history().record(stepName(Command::Music), [&] {
        LabelDocument& doc = w.doc();
        doc.strIndex = change.index;
        if (change.title)
            doc.strTitle = *change.title;
        if (change.rear)
            doc.strRear = *change.rear;
    });
    w.ShowSide();
}

} // namespace tavori
