/*
 * Reads track lists from folders, audio files, cue sheets, disc images or a CD and turns them into
 * texts for the label. Choosers, drops and the drive button all lead to readSources, which fills
 * m_list and calls showPreview; changing an option only redraws the preview from m_list. OK puts
 * the chosen texts into m_change and the options into the MusicSession, which the caller provides
 * and which must outlive the dialog. Cancelling changes neither.
 */
#include "dialogs/frmMusic.h"

#include "document/AnsiFolding.h"
#include "document/music/AudioTags.h"
#include "document/music/CompactDisc.h"
#include "document/music/MusicSources.h"
#include "document/music/MusicText.h"
#include "platform/FormStyle.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace tavori {

namespace {

// The position in this array is the row in cmbFormat, so the order must match the entries added in
// buildControls. A new format also needs the upper bound 3 raised where the row is looked up.
const TrackLineFormat kFormats[] = {
    TrackLineFormat::NumberTitleLength,
    TrackLineFormat::NumberTitle,
    TrackLineFormat::NumberTitleParenLength,
    TrackLineFormat::TitleOnly,
};

// Picks the usable paths out of a drop. Entries that are not local or not a music source are left
// out silently, so a mixed drop still gives its usable part; missing data or no URLs gives an
// empty list.
QStringList droppedSources(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && isMusicSource(url.toLocalFile()))
            paths.append(url.toLocalFile());
    }
    return paths;
}

// The characters the code page cannot hold, marked; the ones that will be
// replaced show their replacement.
QString markedHtml(const QString& text, bool nearest)
{
    QString html;
    // End of the part already copied. The spans must come in ascending order without overlap,
    // because the text between them is taken from here up to the next span.
    qsizetype from = 0;
    for (const AnsiFolding::Span& s : AnsiFolding::unencodable(text)) {
        // The text is escaped piece by piece, so that a "<" in a title is shown and not read as
        // markup. If é is reported at position 3 of "café", "caf" is copied here, the é is marked
        // below and copying goes on at 4.
        html += QStringView(text).mid(from, s.position - from).toString().toHtmlEscaped();
        const QString ch = text.mid(s.position, s.length);
        const QString shown = nearest ? AnsiFolding::nearestForm(ch) : ch;
        // A character without a near form would leave an empty span with no visible mark, hence
        // the non-breaking space. Both values go into one arg call, so a "%1" inside the text is
        // not taken for a placeholder.
        html += QStringLiteral("<span style=\"background-color:%1;color:#000000\">%2</span>")
                    .arg(nearest ? QStringLiteral("#a0d8ff") : QStringLiteral("#ff9090"),
                         shown.isEmpty() ? QStringLiteral("&nbsp;") : shown.toHtmlEscaped());
        from = s.position + s.length;
    }
    html += QStringView(text).mid(from).toString().toHtmlEscaped();
    return html;
}

} // namespace

