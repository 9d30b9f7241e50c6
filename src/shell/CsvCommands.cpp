#include "shell/Commands.h"

#include "document/CsvExchange.h"
#include "shell/frmMain.h"

#include <exception>

namespace tavori {

namespace {
void prepare(CommonDialog& d, const QString& title, const RunState& state)
{
    d.DialogTitle = title;
    d.Filter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    d.DefaultExt = QStringLiteral("CSV");
    d.CancelError = true;
    d.FileName = CsvExchange::defaultFileName(state.strFileName);
}
} // namespace

// Every failure after the dialog has been set up, a cancel included, ends the
// command without a word and without redrawing.
void cmdSaveCSV(frmMain& w)
{
    CommonDialog& d = w.CMDialog1();
    prepare(d, QStringLiteral("CSVﾌｧｲﾙの保存"), w.state());
    try {
        d.setAction(CommonDialog::SaveFile);
        if (!d.FileName.isEmpty())
            CsvExchange::exportFile(w.doc(), d.FileName);
        w.ShowSide();
    } catch (const std::exception&) {
    }
}

void cmdLoadCSV(frmMain& w)
{
    CommonDialog& d = w.CMDialog1();
    prepare(d, QStringLiteral("CSVﾌｧｲﾙの読込"), w.state());
    try {
        d.setAction(CommonDialog::OpenFile);
        if (!d.FileName.isEmpty())
            CsvExchange::importFile(w.doc(), d.FileName, w.state().strCrLf);
        w.messages().show(QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
        w.ShowSide();
    } catch (const std::exception&) {
    }
}

} // namespace tavori
