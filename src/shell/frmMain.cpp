#include "shell/frmMain.h"

#include "document/CommandLineArgument.h"
#include "document/NewDocument.h"
#include "platform/FontCatalog.h"
#include "platform/Metrics.h"
#include "render/CardPlanDescription.h"
#include "render/CardPrint.h"
#include "render/CardPrintChoice.h"
#include "render/DrawFront.h"
#include "render/DrawRear.h"
#include "render/PreviewLabel.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"
#include "shell/ActivationWatch.h"
#include "shell/ClientArea.h"
#include "shell/LabelHistory.h"
#include "shell/MainMenus.h"
#include "shell/ProgramIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <cmath>
#include <cstdio>

namespace tavori {

namespace {
const QString kCaption = QStringLiteral("ﾍﾟﾙﾄﾞﾗ TAVORI Ver2.2");
} // namespace

frmMain::frmMain(Session& session, QWidget* parent, Build build)
    : frmMain(nullptr, &session, parent, build)
{
}

frmMain::frmMain(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
                 CommonDialogBackend& choosers, QWidget* parent, Build build)
    : frmMain(std::make_unique<Session>(doc, state, messages, modal, choosers), nullptr, parent,
              build)
{
}

frmMain::frmMain(std::unique_ptr<Session> own, Session* session, QWidget* parent, Build build)
    : QMainWindow(parent), m_ownSession(std::move(own)),
      m_session(session ? *session : *m_ownSession), m_runCommand(runCommand)
{
    m_session.setWindow(this);
    // The preview needs the substitutes of the Windows font names that labels
    // carry; installing them again is harmless.
    FontCatalog::installSubstitutions();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    if (build == Build::Whole)
        setWindowIcon(builtInProgramIcon());
    m_client = new ClientArea(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_elements = m_client->elements();

    const auto bind = [this](PreviewElement* element, Command command) {
        connect(element, &PreviewElement::clicked, this,
                [this, command] { m_runCommand(*this, command); });
    };
    for (PreviewTextBox* box : m_elements.titleBoxes())
        bind(box, Command::Title);
    for (PreviewTextBox* box : m_elements.indexBoxes())
        bind(box, Command::Index);
    for (PreviewLabel* label :
         {m_elements.Label1, m_elements.Label2, m_elements.Label3, m_elements.Label4})
        bind(label, Command::Back);
    bind(m_elements.Picture1, Command::Picture);

    if (build == Build::Whole)
        buildMainMenus(*this);
    setAcceptDrops(true);

    // The client area opens at 1.1 mm from the left and 11.9 mm from the top of
    // the screen; the menu bar lies above it, the toolbar beside it.
    const double ppm = logicalDpiX() / 25.4;
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    const QSize size = sizeHint();
    const QPoint screenOrigin = screen() ? screen()->geometry().topLeft() : QPoint();
    setGeometry(screenOrigin.x() + int(std::lround(1.1 * ppm)),
                screenOrigin.y() + int(std::lround(11.9 * ppm)) - menuHeight, size.width(),
                size.height());

    m_activation = new ActivationWatch(this, [this] {
        if (!m_leaving)
            ShowSide();
    });
}

frmMain::~frmMain()
{
    if (m_session.window() == this)
        m_session.setWindow(nullptr);
}

QWidget* frmMain::client() const
{
    return m_client;
}

StartUpResult frmMain::startUp(const QString& argument)
{
    return tavori::startUp(doc(), state(), messages(), argument);
}

void frmMain::ShowSide()
{
    // A message box of the draw must not start a second draw over the first.
    if (m_drawing)
        return;
    m_drawing = true;
    if (m_shownCard) {
        showShownCard();
    } else if (state().strSide == QLatin1String("A")) {
        m_client->showCard(std::nullopt);
        setWindowTitle(kCaption + QStringLiteral(" (表面)"));
        DrawFront(m_elements, doc(), messages());
    } else {
        m_client->showCard(std::nullopt);
        setWindowTitle(kCaption + QStringLiteral(" (裏面)"));
        DrawRear(m_elements, doc(), messages());
    }
    m_drawing = false;
}

void frmMain::showShownCard()
{
    // The disc in the size of the sheet it is printed on last; the label's
    // content as the cards show it.
    const CardKind kind = *m_shownCard;
    setWindowTitle(kCaption + QStringLiteral(" (") + CardKinds::caption(kind) + QLatin1Char(')'));
    const DiscGeometry disc = CardSheet::discOf(CardPrintChoice::load(kind).sheetProduct());
    const CardPlan plan = planCard(doc(), kind, disc);
    m_client->showCard(describeShownCard(plan, cardPicture(doc()),
                                         CardPrint::droppedText(plan, kind),
                                         Metrics::pixelsPerMm(m_client->logicalDpiX())));
}

void frmMain::showCard(CardKind kind)
{
    m_shownCard = kind;
    ShowSide();
}

void frmMain::showFront()
{
    m_shownCard.reset();
    state().strSide = QStringLiteral("A");
    ShowSide();
}

void frmMain::showRear()
{
    m_shownCard.reset();
    state().strSide = QStringLiteral("B");
    ShowSide();
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The first show draws the front card once the window is up, so that a
    // message of the draw stands over the window rather than before it.
    QMetaObject::invokeMethod(this, &frmMain::ShowSide, Qt::QueuedConnection);
    // The desktop's own picture of the program is looked up once the card is
    // on screen: reading the icon themes would hold the card back.
    connect(
        m_client, &ClientArea::painted, this,
        [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (const QIcon themed = themedProgramIcon(); !themed.isNull())
                        setWindowIcon(themed);
                },
                Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
}

namespace {
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        }
    }
    return paths;
}
} // namespace

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(droppedFiles(event->mimeData())))
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(droppedFiles(event->mimeData())))
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    if (!acceptsDrop(paths))
        return;
    event->acceptProposedAction();
    // The program that dragged waits for the drop to end; a dialog it opens
    // must not keep it waiting.
    QMetaObject::invokeMethod(
        this, [this, paths] { dropFiles(m_session, paths); }, Qt::QueuedConnection);
}

