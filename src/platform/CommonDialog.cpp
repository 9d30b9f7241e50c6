#include "platform/CommonDialog.h"

#include "platform/Cancelled.h"
#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace tavori {

bool CommonDialog::setAction(int action)
{
    bool confirmed = false;
    switch (action) {
    case OpenFile:
        confirmed = m_backend->runOpen(*this);
        break;
    case SaveFile:
        confirmed = m_backend->runSave(*this);
        break;
    case Color:
        confirmed = m_backend->runColor(*this);
        break;
    case Font:
        confirmed = m_backend->runFont(*this);
        break;
    case Printer:
        confirmed = m_backend->runPrinter(*this);
        break;
    default:
        return false;
    }
    if (!confirmed && CancelError)
        throw Cancelled();
    return confirmed;
}

QStringList fileDialogNameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Patterns match regardless of letter case: offer both spellings.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            for (const QString& v : {p, p.toLower(), p.toUpper()}) {
                if (!patterns.contains(v))
                    patterns.append(v);
            }
        }
        out.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
    }
    return out;
}

namespace {
// File names match regardless of letter case, as patterns do: a name typed
// as "PIC" that the default extension made "PIC.BMP" opens pic.bmp. Only a
// single match is taken; with none, or several, the name stays as chosen.
QString existingSpelling(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return path;
    const QDir dir = fi.dir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    QString match;
    for (const QString& name : names) {
        if (name.compare(fi.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        if (!match.isEmpty())
            return path;
        match = name;
    }
    return match.isEmpty() ? path : dir.filePath(match);
}

// The colour chooser opens on its basic and custom colours alone; the part
// that makes a colour of one's own (the picker, the spin boxes, picking from
// the screen, adding to the custom colours) opens with a button of its own.
void hideColorMaker(QColorDialog& dialog)
{
    QList<QWidget*> maker;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QByteArray type = w->metaObject()->className();
        if (type == "QColorPicker" || type == "QColorLuminancePicker" || type == "QColorShower" ||
            qobject_cast<QPushButton*>(w))
            maker.append(w);
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (maker.isEmpty() || !buttons)
        return;
    for (QWidget* w : maker)
        w->hide();
    QPushButton* open =
        buttons->addButton(QStringLiteral("色の作成(&D) >>"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("cmdMakeColor"));
    QObject::connect(open, &QPushButton::clicked, &dialog, [maker, open] {
        for (QWidget* w : maker)
            w->show();
        open->setEnabled(false);
    });
}

bool runFileDialog(QWidget* parent, CommonDialog& d, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, d.DialogTitle);
    dialog.setObjectName(QStringLiteral("CMDialog1FileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The save dialog does not ask before replacing a file; the open dialog
    // accepts the name of a file that does not exist.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(fileDialogNameFilters(d.Filter));
    dialog.setDefaultSuffix(d.DefaultExt);
    if (!d.FileName.isEmpty()) {
        const QFileInfo fi(d.FileName);
        if (fi.isAbsolute())
            dialog.setDirectory(fi.absolutePath());
        dialog.selectFile(fi.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    d.FileName = dialog.selectedFiles().constFirst();
    if (mode == QFileDialog::AcceptOpen)
        d.FileName = existingSpelling(d.FileName);
    return true;
}
} // namespace

QWidget* QtCommonDialogBackend::owner() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

bool QtCommonDialogBackend::runOpen(CommonDialog& d)
{
    return runFileDialog(owner(), d, QFileDialog::AcceptOpen);
}

bool QtCommonDialogBackend::runSave(CommonDialog& d)
{
    return runFileDialog(owner(), d, QFileDialog::AcceptSave);
}

bool QtCommonDialogBackend::runColor(CommonDialog& d)
{
    // The colours chosen here are the card's: a system colour starts as the card shows it.
    const QColor start = SystemColors::onCard(d.ColorValue);
    QColorDialog dialog(start, owner());
    dialog.setObjectName(QStringLiteral("CMDialog1ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (!(d.Flags & CommonDialog::ColorFullOpen))
        hideColorMaker(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    // A system colour survives when the user keeps the colour it showed.
    if (!(SystemColors::isSystemColor(d.ColorValue) && chosen.rgb() == start.rgb()))
        d.ColorValue = SystemColors::toValue(chosen);
    return true;
}

bool QtCommonDialogBackend::runFont(CommonDialog& d)
{
    const QFont start =
        FontCatalog::font(d.FontName, d.FontSize > 0 ? d.FontSize : 9, d.FontBold, d.FontItalic);
    QFontDialog dialog(start, owner());
    dialog.setObjectName(QStringLiteral("CMDialog1FontDialog"));
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    // Strikeout and underline are offered only when the caller asks for the
    // effects; the label keeps neither.
    if (!(d.Flags & CommonDialog::FontEffects)) {
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
            if (group->findChildren<QCheckBox*>().isEmpty())
                continue;
            // Its room stays, so that the sample beside it keeps its height.
            QSizePolicy policy = group->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            group->setSizePolicy(policy);
            group->hide();
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    // Keep the Windows name when the user stays with the font it stands for.
    if (chosen.family() != FontCatalog::family(d.FontName))
        d.FontName = chosen.family();
    d.FontSize = float(chosen.pointSizeF());
    // The chooser offers bold and italic only as faces of their own. A family
    // without them (the IPA fonts have one face) is drawn bold or slanted all
    // the same, so there the flags stay as they were given.
    bool hasBold = false;
    bool hasItalic = false;
    const QStringList styles = QFontDatabase::styles(chosen.family());
    for (const QString& style : styles) {
        hasBold = hasBold || QFontDatabase::bold(chosen.family(), style);
        hasItalic = hasItalic || QFontDatabase::italic(chosen.family(), style);
    }
    if (hasBold)
        d.FontBold = chosen.bold();
    if (hasItalic)
        d.FontItalic = chosen.italic();
    return true;
}

bool QtCommonDialogBackend::runPrinter(CommonDialog& d)
{
    if (!d.PrinterObject)
        return false;
    QPrintDialog dialog(d.PrinterObject, owner());
    dialog.setObjectName(QStringLiteral("CMDialog1PrintDialog"));
    // This dialog only chooses the printer and its settings; it prints nothing,
    // so its button does not say so.
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool ScriptedCommonDialogBackend::answer(int action, CommonDialog& d)
{
    calls.append(Call{action, d.DialogTitle, d.Filter, d.DefaultExt, d.FileName, d.CancelError,
                      d.Flags, d.FontName, d.FontSize, d.FontBold, d.FontItalic, d.ColorValue});
    if (responses.isEmpty())
        return false;
    return responses.dequeue()(d);
}

ScriptedCommonDialogBackend::Response ScriptedCommonDialogBackend::cancel()
{
    return [](CommonDialog&) { return false; };
}

ScriptedCommonDialogBackend::Response
ScriptedCommonDialogBackend::chooseFile(const QString& fileName)
{
    return [fileName](CommonDialog& d) {
        d.FileName = fileName;
        return true;
    };
}

ScriptedCommonDialogBackend::Response ScriptedCommonDialogBackend::chooseColor(qint32 color)
{
    return [color](CommonDialog& d) {
        d.ColorValue = color;
        return true;
    };
}

ScriptedCommonDialogBackend::Response
ScriptedCommonDialogBackend::chooseFont(const QString& name, float size, bool bold, bool italic)
{
    return [=](CommonDialog& d) {
        d.FontName = name;
        d.FontSize = size;
        d.FontBold = bold;
        d.FontItalic = italic;
        return true;
    };
}

} // namespace tavori
