/*
 * Turns the command line into a BatchRequest, led by one table of options. readCommandLine() gives
 * the rows to Qt's parser, finds the mode, checks the combination, and after that lets the rows'
 * store functions fill BatchOptions; the first rule broken decides the message. commandLineNeeds()
 * and commandLineDrawsNoWindow() look through the raw argv with the same table but without the
 * parser, so they judge which options are present and not whether they fit together.
 */
#include "shell/BatchCommandLine.h"

#include "render/CardSheet.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstring>

namespace tavori {

namespace {

// Like the other store functions, returns an empty string when the value is taken and the message
// for the user when it is not. Case counts: "a" is refused.
QString storeSide(BatchOptions& options, const QString& value)
{
    if (value != QLatin1String("A") && value != QLatin1String("B"))
        return QStringLiteral("--side には A か B を指定してください。");
    options.side = value;
    return {};
}

QString storeCard(BatchOptions& options, const QString& value)
{
    // A refused value leaves options.card alone. An empty card later means that --card was not
    // given.
    if (value != QLatin1String("disc") && value != QLatin1String("dvd"))
        return QStringLiteral("--card には disc か dvd を指定してください。");
    options.card = value;
    return {};
}

QString storePositions(BatchOptions& options, const QString& value)
{
    QString error;
    // The text is read as a whole before anything is stored, so a bad list leaves
    // options.positions unchanged.
    const std::optional<QList<int>> positions = CardSheet::readPositions(value, &error);
    if (!positions)
        return QStringLiteral("--positions: ") + error;
    options.positions = *positions;
    return {};
}

// To add an option: a row here (a mode with its run, or an option with the
// modes it goes with and where its value goes), a field in BatchOptions, and
// a row in kConflicts for each option it must never meet.
const BatchOptionRow kOptions[] = {
    {.name = "dump",
     .description = "FILE の項目を JSON で書き出します。",
     .run = runDump,
     .needs = Needs::Core},
    {.name = "png",
     .description = "FILE のプレビューを PNG 画像に保存します。",
     .valueName = "OUT.png",
     .run = runPng,
     .needs = Needs::Gui,
     .store =
         [](BatchOptions& o, const QString& v) {
             o.output = v;
             return QString();
         }},
    {.name = "pdf",
     .description = "FILE のカードを PDF に印刷します。",
     .valueName = "OUT.pdf",
     .run = runPdf,
     .needs = Needs::Gui,
     .store =
         [](BatchOptions& o, const QString& v) {
             // Shares the field with --png; the two cannot clash, since a command line with two
             // modes is refused.
             o.output = v;
             return QString();
         }},
    {.name = "side",
     .description = "描く面: A 表面、B 裏面（省略時 A）。",
     .valueName = "A|B",
     .with = {"png", "pdf"},
     .store = storeSide,
     .defaultValue = "A"},
    {.name = "no-picture",
     .description = "挿絵無しで印刷します（--pdf のみ）。",
     .with = {"pdf"},
     .store =
         [](BatchOptions& o, const QString&) {
             // The value is ignored: a switch has its store called just when it was given.
             o.noPicture = true;
             return QString();
         }},
    {.name = "sheet",
     .description = "両方のカードを A4 横の一枚に、トンボと折り目の印を付けて印刷します"
                    "（--pdf のみ）。",
     .with = {"pdf"},
     .store =
         [](BatchOptions& o, const QString&) {
             o.sheet = true;
             return QString();
         }},
    {.name = "fit",
     .description = "この実行に限り、インデックスを枠に収めます（段組みと縮小）。",
     .with = {"png", "pdf"},
     .store =
         [](BatchOptions& o, const QString&) {
             o.fit = true;
             return QString();
         }},
    {.name = "card",
     .description = "表面・裏面の代わりに、ディスクのラベル（disc）か DVD ケースの"
                    "ジャケット（dvd）を描きます。",
     .valueName = "disc|dvd",
     .with = {"pdf", "png"},
     .store = storeCard},
    {.name = "template",
     .description = "--card のカードを、この用紙（\"メーカー 品番\"、--templates の一覧から）の"
                    "各位置に印刷します。",
     .valueName = "BRAND PART",
     .with = {"pdf", "png"},
     .store =
         [](BatchOptions& o, const QString& v) {
             // Runs of spaces become one, so "Brand   Part" is stored as "Brand Part". A name of
             // spaces alone ends up empty and is refused.
             o.sheetProduct = v.simplified();
             return o.sheetProduct.isEmpty()
                        ? QStringLiteral("--template には用紙の名前を指定してください。")
                        : QString();
         }},
    {.name = "positions",
     .description = "--template の用紙のうち印刷する位置（例 2、1,3、1-3）。省略時はすべて。",
     .valueName = "N[,N...]",
     .with = {"pdf", "png"},
     .store = storePositions},
    {.name = "save",
     .description = "ラベル（FILE、省略時は新しいラベル）をラベルファイル OUT.cdb に保存します。",
     .valueName = "OUT.cdb",
     .run = runSave,
     .needs = Needs::Core,
     .needsFile = false,
     .store =
         [](BatchOptions& o, const QString& v) {
             o.saveTo = v;
             return QString();
         }},
    {.name = "music",
     .description = "フォルダ、音楽ファイル、キューシート、ディスクイメージか CD ドライブから曲目を"
                    "読み、インデックスにします（何度でも指定できます。FILE は省略できます）。",
     .valueName = "SOURCE",
     .with = {"dump", "png", "pdf", "save"},
     .store =
         [](BatchOptions& o, const QString& v) {
             // Appends where the other rows overwrite, because this row is marked many and its
             // store runs once for each value.
             o.music.append(v);
             return QString();
         },
     .many = true,
     .standsForFile = true},
    {.name = "templates",
     .description = "印刷できる用紙（ラベルシート）の一覧を書き出します。",
     .run = runTemplates,
     .needs = Needs::Core,
     .needsFile = false},
};

// A pair stands here once and holds whichever option comes first on the command line. The names
// must be spelled as in kOptions, since the parser is asked for them by name.
const BatchConflict kConflicts[] = {
    {"sheet", "side", "--sheet は両面を印刷するので、--side は指定できません。"},
    {"card", "side", "--card のカードは表面でも裏面でもないので、--side は指定できません。"},
    {"card", "sheet", "--sheet は表面と裏面の一枚です。--card とは共に指定できません。"},
};

QString dashed(const char* name)
{
    return QStringLiteral("--") + QString::fromUtf8(name);
}

// "--a", "--a か --b", "--a、--b か --c".
QString either(const QStringList& names)
{
    // value(0) turns an empty list into an empty string, where last() below needs at least one
    // name.
    if (names.size() <= 1)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral("、")) + QStringLiteral(" か ") +
           names.last();
}

QStringList modeNames()
{
    QStringList names;
    for (const BatchOptionRow& row : kOptions) {
        if (row.run)
            names.append(dashed(row.name));
    }
    return names;
}

// The modes to name in a message. An empty list means all modes, the same rule as in goesWith(),
// so that the message agrees with the refusal.
QStringList modesOf(const BatchOptionRow& row)
{
    if (row.with.size() == 0)
        return modeNames();
    QStringList names;
    for (const char* mode : row.with)
        names.append(dashed(mode));
    return names;
}

// Compares the text of the names, as equal names need not be the same pointer.
bool goesWith(const BatchOptionRow& row, const BatchOptionRow& mode)
{
    return row.with.size() == 0 ||
           std::any_of(row.with.begin(), row.with.end(),
                       [&](const char* m) { return std::strcmp(m, mode.name) == 0; });
}

} // namespace

