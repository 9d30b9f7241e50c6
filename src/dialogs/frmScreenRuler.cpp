/*
 * Corrects the program's idea of a screen's pixels per millimetre from one ruler measurement. The
 * constructor takes the current scale, draws a bar that should be 100 mm long at it and sizes the
 * window to the bar. OK divides the bar's pixels by the typed millimetres and stores the result
 * for that screen, while the reset button stores no value. The dialog stays open if the input is
 * refused or OK cannot save.
 */
#include "dialogs/frmScreenRuler.h"

#include "document/Numbers.h"
#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/Metrics.h"
#include "platform/ScreenRuler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace tavori {

namespace {
// A bar with a tick at every centimetre, drawn from its left edge.
class RulerBar : public QWidget
{
public:
    RulerBar(double pixelsPerMm, QWidget* parent) : QWidget(parent), m_ppm(pixelsPerMm) {}
    // Whole pixels, so that the bar drawn and the length used in the correction are the same
    // number: 3.78 pixels per mm gives 378.
    int length() const { return int(std::lround(frmScreenRuler::BarMm * m_ppm)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        const int y = height() / 2;
        p.drawLine(0, y, length(), y);
        for (int cm = 0; cm <= 10; ++cm) {
            const int x = std::min(int(std::lround(cm * 10 * m_ppm)), length());
            // The ticks at 0, 5 and 10 cm reach the top edge; the others go half as high.
            const int tick = cm % 5 == 0 ? y : y / 2;
            p.drawLine(x, y - tick, x, y);
        }
    }

private:
    double m_ppm;
};
} // namespace

frmScreenRuler::frmScreenRuler(MessageBoxes& messages, QScreen* screen, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_screen(screen),
      m_pixelsPerMm(ScreenRuler::pixelsPerMm(screen))
{
    using namespace FormStyle;
    // Made before the form is set up, because its length decides the window's width.
    auto* bar = new RulerBar(m_pixelsPerMm, this);
    // Wide enough for the bar on any plausible screen, with a margin.
    const int width = std::max(Metrics::twipsToPixels(6000), bar->length() + 40);
    setUpForm(this, "frmScreenRuler", QStringLiteral("画面の実寸の調整"), 6000, 2880, std::nullopt);
    setFixedWidth(width);

    lblHelp =
        addLabel(this, "lblHelp",
                 QStringLiteral("下の線は 100 mm のはずです。定規を画面に当てて左端から"
                                "右端までを測り、その長さを mm で入れてください。"
                                "「実寸」の表示がこの測り方に合わせて正しい大きさになります。"),
                 {120, 120, 5760, 750}, std::nullopt);
    lblHelp->setWordWrap(true);
    lblHelp->setFixedWidth(width - Metrics::twipsToPixels(240));
    bar->setObjectName(QStringLiteral("picBar"));
    // The line runs from 0 to length() inclusive, which takes one pixel more than length();
    // without it the last tick would be cut off. The left offset of 20 is half of the 40 added to
    // the window's width.
    bar->setGeometry(20, Metrics::twipsToPixels(960), bar->length() + 1,
                     Metrics::twipsToPixels(480));
    picBar = bar;

    addLabel(this, "lblMeasured", QStringLiteral("測った長さ(mm)"), {120, 1620, 1500, 255},
             std::nullopt);
    txtMeasured = addControl<QLineEdit>(this, "txtMeasured", {1680, 1560, 975, 345});
    txtMeasured->setText(QStringLiteral("100"));

    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {120, 2220, 1800, 495});
    cmdReset = addControl<QPushButton>(this, "cmdReset", QStringLiteral("画面の値に戻す"),
                                       {2040, 2220, 1920, 495});
    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {4080, 2220, 1800, 495});
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmScreenRuler::cmdOK_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmScreenRuler::cmdReset_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);
}

int frmScreenRuler::barPixels() const
{
    // The cast holds only while picBar points to the RulerBar made in the constructor. That class
    // has no Q_OBJECT, so qobject_cast cannot check it.
    return static_cast<const RulerBar*>(picBar)->length();
}

// A bar of 378 pixels that measures 90 mm gives 378 / 90 = 4.2 pixels per mm. The range check
// comes before the division, so zero never gets there. With BarMm at 100 it accepts 20 to 500,
// both included; the message spells these limits out and must change with BarMm.
void frmScreenRuler::cmdOK_Click()
{
    const QString text = txtMeasured->text();
    const std::optional<double> mm = parseTypedNumber(text);
    QString problem;
    if (!mm)
        problem = notANumber(text);
    else if (*mm < BarMm / 5 || *mm > BarMm * 5)
        problem =
            QStringLiteral("「%1」は範囲外です。20から500までの数値を入れてください。").arg(text);
    if (!problem.isEmpty()) {
        m_messages.show(QStringLiteral("測った長さ: ") + problem, QString(), MsgIcon::Exclamation,
                        MsgButtons::Ok);
        txtMeasured->setFocus();
        txtMeasured->selectAll();
        return;
    }
    // The bar has barPixels() pixels and measured *mm millimetres.
    if (!ScreenRuler::keepMeasured(m_screen, barPixels() / *mm)) {
        m_messages.show(QStringLiteral("画面の実寸を保存できません。"
                                       "~/.config/TAVORI/ に書き込めるか確かめてください。"),
                        QString(), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    accept();
}

// The typed length is not read. The dialog closes as accepted, just as after OK.
void frmScreenRuler::cmdReset_Click()
{
    ScreenRuler::keepMeasured(m_screen, std::nullopt);
    accept();
}

} // namespace tavori