// Fills the session's functions with real file dialogs and the real drive list. The dialog checks
// each of them before calling, so a session may also leave them empty.
MusicSession MusicSession::onDesktop()
{
    MusicSession session;
    session.chooseFolder = [](QWidget* over) {
        // The program's own choosers, like every other of its file dialogs.
        return QFileDialog::getExistingDirectory(
            over, QStringLiteral("曲目を読むフォルダの選択"), QString(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    };
    session.chooseFiles = [](QWidget* over) {
        // File names match in any letter case, as everywhere in the program.
        QStringList all = audioFilePatterns() << QStringLiteral("*.cue");
        // Walks over a copy, because appending to the list being iterated would invalidate the
        // loop's iterators. The result holds "*.cue" and "*.CUE", for instance.
        for (const QString& p : QStringList(all))
            all.append(p.toUpper());
        const QString patterns = all.join(QLatin1Char(' '));
        return QFileDialog::getOpenFileNames(
            over, QStringLiteral("曲目を読む音楽ファイルかキューシートの選択"), QString(),
            QStringLiteral("音楽ファイルとキューシート (%1);;すべてのファイル (*)").arg(patterns),
            nullptr, QFileDialog::DontUseNativeDialog);
    };
    session.chooseImage = [](QWidget* over) {
        return QFileDialog::getOpenFileName(
            over, QStringLiteral("曲目を読むディスクイメージの選択"), QString(),
            QStringLiteral(
                "ディスクイメージ (*.cue *.toc *.nrg *.CUE *.TOC *.NRG);;すべてのファイル "
                "(*)"),
            nullptr, QFileDialog::DontUseNativeDialog);
    };
    session.drives = [] { return opticalDrives(); };
    return session;
}

frmMusic::frmMusic(MusicSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    buildControls();
    setAcceptDrops(true);

    // A format that is not in the array gives the position past its end, 4, which equals the
    // number of rows and falls back to the first.
    const int format = int(std::find(std::begin(kFormats), std::end(kFormats), session.format) -
                           std::begin(kFormats));
    cmbFormat->setCurrentIndex(format < cmbFormat->count() ? format : 0);
    chkTitle->setChecked(session.title);
    chkRear->setChecked(session.rear);
    (session.nearest ? optNearest : optKeep)->setChecked(true);
    for (const MusicText::Encoding& e : MusicText::encodings())
        cmbEncoding->addItem(e.caption, e.key);
    // findData gives -1 for an unknown key, which qMax turns into the first encoding.
    cmbEncoding->setCurrentIndex(qMax(0, cmbEncoding->findData(session.encoding)));
    const QStringList drives = session.drives ? session.drives() : QStringList();
    for (const QString& d : drives)
        cmbDrive->addItem(d, d);
    // This entry carries no data, so it yields an empty drive name, and the list and its button
    // are disabled below.
    if (drives.isEmpty())
        cmbDrive->addItem(QStringLiteral("（CD ドライブがありません）"));
    cmbDrive->setEnabled(!drives.isEmpty());
    cmdDisc->setEnabled(!drives.isEmpty());

    // Connected only after the session's values are in the controls; otherwise setting them would
    // already redraw the preview. The showPreview call at the end draws it once.
    connect(cmbFormat, &QComboBox::currentIndexChanged, this, &frmMusic::showPreview);
    connect(chkTitle, &QCheckBox::toggled, this, &frmMusic::showPreview);
    connect(chkRear, &QCheckBox::toggled, this, &frmMusic::showPreview);
    // One of the two radio buttons is enough: they exclude each other, so choosing the other one
    // toggles this one too.
    connect(optNearest, &QRadioButton::toggled, this, &frmMusic::showPreview);
    connect(cmdFolder, &QPushButton::clicked, this, [this] {
        if (!m_session.chooseFolder)
            return;
        const QString folder = m_session.chooseFolder(this);
        if (!folder.isEmpty())
            readSources({folder});
    });
    connect(cmdChoose, &QPushButton::clicked, this, [this] {
        if (!m_session.chooseFiles)
            return;
        const QStringList files = m_session.chooseFiles(this);
        if (!files.isEmpty())
            readSources(files);
    });
    connect(cmbEncoding, &QComboBox::currentIndexChanged, this, [this] {
        // What was read is read again in the encoding now chosen.
        if (!m_paths.isEmpty())
            readSources(m_paths);
    });
    connect(cmdDisc, &QPushButton::clicked, this, [this] {
        const QString drive = cmbDrive->currentData().toString();
        if (!drive.isEmpty())
            readSources({drive});
    });
    connect(cmdImage, &QPushButton::clicked, this, [this] {
        if (!m_session.chooseImage)
            return;
        const QString image = m_session.chooseImage(this);
        if (!image.isEmpty())
            readSources({image});
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmMusic::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);

    showPreview();
}

void frmMusic::buildControls()
{
    using namespace FormStyle;
    setUpForm(this, "frmMusic", QStringLiteral("音楽ファイルから曲目を読み込む"), 8400, 7440,
              Yellow);
    const auto plain = [](QWidget* w) {
        setBackColor(w, SystemColors::WindowBackground);
        return w;
    };

    lblSource =
        addLabel(this, "lblSource", QStringLiteral("読込元:"), {120, 150, 900, 255}, LightYellow);
    txtSource = addControl<QLineEdit>(this, "txtSource", {1080, 120, 5040, 372});
    txtSource->setReadOnly(true);
    txtSource->setPlaceholderText(QStringLiteral("フォルダかファイルを選ぶか、ここへドロップ"));
    cmdFolder = addControl<QPushButton>(this, "cmdFolder", QStringLiteral("フォルダ..."),
                                        {6240, 120, 1020, 372});
    cmdChoose = addControl<QPushButton>(this, "cmdChoose", QStringLiteral("ファイル..."),
                                        {7320, 120, 960, 372});

    lblFormat =
        addLabel(this, "lblFormat", QStringLiteral("行の形式:"), {120, 630, 900, 255}, LightYellow);
    cmbFormat = addControl<QComboBox>(this, "cmbFormat", {1080, 600, 4200, 372});
    // The rows show a sample line each and stand in the order of kFormats.
    cmbFormat->addItem(QStringLiteral("01. 曲名 / アーティスト  3:25"));
    cmbFormat->addItem(QStringLiteral("01. 曲名 / アーティスト"));
    cmbFormat->addItem(QStringLiteral("01 曲名 / アーティスト (3:25)"));
    cmbFormat->addItem(QStringLiteral("曲名 / アーティスト"));

    chkTitle = addControl<QCheckBox>(this, "chkTitle", QStringLiteral("アルバム名をタイトルにする"),
                                     {120, 1080, 3840, 270});
    chkRear = addControl<QCheckBox>(this, "chkRear",
                                    QStringLiteral("「アーティスト ― アルバム」を背表紙にする"),
                                    {4080, 1080, 4200, 270});

    lblPreview =
        addLabel(this, "lblPreview", QStringLiteral("了解でインデックスをこの曲目に置き換えます:"),
                 {120, 1470, 8160, 255}, LightYellow);
    txtPreview = addControl<QTextEdit>(this, "txtPreview", {120, 1740, 8160, 2760});
    txtPreview->setReadOnly(true);
    // Without wrapping, one line in the preview is one line of the index.
    txtPreview->setLineWrapMode(QTextEdit::NoWrap);

    lblNotes = addLabel(this, "lblNotes", QStringLiteral("お知らせ:"), {120, 4590, 8160, 255},
                        LightYellow);
    lstNotes = addControl<QListWidget>(this, "lstNotes", {120, 4860, 8160, 1020});

    optNearest = addControl<QRadioButton>(
        this, "optNearest", QStringLiteral("ラベルに書けない文字を近い文字にする (é → e)"),
        {120, 6000, 4800, 270});
    optKeep = addControl<QRadioButton>(this, "optKeep", QStringLiteral("そのまま残す"),
                                       {5040, 6000, 3240, 270});
    auto* group = new QButtonGroup(this);
    group->addButton(optNearest);
    group->addButton(optKeep);

    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {5040, 6360, 1560, 492});
    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {6720, 6360, 1560, 492});
    // A row of their own under the form's controls.
    lblEncoding = addLabel(this, "lblEncoding", QStringLiteral("文字コード:"),
                           {120, 7020, 960, 255}, LightYellow);
    cmbEncoding = addControl<QComboBox>(this, "cmbEncoding", {1080, 6990, 1800, 372});
    cmbEncoding->setToolTip(
        QStringLiteral("キューシートと古いタグの文字コード。文字化けしたら選び直します"));
    lblDrive =
        addLabel(this, "lblDrive", QStringLiteral("CD:"), {3000, 7020, 420, 255}, LightYellow);
    cmbDrive = addControl<QComboBox>(this, "cmbDrive", {3420, 6990, 2280, 372});
    cmdDisc = addControl<QPushButton>(this, "cmdDisc", QStringLiteral("CDを読む"),
                                      {5760, 6990, 1200, 372});
    cmdImage = addControl<QPushButton>(this, "cmdImage", QStringLiteral("イメージ..."),
                                       {7020, 6990, 1260, 372});
    // The element type is spelled out because the pointers belong to different widget classes,
    // from which a bare braced list cannot deduce a common type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdFolder, cmdChoose, chkTitle, chkRear, optNearest,
                                         optKeep, cmdOK, cmdNG, cmdDisc, cmdImage})
        plain(w);
}

