#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/MessageBoxes.h"
#include "render/PreviewElements.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tavori {

class PreviewPicture;

// A batch mode's run, without any widget: the label, the run state, messages
// to standard error, and the preview elements of the window's card, which
// start-up and ShowSide set as they do in the window.
class BatchSession
{
public:
    BatchSession();

    // Runs start-up on the argument as the window does, then draws the side
    // ("A" or "B") as ShowSide does. Returns ExitDone, ExitFailed (the reason on
    // standard error) or ExitUnknownVersion.
    int open(const QString& argument, const QString& side);
    // Fits the index to its band in the label open reads, for this run only.
    void setFit(bool on) { m_fit = on; }
    // Puts the track list of these sources into the label open reads (or the
    // new label), as --music asks; open fails when no track can be read.
    void setMusic(const QStringList& sources) { m_music = sources; }

    // Draws the side of strSide on the preview elements, as ShowSide does.
    void ShowSide();
    // The client area as the window shows it when it opens: its size at the
    // screen's millimetres, white, and the card of the preview elements on it;
    // scale enlarges the picture as a screen at that scale would.
    QImage clientArea(double scale = 1) const;
    // The screen's dots per inch that the client area is drawn at.
    static double clientDpi();

    const PreviewElements& elements() const { return m_elements; }
    const PreviewPicture& Picture1() const { return *m_elements.Picture1; }
    LabelDocument& doc() { return m_doc; }
    RunState& state() { return m_state; }
    StderrMessageBoxes& messages() { return m_messages; }

private:
    LabelDocument m_doc;
    RunState m_state;
    StderrMessageBoxes m_messages;
    QObject m_owner; // of the preview elements
    PreviewElements m_elements;
    bool m_fit = false;
    QStringList m_music;
};

} // namespace tavori
