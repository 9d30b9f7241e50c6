/*
 * Edits the print offset and scale of one printer. The boxes are the only working copy: showValues
 * writes a calibration into them, and readBoxes checks them and builds a new one for both OK and
 * the test page. Stored values are read once, at the end of the constructor, and written only by
 * OK, under the same printer name. The test page gets its values through the caller's function, so
 * trying them out stores nothing.
 */
#include "dialogs/frmCalibrate.h"

#include "dialogs/NumberBox.h"
#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavori {

namespace {
// One decimal, the same number readBoxes allows for the offsets; scaleText likewise uses the three
// allowed for the scales. An offset of 2.34 appears as "2.3", and since OK reads the text, 2.3 is
// what it goes on with.
QString offsetText(double v)
{
    return QString::number(v, 'f', 1);
}

QString scaleText(double v)
{
    return QString::number(v, 'f', 3);
}

} // namespace

frmCalibrate::frmCalibrate(MessageBoxes& messages, const QString& printerName, TestPrint testPrint,
                           QWidget* parent)
    : QDialog(parent), m_messages(messages), m_printerName(printerName),
      m_testPrint(std::move(testPrint))
{
    using namespace FormStyle;
    setUpForm(this, "frmCalibrate", QStringLiteral("印刷位置の調整"), 5520, 3600, std::nullopt);

    lblPrinter = addLabel(this, "lblPrinter", QStringLiteral("プリンター: ") + printerName,
                          {120, 120, 5280, 255}, std::nullopt);
    lblHelp = addLabel(this, "lblHelp",
                       QStringLiteral("テストページを印刷し、十字の中心が用紙の端から何 mm "
                                      "ずれたかを測って入れます。右・下へずれたときはマイナス"
                                      "です。倍率は送りが伸び縮みするプリンター用です。"),
                       {120, 420, 5280, 750}, std::nullopt);
    lblHelp->setWordWrap(true);

    addLabel(this, "lblOffsetX", QStringLiteral("横の移動(mm)"), {120, 1320, 1500, 255},
             std::nullopt);
    txtOffsetX = addControl<QLineEdit>(this, "txtOffsetX", {1680, 1260, 975, 345});
    addLabel(this, "lblOffsetY", QStringLiteral("縦の移動(mm)"), {120, 1800, 1500, 255},
             std::nullopt);
    txtOffsetY = addControl<QLineEdit>(this, "txtOffsetY", {1680, 1740, 975, 345});
    addLabel(this, "lblScaleX", QStringLiteral("横の倍率"), {2940, 1320, 1200, 255}, std::nullopt);
    txtScaleX = addControl<QLineEdit>(this, "txtScaleX", {4200, 1260, 1200, 345});
    addLabel(this, "lblScaleY", QStringLiteral("縦の倍率"), {2940, 1800, 1200, 255}, std::nullopt);
    txtScaleY = addControl<QLineEdit>(this, "txtScaleY", {4200, 1740, 1200, 345});

    cmdTest = addControl<QPushButton>(this, "cmdTest", QStringLiteral("テストページ印刷"),
                                      {120, 2340, 2535, 420});
    cmdReset = addControl<QPushButton>(this, "cmdReset", QStringLiteral("元に戻す"),
                                       {2940, 2340, 2460, 420});
    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {120, 2940, 2535, 495});
    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {2940, 2940, 2460, 495});
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmCalibrate::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTest, &QPushButton::clicked, this, &frmCalibrate::cmdTest_Click);
    // Puts the default calibration into the boxes only. The stored one stays until OK, so Cancel
    // still undoes a reset.
    connect(cmdReset, &QPushButton::clicked, this, [this] { showValues(PrinterCalibration{}); });

    showValues(PrinterCalibration::load(printerName));
}

void frmCalibrate::showValues(const PrinterCalibration& c)
{
    txtOffsetX->setText(offsetText(c.offsetX));
    txtOffsetY->setText(offsetText(c.offsetY));
    txtScaleX->setText(scaleText(c.scaleX));
    txtScaleY->setText(scaleText(c.scaleY));
}

std::optional<double> frmCalibrate::readBox(QLineEdit* box, const QString& name, double min,
                                            double max, int decimals)
{
    return NumberBox::read(m_messages, box, name, min, max, decimals);
}

std::optional<PrinterCalibration> frmCalibrate::readBoxes()
{
    using C = PrinterCalibration;
    PrinterCalibration c;
    struct Box
    {
        QLineEdit* box;
        const char* name;
        double min, max;
        int decimals;
        // Pointer to the member the row fills, which lets one loop check and store all four
        // values.
        double C::*field;
    };
    // The order of the rows decides which bad box is reported first. Offsets may run equally far
    // in both directions, while a scale has separate lower and upper limits.
    const Box boxes[] = {
        {txtOffsetX, "横の移動", -C::MaxOffsetMm, C::MaxOffsetMm, 1, &C::offsetX},
        {txtOffsetY, "縦の移動", -C::MaxOffsetMm, C::MaxOffsetMm, 1, &C::offsetY},
        {txtScaleX, "横の倍率", C::MinScale, C::MaxScale, 3, &C::scaleX},
        {txtScaleY, "縦の倍率", C::MinScale, C::MaxScale, 3, &C::scaleY},
    };
    for (const Box& b : boxes) {
        const std::optional<double> v =
            readBox(b.box, QString::fromUtf8(b.name), b.min, b.max, b.decimals);
        // Stopping at the first bad box means one message at a time; the partly filled calibration
        // is dropped, so callers get four checked values or none.
        if (!v)
            return std::nullopt;
        // Reads as c.*(b.field): for the third row this writes c.scaleX.
        c.*b.field = *v;
    }
    return c;
}

void frmCalibrate::cmdOK_Click()
{
    const std::optional<PrinterCalibration> c = readBoxes();
    if (!c)
        return;
    // Saving comes before accept(), so the dialog closes as accepted only once the values are
    // stored.
    if (!c->save(m_printerName)) {
        // The dialog stays open with the values, so nothing typed is lost.
        m_messages.show(QStringLiteral("印刷位置の調整を保存できません。"
                                       "~/.config/TAVORI/ に書き込めるか確かめてください。"),
                        QString(), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    accept();
}

void frmCalibrate::cmdTest_Click()
{
    const std::optional<PrinterCalibration> c = readBoxes();
    // Bad input has already been reported by readBoxes, so there is nothing more to say here. The
    // test on m_testPrint matters because calling an empty std::function throws. The dialog stays
    // open for another round of measuring.
    if (c && m_testPrint)
        m_testPrint(*c);
}

} // namespace tavori