// Replaces the former list completely; sources are not added up. The paths are kept in m_paths, so
// that choosing another encoding can read them again. That call passes m_paths itself, which makes
// the assignment below a harmless self-assignment.
void frmMusic::readSources(const QStringList& paths)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_paths = paths;
    m_list = readMusicSources(paths, encoding());
    QApplication::restoreOverrideCursor();
    QStringList names;
    for (const QString& p : paths)
        names.append(QDir::toNativeSeparators(p));
    txtSource->setText(names.join(QStringLiteral(", ")));
    // Shows the beginning of a long list of paths instead of its end.
    txtSource->setCursorPosition(0);
    showPreview();
}

QByteArray frmMusic::encoding() const
{
    return cmbEncoding->currentData().toByteArray();
}

// The form in which a text goes into the label. The preview makes the same replacement in
// markedHtml, character by character, so that it can mark the places.
QString frmMusic::stored(const QString& text) const
{
    return optNearest->isChecked() ? AnsiFolding::nearestForm(text) : text;
}

QStringList frmMusic::lines() const
{
    // The bound turns -1, a list without a selection, into the first format.
    return trackLines(m_list, kFormats[qBound(0, cmbFormat->currentIndex(), 3)]);
}

// Rebuilds the preview, the notes and the enabled states from m_list and the options. It reads no
// source and enabling a control emits no toggled signal, so it can be connected to the options
// without calling itself.
void frmMusic::showPreview()
{
    const bool nearest = optNearest->isChecked();
    const QString spine = spineTitle(m_list);
    // A box that has nothing to offer is disabled but keeps its tick for the next source. The
    // tests below therefore ask for the tick and for the text.
    chkTitle->setEnabled(!m_list.album.isEmpty());
    chkRear->setEnabled(!spine.isEmpty());

    QStringList html;
    QStringList all; // every text that would go into the label
    if (chkTitle->isChecked() && !m_list.album.isEmpty()) {
        html.append(QStringLiteral("<span style=\"color:#606060\">タイトル:</span> ") +
                    markedHtml(m_list.album, nearest));
        all.append(m_list.album);
    }
    if (chkRear->isChecked() && !spine.isEmpty()) {
        html.append(QStringLiteral("<span style=\"color:#606060\">背表紙:</span> ") +
                    markedHtml(spine, nearest));
        all.append(spine);
    }
    if (!html.isEmpty())
        html.append(QString()); // a blank line before the index
    for (const QString& line : lines()) {
        html.append(markedHtml(line, nearest));
        all.append(line);
    }
    // HTML would otherwise fold runs of spaces, such as the two before the length in the first
    // format.
    txtPreview->setHtml(QStringLiteral("<div style=\"white-space:pre\">") +
                        html.join(QStringLiteral("<br>")) + QStringLiteral("</div>"));

    lstNotes->clear();
    if (!m_list.tracks.isEmpty()) {
        QString summary = QStringLiteral("%1 曲").arg(m_list.tracks.size());
        if (!m_list.album.isEmpty())
            summary += QStringLiteral("　アルバム: ") + m_list.album;
        if (!m_list.albumArtist.isEmpty())
            summary += QStringLiteral("　アーティスト: ") + m_list.albumArtist;
        if (!m_list.date.isEmpty())
            summary += QStringLiteral("　年: ") + m_list.date;
        lstNotes->addItem(summary);
    }
    // Gathers the characters the label file cannot hold from the unchanged texts, each once and in
    // order of appearance. Using the texts before replacement keeps the warning and the two
    // options available when the nearest form is chosen.
    QStringList odd;
    for (const QString& text : all) {
        for (const AnsiFolding::Span& s : AnsiFolding::unencodable(text)) {
            const QString ch = text.mid(s.position, s.length);
            if (!odd.contains(ch))
                odd.append(ch);
        }
    }
    if (!odd.isEmpty()) {
        lstNotes->addItem(
            QStringLiteral("ラベルファイルに書けない文字があります（印を付けました）: ") +
            odd.join(QLatin1Char(' ')));
        if (!nearest)
            lstNotes->addItem(
                QStringLiteral("そのまま残すと、保存するときにその文字を知らせて保存しません。"));
    }
    for (const QString& n : m_list.notes)
        lstNotes->addItem(n);
    // The hint for a dialog in which nothing has been read; notes from a reading that gave no
    // tracks take its place.
    if (m_list.tracks.isEmpty() && m_list.notes.isEmpty())
        lstNotes->addItem(QStringLiteral("フォルダ、音楽ファイルかキューシートを選んでください。"));

    // The choice between replacing and keeping matters only when there is such a character.
    optNearest->setEnabled(!odd.isEmpty());
    optKeep->setEnabled(!odd.isEmpty());
    cmdOK->setEnabled(!m_list.tracks.isEmpty());
}

