/*
 * Builds the about box from a picture painted in code, three centred labels and one button.
 * Positions and font sizes both start as twips, so the text keeps its proportion to the form.
 * Every way of closing that works ends in accept(), because reject() is emptied.
 */
#include "shell/frmAbout.h"

#include "platform/FormStyle.h"
#include "platform/Metrics.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tavori {

namespace {

// A disc in its case, the picture of the box.
QPixmap discPicture(int size)
{
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined, so the margin around the case must be cleared before
    // painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure is a fraction of the size. As a real number it also keeps s / 40 from being
    // cut to a whole number: size 80 gives a pen 2 wide, a disc of radius 32 and a hub of radius
    // 6.4.
    const qreal s = size;
    p.setPen(QPen(QColor(40, 40, 40), s / 40));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    // The gradient's centre lies slightly up and left of the disc's, at 0.45 instead of 0.5, which
    // puts the light part off centre.
    QRadialGradient g(QPointF(s * 0.45, s * 0.45), s * 0.45);
    g.setColorAt(0, QColor(235, 235, 245));
    g.setColorAt(0.6, QColor(180, 200, 235));
    g.setColorAt(1, QColor(150, 170, 220));
    p.setBrush(g);
    p.drawEllipse(QPointF(s / 2, s / 2), s * 0.4, s * 0.4);
    p.setBrush(QColor(0x80, 0xFF, 0x80));
    p.drawEllipse(QPointF(s / 2, s / 2), s * 0.08, s * 0.08);
    return pm;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int pixelSize, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    // Sized in pixels, not points, to match the pixel values the callers convert from twips.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    FormStyle::setUpForm(this, "frmAbout", QStringLiteral("About"), 4665, 4170,
                         FormStyle::LightGreen);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgDisc"));
    picture->setPixmap(discPicture(Metrics::twipsToPixels(1200)));
    picture->setAlignment(Qt::AlignCenter);
    // Centred on the form's width of 4665: 1680 + 1305 / 2 is 2332.5, half of it. The labels (120
    // + 4425 + 120) and the button keep the same middle, so a new width means moving them all.
    FormStyle::placeTwips(picture, 1680, 240, 1305, 1305);

    QLabel* name =
        label(this, "lblName", QStringLiteral("ﾍﾟﾙﾄﾞﾗ TAVORI"), Metrics::twipsToPixels(360), true);
    FormStyle::placeTwips(name, 120, 1680, 4425, 495);
    QLabel* version =
        label(this, "lblVersion", QStringLiteral("Ver2.2"), Metrics::twipsToPixels(270), false);
    FormStyle::placeTwips(version, 120, 2220, 4425, 375);
    QLabel* what = label(this, "lblPurpose", QStringLiteral("CDケースのラベル作成"),
                         Metrics::twipsToPixels(210), false);
    FormStyle::placeTwips(what, 120, 2640, 4425, 330);

    cmdOK = new QPushButton(QStringLiteral("了解"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    FormStyle::placeTwips(cmdOK, 1725, 3300, 1215, 495);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    cmdOK->setFocus();
}

// QDialog sends Escape here, so the key does nothing.
void frmAbout::reject() {}

// QDialog's own closeEvent relies on reject(), which is empty here, so without this override the
// close box would not close the dialog.
void frmAbout::closeEvent(QCloseEvent* event)
{
    // The close box closes it as 了解 does.
    accept();
    event->accept();
}

} // namespace tavori
