#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace tavori {

class CommonDialog;

// Runs the choosers behind CommonDialog::setAction. Each returns false when the
// user cancelled; on acceptance it writes its result into the members.
class CommonDialogBackend
{
public:
    virtual ~CommonDialogBackend() = default;
    virtual bool runOpen(CommonDialog& dialog) = 0;
    virtual bool runSave(CommonDialog& dialog) = 0;
    virtual bool runColor(CommonDialog& dialog) = 0;
    virtual bool runFont(CommonDialog& dialog) = 0;
    virtual bool runPrinter(CommonDialog& dialog) = 0;
};

// The common dialog object: its members keep their values between uses, and
// setting Action shows one chooser.
class CommonDialog
{
public:
    enum Action
    {
        OpenFile = 1,
        SaveFile = 2,
        Color = 3,
        Font = 4,
        Printer = 5
    };
    // The Flags the choosers honour, with their desktop values: the colour
    // chooser opens its part for making a colour at once, the font chooser
    // offers strikeout and underline.
    enum Flag
    {
        ColorFullOpen = 0x2,
        FontEffects = 0x100,
    };

    explicit CommonDialog(CommonDialogBackend& backend) : m_backend(&backend) {}

    QString DialogTitle;
    QString Filter; // "description|pattern|description|pattern…"
    QString DefaultExt;
    QString FileName;
    bool CancelError = false;
    int Flags = 0;
    QString FontName;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    qint32 ColorValue = 0;             // the "Color" member: 0x00BBGGRR or a system colour
    QPrinter* PrinterObject = nullptr; // printer that set-up configures and printing uses

    // Shows the chooser of that action and waits for it. A cancel throws
    // Cancelled when CancelError is on and otherwise leaves the members as they
    // were. Returns whether the chooser was confirmed.
    bool setAction(int action);

    CommonDialogBackend& backend() { return *m_backend; }

private:
    CommonDialogBackend* m_backend;
};

// The choosers of the desktop: QFileDialog, QColorDialog, QFontDialog, QPrintDialog.
class QtCommonDialogBackend : public CommonDialogBackend
{
public:
    explicit QtCommonDialogBackend(QWidget* parent = nullptr) : m_parent(parent) {}
    bool runOpen(CommonDialog& dialog) override;
    bool runSave(CommonDialog& dialog) override;
    bool runColor(CommonDialog& dialog) override;
    bool runFont(CommonDialog& dialog) override;
    bool runPrinter(CommonDialog& dialog) override;
    void setParent(QWidget* parent) { m_parent = parent; }

private:
    // A chooser opens over the dialog that asked for it, so that the focus goes
    // back there when it closes; over the main window otherwise.
    QWidget* owner() const;

    QWidget* m_parent;
};

// For tests: records each action with a copy of the members at that moment and
// answers from a queue of responses; with none queued the chooser is cancelled.
class ScriptedCommonDialogBackend : public CommonDialogBackend
{
public:
    struct Call
    {
        int action;
        QString DialogTitle, Filter, DefaultExt, FileName;
        bool CancelError;
        int Flags;
        QString FontName;
        float FontSize;
        bool FontBold, FontItalic;
        qint32 ColorValue;
    };
    // A response changes the members as the user would and returns true to
    // confirm or false to cancel.
    using Response = std::function<bool(CommonDialog&)>;

    QList<Call> calls;
    QQueue<Response> responses;

    bool runOpen(CommonDialog& d) override { return answer(CommonDialog::OpenFile, d); }
    bool runSave(CommonDialog& d) override { return answer(CommonDialog::SaveFile, d); }
    bool runColor(CommonDialog& d) override { return answer(CommonDialog::Color, d); }
    bool runFont(CommonDialog& d) override { return answer(CommonDialog::Font, d); }
    bool runPrinter(CommonDialog& d) override { return answer(CommonDialog::Printer, d); }

    static Response cancel();
    static Response chooseFile(const QString& fileName);
    static Response chooseColor(qint32 color);
    static Response chooseFont(const QString& name, float size, bool bold, bool italic);

private:
    bool answer(int action, CommonDialog& d);
};

// Splits a Filter text into the name filters QFileDialog shows:
// "CSVﾌｧｲﾙ(*.CSV)|*.CSV" gives one entry "CSVﾌｧｲﾙ(*.CSV) (*.CSV *.csv)".
QStringList fileDialogNameFilters(const QString& filter);

} // namespace tavori