void frmMusic::cmdOK_Click()
{
    if (m_list.tracks.isEmpty())
        return;
    // Starts from an empty change, so that title and spine hold a text only when their box is
    // ticked and the source gave one.
    m_change = {};
    // The index text separates its lines with CR LF, the separator frmDataBase also splits a track
    // list at.
    m_change.index = stored(lines().join(QStringLiteral("\r\n")));
    if (chkTitle->isChecked() && !m_list.album.isEmpty())
        m_change.title = stored(m_list.album);
    const QString spine = spineTitle(m_list);
    if (chkRear->isChecked() && !spine.isEmpty())
        m_change.rear = stored(spine);

    m_session.format = kFormats[qBound(0, cmbFormat->currentIndex(), 3)];
    // The tick itself is remembered, even if this source had no album name to use.
    m_session.title = chkTitle->isChecked();
    m_session.rear = chkRear->isChecked();
    m_session.nearest = optNearest->isChecked();
    m_session.encoding = encoding();
    accept();
}

// Accepting only when at least one usable path is found makes the cursor show a refusal for other
// drags.
void frmMusic::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedSources(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Filters the paths again, as only the drop delivers what is to be read, and then takes the same
// way as the choosers.
void frmMusic::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedSources(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    readSources(paths);
}

} // namespace tavori
