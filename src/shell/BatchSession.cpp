/*
 * Takes a label through start-up without a widget, draws one of its sides on the preview elements
 * and paints these into an image. setFit and setMusic only store their values, which open applies
 * once the label is read, so they must be called before it. clientArea reads the elements and not
 * the label, so it has to follow open or ShowSide.
 */
#include "shell/BatchSession.h"

#include "platform/Metrics.h"
#include "render/CardRenderer.h"
#include "render/DrawFront.h"
#include "render/DrawRear.h"
#include "render/PreviewDescription.h"
#include "shell/BatchModes.h"
#include "shell/ClientArea.h"
#include "shell/StartUp.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace tavori {

// m_owner is declared before m_elements, so it already exists when create takes its address.
BatchSession::BatchSession() : m_elements(PreviewElements::create(&m_owner)) {}

int BatchSession::open(const QString& argument, const QString& side)
{
    const StartUpResult result = startUp(m_doc, m_state, m_messages, argument);
    switch (result.kind) {
    case StartUpResult::UnknownVersion:
        return ExitUnknownVersion;
    case StartUpResult::Failed:
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return ExitFailed;
    case StartUpResult::NoFile:
        // An empty argument goes on with a new label; one that was given but names no file ends
        // the run.
        if (!argument.isEmpty()) {
            const QString said =
                QFileInfo(argument).isDir()
                    ? QStringLiteral("%1 はフォルダーです。ラベルファイルを指定してください。")
                    : QStringLiteral("%1 にはラベルファイルの名前がありません。");
            std::fprintf(stderr, "%s\n", said.arg(argument).toUtf8().constData());
            return ExitFailed;
        }
        break;
    case StartUpResult::Read:
        break;
    }
    BatchOptions music;
    music.music = m_music;
    // The tracks and the fit change the label, so both come before ShowSide draws from it.
    if (const int status = putBatchMusic(music, m_doc); status != ExitDone)
        return status;
    if (m_fit)
        m_doc.intIndexFit = 1;
    m_state.strSide = side;
    ShowSide();
    return ExitDone;
}

void BatchSession::ShowSide()
{
    if (m_state.strSide == QLatin1String("A"))
        DrawFront(m_elements, m_doc, m_messages);
    else
        DrawRear(m_elements, m_doc, m_messages);
}

double BatchSession::clientDpi()
{
    return Metrics::screenDpi();
}

QImage BatchSession::clientArea(double scale) const
{
    const double dpi = clientDpi();
    const double ppm = Metrics::pixelsPerMm(dpi);
    // Rounded to whole pixels before scaling: at 96 dpi the area is 535 × 610, and scale 2 makes
    // it 1070 × 1220.
    const QSizeF size(std::lround(ClientArea::WidthMm * ppm),
                      std::lround(ClientArea::HeightMm * ppm));
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    CardRenderer::paint(p, describePreview(m_elements), dpi, dpi);
    return image;
}

} // namespace tavori