bool frmMain::endWithoutQuestion()
{
    if (m_ended)
        return m_endBackupWritten;
    m_ended = true;
    m_leaving = true;
    const QString error = writeBackupLabelFile();
    m_endBackupWritten = error.isEmpty();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("バックアップファイル %1 を書き込めませんでした。%2")
                         .arg(state().strPath + QStringLiteral("backup.cdb"), error)
                         .toUtf8()
                         .constData());
    }
    if (databaseDialog())
        databaseDialog()->close();
    // A dialog or a message box that is open (one of start-up, say) closes
    // too: nobody will answer it, and its run must not outlast the program.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
    emit left();
    return m_endBackupWritten;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The end has been decided already; the windows now close on their way out.
    if (m_ended) {
        event->accept();
        return;
    }
    bool leave =
        messages().show(QStringLiteral("本当に終了しますか？"), QStringLiteral("Tavo終了確認"),
                        MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Ok;

    // The backup is written whatever the answer; when it cannot be, the user
    // learns where and why while the label is still on screen, and may stay
    // with it rather than leave a label that was never saved anywhere. The file
    // is named with its folder in full: an empty strPath is the working
    // directory, which a program started from the desktop menu shows nowhere.
    const QString backup = QDir::toNativeSeparators(
        QDir(state().strPath).absoluteFilePath(QStringLiteral("backup.cdb")));
    const QString error = writeBackupLabelFile();
    if (!error.isEmpty()) {
        const QString said = QStringLiteral("バックアップファイル %1 を書き込めませんでした。\n%2")
                                 .arg(backup, error);
        if (leave) {
            leave = messages().show(said + QStringLiteral("\n\nラベルはどこにも保存されていません。"
                                                          "このまま終了しますか？"),
                                    QString(), MsgIcon::Exclamation,
                                    MsgButtons::YesNo) == MsgAnswer::Yes;
        } else {
            messages().show(said, QString(), MsgIcon::Exclamation, MsgButtons::Ok);
        }
    }

    // The database dialog that closes hands the activation back; a program
    // that ends draws nothing more.
    m_leaving = leave;
    if (databaseDialog())
        databaseDialog()->close();

    if (!leave) {
        event->ignore();
        return;
    }
    event->accept();
    emit left();
}

} // namespace tavori
