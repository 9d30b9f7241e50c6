/*
 * Shows a print page in a zoomable preview window and lets the user accept it or close it. The
 * constructor ties the view to the caller's printer; every paint request runs the caller's draw
 * procedure with the two tick boxes as they stand then, so a toggle needs little more than a
 * repaint. The printer is shared state: showSheet() changes its paper through m_sheetPaper, and
 * done() gives the paper back before the caller regains control.
 */
#include "dialogs/frmPreview.h"

#include "platform/FontCatalog.h"
#include "platform/FormStyle.h"
#include "platform/ReadableError.h"
#include "render/PrintSheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>
#include <cmath>

namespace tavori {

frmPreview::frmPreview(QPrinter& printer, Title title, bool withPicture, Draw draw, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_title(std::move(title)), m_draw(std::move(draw))
{
    setObjectName(QStringLiteral("frmPreview"));
    // The parameters have been moved from by now, so the member is called. The sheet box starts
    // unticked, hence false.
    setWindowTitle(m_title(false));
    setFont(FontCatalog::font(FontCatalog::defaultFontName(), 9, false, false));
    FormStyle::enterGoesToForm(this);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // QDialog makes its push buttons auto-default, and Enter would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdFit = button("cmdFit", QStringLiteral("全体"));
    cmdFitWidth = button("cmdFitWidth", QStringLiteral("幅に合わせる"));
    cmdZoomIn = button("cmdZoomIn", QStringLiteral("拡大"));
    cmdZoomOut = button("cmdZoomOut", QStringLiteral("縮小"));
    chkPicture = new QCheckBox(QStringLiteral("挿絵付"), this);
    chkPicture->setObjectName(QStringLiteral("chkPicture"));
    chkPicture->setChecked(withPicture);
    chkSheet = new QCheckBox(QStringLiteral("両面を1枚に"), this);
    chkSheet->setObjectName(QStringLiteral("chkSheet"));
    cmdPrint = button("cmdPrint", QStringLiteral("印刷"));
    cmdClose = button("cmdClose", QStringLiteral("閉じる"));
    lblPaper = new QLabel(paperText(printer), this);
    lblPaper->setObjectName(QStringLiteral("lblPaper"));
    lblProblem = new QLabel(this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));

    preview = new QPrintPreviewWidget(&printer, this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    preview->fitInView();

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFit, cmdFitWidth, cmdZoomIn, cmdZoomOut,
                                                      chkPicture, chkSheet})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(lblPaper);
    layout->addWidget(lblProblem);
    layout->addWidget(preview, 1);
    resize(720, 820);

    connect(preview, &QPrintPreviewWidget::paintRequested, this, &frmPreview::paintPage);
    connect(cmdFit, &QPushButton::clicked, preview, &QPrintPreviewWidget::fitInView);
    connect(cmdFitWidth, &QPushButton::clicked, preview, &QPrintPreviewWidget::fitToWidth);
    connect(cmdZoomIn, &QPushButton::clicked, preview, [this] { preview->zoomIn(1.25); });
    connect(cmdZoomOut, &QPushButton::clicked, preview, [this] { preview->zoomOut(1.25); });
    connect(chkPicture, &QCheckBox::toggled, preview, &QPrintPreviewWidget::updatePreview);
    connect(chkSheet, &QCheckBox::toggled, this, &frmPreview::showSheet);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPrint, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete SheetPaper to delete it, and the header only
// declares that class.
frmPreview::~frmPreview() = default;

// The order matters: the printer's paper changes first, because paperText() and the repaint both
// read it. The fit comes last, since the page's shape may have changed.
void frmPreview::showSheet(bool sheet)
{
    if (sheet)
        m_sheetPaper = std::make_unique<SheetPaper>(m_printer);
    else
        m_sheetPaper.reset();
    setWindowTitle(m_title(sheet));
    lblPaper->setText(paperText(m_printer));
    preview->updatePreview();
    preview->fitInView();
}

// Both accept() and reject() end here, so either way of closing restores the paper.
void frmPreview::done(int result)
{
    // The printer gets its own paper back before anything prints.
    m_sheetPaper.reset();
    QDialog::done(result);
}

QString frmPreview::paperText(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    // In full-page mode the margins are given as 0, whatever the layout holds.
    const QMarginsF m = printer.fullPage() ? QMarginsF() : layout.margins(QPageLayout::Millimeter);
    // Rounds to hundredths, and 'g' drops trailing zeros: 6.3499 gives 6.35 and 297.0 gives 297.
    const auto mm = [](double v) { return QString::number(std::round(v * 100) / 100, 'g', 6); };
    // One arg() call fills every place at once, so a percent sign in the paper's name is not taken
    // for a placeholder.
    return QStringLiteral(
               "用紙 %1（%2 × %3 mm）・印刷できる範囲は端から 左 %4・上 %5・右 %6・下 %7 mm")
        .arg(layout.pageSize().name(), mm(paper.width()), mm(paper.height()), mm(m.left()),
             mm(m.top()), mm(m.right()), mm(m.bottom()));
}

void frmPreview::paintPage(QPrinter* printer)
{
    // Qt does not support exceptions passing through its signal delivery, so a failed draw ends
    // here as a message. The next draw that succeeds hides it again.
    try {
        m_draw(*printer, chkPicture->isChecked(), chkSheet->isChecked());
        lblProblem->clear();
        lblProblem->hide();
    } catch (const std::exception& e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        lblProblem->setText(
            QStringLiteral("このページは印刷できません（プリンターのエラーです。）"));
        lblProblem->show();
    }
}

} // namespace tavori
