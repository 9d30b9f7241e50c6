#include "shell/Commands.h"

#include "document/CsvExchange.h"
#include "platform/Cancelled.h"
#include "shell/Session.h"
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

// Says why a CSV command wrote or read nothing; the label is as it was.
void reportCsvFailure(Session& s, const QString& what, const QString& reason)
{
    s.messages().show(what + QStringLiteral("\n\n") + reason, QString(), MsgIcon::Exclamation);
}
} // namespace

// A cancel ends the command without a word and without redrawing. Any other
// failure is said, so that an older file of that name is not later taken for
// a current one; nothing was written and the label is unchanged.
void cmdSaveCSV(Session& s)
{
    CommonDialog& d = s.CMDialog1();
    prepare(d, QStringLiteral("CSVﾌｧｲﾙの保存"), s.state());
    try {
        d.setAction(CommonDialog::SaveFile);
        if (!d.FileName.isEmpty())
            CsvExchange::exportFile(s.doc(), d.FileName);
        s.ShowSide();
    } catch (const Cancelled&) {
    } catch (const ReadableError& e) {
        reportCsvFailure(s, QStringLiteral("CSVﾌｧｲﾙを保存できませんでした。"), e.message());
    } catch (const std::exception&) {
        reportCsvFailure(s, QStringLiteral("CSVﾌｧｲﾙを保存できませんでした。"),
                         QStringLiteral("予期しないエラーです。"));
    }
}

// A file that is no CSV file of this program changes nothing, and says so.
void cmdLoadCSV(Session& s)
{
    CommonDialog& d = s.CMDialog1();
    prepare(d, QStringLiteral("CSVﾌｧｲﾙの読込"), s.state());
    try {
        d.setAction(CommonDialog::OpenFile);
        if (!d.FileName.isEmpty())
            CsvExchange::importFile(s.doc(), d.FileName, s.state().strCrLf);
        s.messages().show(QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
        s.ShowSide();
    } catch (const Cancelled&) {
    } catch (const ReadableError& e) {
        reportCsvFailure(s,
                         QStringLiteral("CSVﾌｧｲﾙを読み込めませんでした。タイトルとインデックスは"
                                        "変わっていません。"),
                         e.message());
    } catch (const std::exception&) {
        reportCsvFailure(s, QStringLiteral("CSVﾌｧｲﾙを読み込めませんでした。"),
                         QStringLiteral("予期しないエラーです。"));
    }
}

} // namespace tavori