// The table lives as long as the program, so the span, and the mode pointer in a request, stay
// valid.
std::span<const BatchOptionRow> batchOptionTable()
{
    return kOptions;
}

std::span<const BatchConflict> batchConflictTable()
{
    return kConflicts;
}

BatchRequest readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("CD ケースのカード（表面と裏面）をデザインして印刷します。"));
    // Help and version are our own options, so that their lines are Japanese too;
    // Qt's --help-all would list Qt's options in English and is not offered.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示します。"));
    parser.addOptions({help, version});
    for (const BatchOptionRow& row : kOptions) {
        // A row without a value name passes an empty one, which tells Qt that the option is a
        // switch and takes no value.
        parser.addOption(
            QCommandLineOption(QString::fromUtf8(row.name), QString::fromUtf8(row.description),
                               row.valueName ? QString::fromUtf8(row.valueName) : QString(),
                               row.defaultValue ? QString::fromUtf8(row.defaultValue) : QString()));
    }
    // This serves the help text; the parser does not enforce it, so whether a file is needed is
    // checked below.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("ラベルファイル (.cdb)。"),
                                 QStringLiteral("[FILE]"));

    BatchRequest request;
    // Returns a copy of the request marked Wrong. Options stored before the error stay in it, so
    // kind has to be looked at first.
    const auto wrong = [&request](const QString& text) {
        request.kind = BatchRequest::Wrong;
        request.text = text;
        return request;
    };
    // parse() hands an unknown option or a missing value back as an error, where process() would
    // end the program itself.
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    // Comes before the rules on combinations, so "--help --sheet" shows the help although --sheet
    // alone is refused. With both given, help wins over version.
    if (parser.isSet(help)) {
        request.kind = BatchRequest::Help;
        request.text = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.kind = BatchRequest::Version;
        return request;
    }

    // The label file argument is the non-option arguments joined by single spaces.
    request.options.argument = parser.positionalArguments().join(QLatin1Char(' '));
    const auto given = [&parser](const BatchOptionRow& row) {
        return parser.isSet(QString::fromUtf8(row.name));
    };
    // Finds the mode first, as the checks after it depend on it. The same mode given twice is
    // still one row and passes here.
    for (const BatchOptionRow& row : kOptions) {
        if (!row.run || !given(row))
            continue;
        if (request.mode)
            return wrong(modeNames().join(QStringLiteral("、")) +
                         QStringLiteral(" のうち一つだけを指定してください。"));
        request.mode = &row;
    }
    for (const BatchOptionRow& row : kOptions) {
        if (row.run || !given(row))
            continue;
        // With a mode, the row must go with it; without one, the row must be allowed for the
        // window. "--dump --fit" is refused because --fit lists png and pdf, and the message names
        // those two.
        if (request.mode ? !goesWith(row, *request.mode) : !row.window)
            return wrong(dashed(row.name) + QStringLiteral(" は ") + either(modesOf(row)) +
                         QStringLiteral(" と共に指定します。"));
    }
    // isSet() is false for an option that merely has a default, so --sheet does not clash with the
    // default of --side.
    for (const BatchConflict& c : kConflicts) {
        if (parser.isSet(QString::fromUtf8(c.option)) && parser.isSet(QString::fromUtf8(c.other)))
            return wrong(QString::fromUtf8(c.message));
    }
    // An option such as --music can take the place of FILE: "--png out.png --music DIR" passes
    // with no label file.
    const bool fileNotNeeded =
        std::any_of(std::begin(kOptions), std::end(kOptions),
                    [&](const BatchOptionRow& row) { return row.standsForFile && given(row); });
    if (request.mode && request.mode->needsFile && request.options.argument.isEmpty() &&
        !fileNotNeeded)
        return wrong(dashed(request.mode->name) +
                     QStringLiteral(" にはラベルファイルを指定してください。"));
    // Values are stored in the order of the table, not of the command line. An option left out is
    // skipped and its default in the table is not stored, so its field keeps the value
    // BatchOptions starts with.
    for (const BatchOptionRow& row : kOptions) {
        if (!given(row) || !row.store)
            continue;
        const QString name = QString::fromUtf8(row.name);
        // A row not marked many takes the last value: "--side A --side B" stores B, and A is not
        // even checked. For a switch the list holds one empty string, so its store still runs
        // once.
        for (const QString& value :
             row.many ? parser.values(name) : QStringList{parser.value(name)}) {
            const QString error = row.store(request.options, value);
            if (!error.isEmpty())
                return wrong(error);
        }
    }
    // Stands after the storing because it reads the stored card. The table ties options to modes,
    // not to one another, so this tie is checked by hand.
    if (request.options.card.isEmpty() &&
        (!request.options.sheetProduct.isEmpty() || parser.isSet(QStringLiteral("positions"))))
        return wrong(QStringLiteral("--template と --positions は --card と共に指定します。"));
    // Without a mode the options are still filled in, for the window to use.
    request.kind = request.mode ? BatchRequest::Mode : BatchRequest::Window;
    return request;
}

