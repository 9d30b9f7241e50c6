#include "shell/frmMain.h"

#include "document/NewDocument.h"
#include "render/PreviewPicture.h"
#include "shell/MainMenus.h"

#include <QPrinter>

namespace tavori {

frmMain::frmMain(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
                 CommonDialogBackend& choosers, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_state(state), m_messages(messages), m_modal(modal),
      m_choosers(choosers), m_cmDialog(choosers)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ﾍﾟﾙﾄﾞﾗ TAVORI Ver2.2"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_picture1 = new PreviewPicture(m_client);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    buildMainMenus(*this);
}

frmMain::~frmMain() = default;

QPrinter& frmMain::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void frmMain::startUp(const QString&)
{
    m_state.strCrLf = QStringLiteral("\r\n");
    NewDocument(m_doc, m_state);
}

void frmMain::ShowSide()
{
    if (m_state.strSide == QLatin1String("A"))
        setWindowTitle(QStringLiteral("ﾍﾟﾙﾄﾞﾗ TAVORI Ver2.2 (表面)"));
    else
        setWindowTitle(QStringLiteral("ﾍﾟﾙﾄﾞﾗ TAVORI Ver2.2 (裏面)"));
}

void frmMain::showFront()
{
    m_state.strSide = QStringLiteral("A");
    ShowSide();
}

void frmMain::showRear()
{
    m_state.strSide = QStringLiteral("B");
    ShowSide();
}

} // namespace tavori
