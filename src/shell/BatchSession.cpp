#include "shell/BatchSession.h"

#include "shell/BatchModes.h"
#include "shell/frmMain.h"

#include <QFileInfo>
#include <QLayout>
#include <cstdio>

namespace tavori {

BatchSession::BatchSession()
    : m_window(std::make_unique<frmMain>(m_doc, m_state, m_messages, m_modal, m_choosers, nullptr,
                                         frmMain::Build::CardOnly))
{
    // Laid out as the window would open, without ever showing it.
    m_window->setAttribute(Qt::WA_DontShowOnScreen, true);
}

BatchSession::~BatchSession() = default;

int BatchSession::open(const QString& argument, const QString& side)
{
    const StartUpResult result = m_window->startUp(argument);
    switch (result.kind) {
    case StartUpResult::UnknownVersion:
        return ExitUnknownVersion;
    case StartUpResult::Failed:
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return ExitFailed;
    case StartUpResult::NoFile:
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
    if (const int status = putBatchMusic(music, m_doc); status != ExitDone)
        return status;
    if (m_fit)
        m_doc.intIndexFit = 1;
    m_state.strSide = side;
    m_window->ShowSide();
    return ExitDone;
}

QImage BatchSession::grabClientArea()
{
    m_window->resize(m_window->sizeHint());
    if (QLayout* layout = m_window->layout())
        layout->activate();
    return m_window->client()->grab().toImage();
}

} // namespace tavori