namespace {
// The tests run from left to right and stop at the end of a short argument, so "" and "-" are not
// read past their end.
bool isOption(const char* argument, const char* name)
{
    return argument[0] == '-' && argument[1] == '-' && std::strcmp(argument + 2, name) == 0;
}

// The four spellings must match the help and version options that readCommandLine() registers.
bool isHelpOrVersion(const char* argument)
{
    for (const char* opt : {"-h", "--help", "-v", "--version"}) {
        if (std::strcmp(argument, opt) == 0)
            return true;
    }
    return false;
}
} // namespace

Needs commandLineNeeds(int argc, char** argv)
{
    // Tells "no mode" from "a mode that needs Core", as both leave needs at Core.
    bool any = false;
    Needs needs = Needs::Core;
    for (int i = 1; i < argc; ++i) {
        // Help or version settles it wherever it stands: "--pdf out.pdf --help" needs Core,
        // whatever was found before it.
        if (isHelpOrVersion(argv[i]))
            return Needs::Core;
        for (const BatchOptionRow& row : kOptions) {
            if (row.run && isOption(argv[i], row.name)) {
                any = true;
                // Several modes are refused later, but until then the greatest need counts: --dump
                // with --png gives Gui. This relies on the values of Needs rising with what they
                // ask for.
                needs = std::max(needs, row.needs);
            }
        }
    }
    // No mode: the window.
    return any ? needs : Needs::Widgets;
}

// True when a mode, help or version is among the arguments; other options do not count.
// helpOrVersion is written without a test, so it must not be null.
bool commandLineDrawsNoWindow(int argc, char** argv, bool* helpOrVersion)
{
    bool none = false;
    *helpOrVersion = false;
    // Goes through all the arguments without stopping at the first match, so that in "--dump
    // --help" the mode does not hide the help.
    for (int i = 1; i < argc; ++i) {
        if (isHelpOrVersion(argv[i]))
            *helpOrVersion = none = true;
        for (const BatchOptionRow& row : kOptions) {
            if (row.run && isOption(argv[i], row.name))
                none = true;
        }
    }
    return none;
}

} // namespace tavori
