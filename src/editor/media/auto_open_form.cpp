/*
 * Copies the files of a camera card into a dated folder and keeps the named profiles that hold the
 * two folder paths. The text in the profile box is the key: a change of it loads DepotFolder and
 * CardFolder from the settings, and the import works from those members. The import runs in the
 * window's own thread and lets events through before each file, so the window can be closed or
 * even destroyed halfway; m_importing and m_stopRequested carry that state between the copy loop
 * and closeEvent. One window, reached through fmAutoOpen, serves repeated showings, and showEvent
 * rereads the profile list and folders.
 */
#include "editor/media/auto_open_form.h"
#include "controls/services/button_texts.h"

#include "core/base/choose_folder.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/folders.h"
#include "core/files/shell_files.h"
#include "core/help/context_help.h"
#include "core/project/settings_store.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/media/images_board.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

const QString kAutoOpenSection = QStringLiteral("QTB/Temp");
// The window has no Qt parent; the destroyed handler set in fmAutoOpen puts this back to null, so
// no caller is handed a pointer to a deleted window.
TfmAutoOpen *autoOpenInstance = nullptr;

QString autoOpenText(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

QString todayFolderName()
{
    // Year first, with padded month and day, makes the folders sort by date: 7 March 2024 gives
    // 2024-03-07.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

/// The day as the card's file dates are compared: yymmdd as a number.
int todayDateNumber()
{
    const QDate today = QDate::currentDate();
    // 7 March 2024 gives 24 * 10000 + 3 * 100 + 7 = 240307.
    return (today.year() % 100) * 10000 + today.month() * 100 + today.day();
}

/// True when the two files hold the same bytes; read in blocks, so a film of gigabytes is
/// never held whole.
bool sameFileContent(const QString &a, const QString &b)
{
    QFile left(a), right(b);
    // Files of different size are told apart without reading them, and a file that cannot be
    // opened counts as different. Two empty files skip the loop below and count as equal.
    if (!left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly) || left.size() != right.size())
        return false;
    while (!left.atEnd()) {
        const QByteArray x = left.read(1 << 20);
        // The second file is asked for as many bytes as the first one gave. An empty block before
        // the end means a read error; it must end the comparison, as the loop would otherwise
        // never reach atEnd.
        if (x != right.read(x.size()) || (x.isEmpty() && !left.atEnd()))
            return false;
    }
    return true;
}

} // namespace

TfmAutoOpen::TfmAutoOpen(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmAutoOpen"));
    auto *layout = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    QMenu *profilesMenu = MainMenu1->addMenu(QStringLiteral("Profiler"));
    profilesMenu->setObjectName(QStringLiteral("Profiler1"));
    Profiler1 = profilesMenu->menuAction();
    // Gives each menu action its object name, by which TranslateAutoOpenForm finds it, and
    // connects it to a member function. The inner lambda copies `handler`, since it runs long
    // after this helper is gone.
    auto item = [this](QMenu *menu, const char *name, const QString &text, void (TfmAutoOpen::*handler)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    NyProfil1 = item(profilesMenu, "NyProfil1", QStringLiteral("Ny"), &TfmAutoOpen::NyProfil1Click);
    Opstning1 = item(profilesMenu, "Opstning1", QStringLiteral("Rediger"), &TfmAutoOpen::Opstning1Click);
    SletProfil1 = item(profilesMenu, "SletProfil1", QStringLiteral("Slet "), &TfmAutoOpen::SletProfil1Click);
    bendepotMappe1 = MainMenu1->addAction(QStringLiteral("Åben \"depotmappe\" "));
    bendepotMappe1->setObjectName(QStringLiteral("bendepotMappe1"));
    connect(bendepotMappe1, &QAction::triggered, this, [this] { Button2Click(); });
    Hjlp1 = MainMenu1->addAction(QStringLiteral("Hjælp"));
    Hjlp1->setObjectName(QStringLiteral("Hjlp1"));
    connect(Hjlp1, &QAction::triggered, this, [this] { Hjlp1Click(); });

    cbProfil = new QComboBox(this);
    cbProfil->setObjectName(QStringLiteral("cbProfil"));
    cbProfil->setEditable(true);
    // Text typed into the box does not become a list entry; new names come in through
    // NyProfil1Click, which checks them and saves the list.
    cbProfil->setInsertPolicy(QComboBox::NoInsert);
    connect(cbProfil, &QComboBox::currentTextChanged, this, [this] { cbProfilChange(); });
    layout->addWidget(cbProfil);

    Label1 = new QLabel(QStringLiteral("Gem billeder i mappen:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edFolder = new QLineEdit(todayFolderName(), this);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    // textEdited reports typing but not setText, so the date that showEvent fills in does not
    // count as the user's own folder name.
    connect(edFolder, &QLineEdit::textEdited, this, [this] { m_folderEdited = true; });
    layout->addWidget(Label1);
    layout->addWidget(edFolder);
    cbSlet = new QCheckBox(QStringLiteral("Slet fotochip efter kopiering"), this);
    cbSlet->setObjectName(QStringLiteral("cbSlet"));
    cbToday = new QCheckBox(QStringLiteral("Kopier kun billede fra dags dato"), this);
    cbToday->setObjectName(QStringLiteral("cbToday"));
    layout->addWidget(cbSlet);
    layout->addWidget(cbToday);
    auto *row = new QHBoxLayout;
    btnStartAutoOpen = new QPushButton(QStringLiteral("Tøm 'chip'"), this);
    btnStartAutoOpen->setObjectName(QStringLiteral("btnStartAutoOpen"));
    connect(btnStartAutoOpen, &QPushButton::clicked, this, [this] { btnStartAutoOpenClick(); });
    imgInfo = new QToolButton(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setText(QStringLiteral("?"));
    connect(imgInfo, &QToolButton::clicked, this, [this] { Hjlp1Click(); });
    row->addWidget(btnStartAutoOpen, 1);
    row->addWidget(imgInfo);
    layout->addLayout(row);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    layout->addWidget(ProgressBar1);

    pnlSettings = new QWidget(this);
    pnlSettings->setObjectName(QStringLiteral("pnlSettings"));
    auto *grid = new QGridLayout(pnlSettings);
    Label3 = new QLabel(QStringLiteral("Vælg \"depotmappe\" til billederne:"), pnlSettings);
    Label3->setObjectName(QStringLiteral("Label3"));
    edDepot = new QLineEdit(pnlSettings);
    edDepot->setObjectName(QStringLiteral("edDepot"));
    btnDepot = new QToolButton(pnlSettings);
    btnDepot->setObjectName(QStringLiteral("btnDepot"));
    btnDepot->setText(QStringLiteral("..."));
    Label4 = new QLabel(QStringLiteral("Angiv sti til fotochip:"), pnlSettings);
    Label4->setObjectName(QStringLiteral("Label4"));
    edFotoChip = new QLineEdit(pnlSettings);
    edFotoChip->setObjectName(QStringLiteral("edFotoChip"));
    btnFotoChip = new QToolButton(pnlSettings);
    btnFotoChip->setObjectName(QStringLiteral("btnFotoChip"));
    btnFotoChip->setText(QStringLiteral("..."));
    btnCloseSettings = new QPushButton(QStringLiteral("Opsætning slut"), pnlSettings);
    btnCloseSettings->setObjectName(QStringLiteral("btnCloseSettings"));
    Label2 = new QLabel(pnlSettings);
    Label2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(Label3, 0, 0, 1, 2);
    grid->addWidget(edDepot, 1, 0);
    grid->addWidget(btnDepot, 1, 1);
    grid->addWidget(Label4, 2, 0, 1, 2);
    grid->addWidget(edFotoChip, 3, 0);
    grid->addWidget(btnFotoChip, 3, 1);
    grid->addWidget(btnCloseSettings, 4, 0, 1, 2);
    connect(btnDepot, &QToolButton::clicked, this, [this] { btnDepotClick(); });
    connect(btnFotoChip, &QToolButton::clicked, this, [this] { btnFotoChipClick(); });
    connect(btnCloseSettings, &QPushButton::clicked, this, [this] { btnCloseSettingsClick(); });
    pnlSettings->setVisible(false);
    layout->addWidget(pnlSettings);
    // Must stay after the creation of the widgets: it may set the text of cbProfil, whose change
    // signal runs cbProfilChange, and that uses edFolder, edDepot and edFotoChip.
    TranslateAutoOpenForm();
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

QString TfmAutoOpen::placeholder() const
{
    return autoOpenText(u"Vælg \"autoudførelsesprofil\"");
}

QString TfmAutoOpen::profileFile() const
{
    return core::GetAppDataFolder() + QStringLiteral("Profiler.txt");
}

QStringList TfmAutoOpen::profiles() const
{
    QStringList names;
    for (int i = 0; i < cbProfil->count(); ++i)
        names << cbProfil->itemText(i);
    return names;
}

// Writes the whole list anew, one name per line. QSaveFile replaces the old file only on commit,
// so an interrupted write leaves the previous list in place.
void TfmAutoOpen::saveProfiles() const
{
    QDir().mkpath(QFileInfo(profileFile()).absolutePath());
    QSaveFile out(profileFile());
    if (!out.open(QIODevice::WriteOnly))
        return;
    QString text;
    for (const QString &name : profiles())
        text += name + QStringLiteral("\r\n");
    out.write(core::encodeTextForWriting(text, core::TextEncoding::Windows1252));
    if (!out.commit())
        qWarning("Photo-card import: the profile list could not be written");
}

// Reads both folders from keys made of the profile name and a suffix: "Ferie" has FerieDM for the
// depot and FerieFCP for the card. A name without stored keys empties both members and both boxes,
// which the import then reports as a missing folder.
void TfmAutoOpen::loadFolders(const QString &profile)
{
    DepotFolder = core::SettingsIni().readString(kAutoOpenSection, profile + QStringLiteral("DM"), QString());
    CardFolder = core::SettingsIni().readString(kAutoOpenSection, profile + QStringLiteral("FCP"), QString());
    edDepot->setText(DepotFolder);
    edFotoChip->setText(CardFolder);
}

void TfmAutoOpen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TranslateAutoOpenForm();
    // The dated folder follows the calendar until the author names one.
    if (!m_folderEdited)
        edFolder->setText(todayFolderName());
    {
        // Refilling the box changes its text. Unblocked, each change would run cbProfilChange and
        // store that passing text as ProfilSB before the line below has read it.
        const QSignalBlocker block(cbProfil);
        cbProfil->clear();
        QFile in(profileFile());
        if (in.open(QIODevice::ReadOnly))
            for (const QString &line : core::decodeText(in.readAll()).split(QLatin1Char('\n'))) {
                // Lines end in CR LF but are split at LF; trimming removes the CR, and the empty
                // piece after the last line is dropped.
                const QString name = line.trimmed();
                if (!name.isEmpty())
                    cbProfil->addItem(name);
            }
        cbProfil->setEditText(core::SettingsIni().readString(kAutoOpenSection, QStringLiteral("ProfilSB"), placeholder()));
    }
    // With the box's signals blocked above, cbProfilChange did not run, so the folders have to be
    // loaded here.
    loadFolders(cbProfil->currentText());
    pnlSettings->setVisible(false);
    CenterFormOver(this, nullptr);
}

void TfmAutoOpen::closeEvent(QCloseEvent *event)
{
    // A running import stops before its next file; files copied by then stay copied.
    m_stopRequested = m_importing;
    QWidget::closeEvent(event);
}

// Runs on each change of the box's text, typed letters included, not just on picking an entry.
// While a name is half typed there are normally no keys for it, and both folders are empty until
// the text matches a stored profile.
void TfmAutoOpen::cbProfilChange()
{
    core::SettingsIni().writeString(kAutoOpenSection, QStringLiteral("ProfilSB"), cbProfil->currentText());
    loadFolders(cbProfil->currentText());
    edFolder->setFocus();
}

// Asks again after a name that is taken or has a forbidden character; cancelling or an empty
// answer leaves everything as it was. An accepted name is put first in the list and selected, and
// the settings panel opens for choosing its folders.
void TfmAutoOpen::NyProfil1Click()
{
    for (;;) {
        const std::optional<QString> answer =
            core::dialogs().input(autoOpenText(u"Navngiv \"Autoudførelsesprofil\""), autoOpenText(u"Navngiv"));
        if (!answer || answer->isEmpty())
            return;
        const QString name = *answer;
        if (profiles().contains(name)) {
            core::dialogs().information(autoOpenText(u"Der eksisterer en profil med dette navn"));
            continue;
        }
        // The name becomes part of two settings keys, where these characters end or open one.
        if (name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'))) {
            core::dialogs().information(autoOpenText(u"Navnet må ikke indeholde =, [ eller ]"));
            continue;
        }
        pnlSettings->setVisible(true);
        cbProfil->insertItem(0, name);
        cbProfil->setCurrentIndex(0);
        cbProfil->setEditText(name);
        // If the box already showed this very text, no change signal comes, so the folders are
        // loaded explicitly. Folders stored earlier under the same name reappear.
        loadFolders(name);
        saveProfiles();
        return;
    }
}

void TfmAutoOpen::Opstning1Click()
{
    pnlSettings->setVisible(true);
}

void TfmAutoOpen::SletProfil1Click()
{
    // Taken before the box is touched, because removing the current entry changes the text that
    // the loop compares with.
    const QString name = cbProfil->currentText();
    {
        const QSignalBlocker block(cbProfil);
        // Counting down keeps the remaining indexes valid, since removeItem moves the later
        // entries up by one. Duplicate names are removed together.
        for (int i = cbProfil->count() - 1; i >= 0; --i)
            if (cbProfil->itemText(i) == name)
                cbProfil->removeItem(i);
        cbProfil->setEditText(placeholder());
    }
    saveProfiles();
    loadFolders(cbProfil->currentText());
}

// `folder` refers to the member DepotFolder or CardFolder. The dialog works on a copy, so a
// cancelled choice leaves the member and the box unchanged.
bool TfmAutoOpen::chooseFolder(QString &folder, QLineEdit *box)
{
    QString chosen = folder;
    if (!core::ChooseFolder(autoOpenText(u"Find din \"fotochip\""), QString(), chosen, false, false, false))
        return false;
    box->setText(chosen);
    // The member has to be set before btnOKOpsClick, which stores the members and not the texts of
    // the boxes; loadFolders then reads both values back from the settings.
    folder = chosen;
    btnOKOpsClick();
    loadFolders(cbProfil->currentText());
    return true;
}

void TfmAutoOpen::btnDepotClick()
{
    chooseFolder(DepotFolder, edDepot);
}

void TfmAutoOpen::btnFotoChipClick()
{
    chooseFolder(CardFolder, edFotoChip);
}

// Stores both folders under the text now in the profile box, even when only one changed; the key
// suffixes must match those in loadFolders.
void TfmAutoOpen::btnOKOpsClick()
{
    const QString profile = cbProfil->currentText();
    core::SettingsIni().writeString(kAutoOpenSection, profile + QStringLiteral("FCP"), CardFolder);
    core::SettingsIni().writeString(kAutoOpenSection, profile + QStringLiteral("DM"), DepotFolder);
}

void TfmAutoOpen::btnCloseSettingsClick()
{
    pnlSettings->setVisible(false);
}

void TfmAutoOpen::Button2Click()
{
    // Only an existing folder is handed to the file manager, never a file it might run.
    if (!DepotFolder.isEmpty() && QFileInfo(DepotFolder).isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(DepotFolder));
}

void TfmAutoOpen::Hjlp1Click()
{
    core::ShowContextHelp(QStringLiteral("21"));
}

// Checks the profile and the two folders, copies the card's files one by one, deletes the copied
// ones from the card if asked, and then opens the image browser. Name clashes and files of another
// day are passed over silently; failed copies are gathered and reported once at the end.
void TfmAutoOpen::btnStartAutoOpenClick()
{
    // The loop below lets events through, so a second click can arrive while the first import is
    // still running.
    if (m_importing)
        return;
    if (cbProfil->currentText() == placeholder()) {
        core::dialogs().information(autoOpenText(u"Opret eller vælg en profil"));
        return;
    }
    if (DepotFolder.isEmpty()) {
        core::dialogs().information(autoOpenText(u"Der er ikke angivet en \"Depotmappe"));
        pnlSettings->setVisible(true);
        return;
    }
    if (CardFolder.isEmpty()) {
        core::dialogs().information(autoOpenText(u"Der er ikke angivet en sti til \"FotoChippen\""));
        pnlSettings->setVisible(true);
        return;
    }
    // Depot D:/Foto and folder name 2024-03-07 give D:/Foto/2024-03-07/. The closing slash is
    // needed because file names are appended directly. An absolute path typed as folder name is
    // used as it is, without the depot.
    const QString target = QDir(DepotFolder).filePath(edFolder->text()) + QLatin1Char('/');
    QDir().mkpath(target);
    if (MainWindowServices *w = mainWindow())
        w->setLastOpenFolder(target);
    // The target is noted in the main window and in the settings; the btnBrowse call at the end is
    // passed no path.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("lastOpenDir"), target);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);

    const QDir card(CardFolder);
    if (!card.exists() || !card.isReadable()) {
        ProgressBar1->setVisible(false);
        pnlSettings->setVisible(true);
        core::dialogs().information(QStringLiteral("Check the profile settings"));
        return;
    }
    // Lists the files lying directly in the card folder, hidden ones included, and does not enter
    // subfolders. The list is made once, so files that appear on the card during the import are
    // not picked up.
    const QFileInfoList files = card.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList copied, failed;
    // Fixed before the loop, so an import that runs past midnight keeps comparing with the day it
    // began.
    const int today = todayDateNumber();
    const QString dayText = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    // The window may be deleted while events are processed; this pointer then turns null, and no
    // member may be touched after that.
    QPointer<TfmAutoOpen> self(this);
    m_importing = true;
    m_stopRequested = false;
    for (int i = 0; i < files.size(); ++i) {
        const QString source = files.at(i).absoluteFilePath();
        const int dateNumber = core::GetFileDateNumber(source);
        setWindowTitle(dayText + QLatin1Char('c') + QString::number(dateNumber));
        // Lets the window repaint and take clicks between files. The window's existence is checked
        // first and the stop request next, both before this file is copied.
        platform::WaitWithMessages(100);
        if (!self)
            return;
        if (m_stopRequested)
            break;
        // Shows the share of files already dealt with: at index 2 of 8 it is 25. The value stays
        // below 100, as the last index is one less than the count.
        ProgressBar1->setValue(core::roundHalfEven(double(i) / files.size() * 100));
        if (cbToday->isChecked() && dateNumber != today)
            continue;
        const QString destination = target + files.at(i).fileName();
        // A file of that name in the dated folder is kept; the card's file is then not copied.
        if (QFileInfo::exists(destination))
            continue;
        // Only a copy with the card file's very bytes counts: only such a file may later be
        // deleted from the card.
        if (QFile::copy(source, destination) && sameFileContent(source, destination)) {
            copied << source;
        } else {
            // Clears away a partial or differing copy. Nothing was at this path before the copy,
            // as checked above, so no earlier file of the user is lost.
            QFile::remove(destination);
            failed << files.at(i).fileName();
        }
    }
    m_importing = false;
    ProgressBar1->setVisible(false);
    // Happens only after the whole loop, and after a stopped import too: files copied and compared
    // by then are deleted if the box is ticked.
    if (cbSlet->isChecked())
        for (const QString &file : copied) {
            // Windows refuses to delete a read-only file, so that attribute has to go first.
            core::MakeFileWritable(file);
            if (!QFile::remove(file))
                qWarning("Photo-card import: %s could not be deleted from the card", qPrintable(file));
        }
    if (!failed.isEmpty())
        core::dialogs().warning(autoOpenText(u"Disse filer kunne ikke kopieres: ") + failed.join(QStringLiteral(", ")));
    // The user closed the window during the import, so neither the browser is opened nor the
    // window closed a second time.
    if (m_stopRequested) {
        m_stopRequested = false;
        return;
    }
    QApplication::processEvents();
    if (!self)
        return;
    TImagesBoard *board = ImagesBoard();
    board->show();
    board->raise();
    board->btnBrowse(TImagesBoard::BrowseSender::AutoOpen);
    // Browsing may take time and process events, so the window is checked once more before it is
    // closed.
    if (self)
        close();
}

void TfmAutoOpen::TranslateAutoOpenForm()
{
    using P = CaptionProperty;
    // The first list is Danish, the second English. Entries refer to the object names set in the
    // constructor, and the empty name stands for the window itself; renaming an object there means
    // renaming it in both lists.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Tøm \"fotochip\" automatisk. Billederne åbnes i \"browser\"")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Gem billeder i mappen:")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Vælg \"depotmappe\" til billederne:")},
            {QStringLiteral("Label4"), P::Caption, QStringLiteral("Angiv sti til fotochip:")},
            {QStringLiteral("btnFotoChip"), P::Hint, QStringLiteral("Gennemse")},
            {QStringLiteral("btnDepot"), P::Hint, QStringLiteral("Gennemse")},
            {QStringLiteral("btnCloseSettings"), P::Caption, QStringLiteral("Opsætning slut")},
            {QStringLiteral("cbSlet"), P::Caption, QStringLiteral("Slet fotochip efter kopiering")},
            {QStringLiteral("btnStartAutoOpen"), P::Caption, QStringLiteral("Tøm 'chip'")},
            {QStringLiteral("Profiler1"), P::Caption, QStringLiteral("Profiler")},
            {QStringLiteral("NyProfil1"), P::Caption, QStringLiteral("Ny")},
            {QStringLiteral("Opstning1"), P::Caption, QStringLiteral("Rediger")},
            {QStringLiteral("SletProfil1"), P::Caption, QStringLiteral("Slet ")},
            {QStringLiteral("bendepotMappe1"), P::Caption, QStringLiteral("Åben \"depotmappe\" ")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Hjælp")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Copy photo chip automatically. The images will be shown in a browser")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Save images in the folder:")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Select the \"depot folder\" for the images:")},
            {QStringLiteral("Label4"), P::Caption, QStringLiteral("Path to the photo chip:")},
            {QStringLiteral("btnFotoChip"), P::Hint, QStringLiteral("Browse")},
            {QStringLiteral("btnDepot"), P::Hint, QStringLiteral("Browse")},
            {QStringLiteral("btnCloseSettings"), P::Caption, QStringLiteral("Done")},
            {QStringLiteral("cbSlet"), P::Caption, QStringLiteral("Delete images on photo chip")},
            {QStringLiteral("btnStartAutoOpen"), P::Caption, QStringLiteral("Start")},
            {QStringLiteral("Profiler1"), P::Caption, QStringLiteral("Profiles")},
            {QStringLiteral("NyProfil1"), P::Caption, QStringLiteral("New")},
            {QStringLiteral("Opstning1"), P::Caption, QStringLiteral("Edit")},
            {QStringLiteral("SletProfil1"), P::Caption, QStringLiteral("Delete ")},
            {QStringLiteral("bendepotMappe1"), P::Caption, QStringLiteral("Open \"depot folder\" ")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Help")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // The box shows the placeholder of the language in use while no profile is chosen.
    const QString other = autoOpenText(u"Vælg \"autoudførelsesprofil\"");
    if (cbProfil->currentText().isEmpty())
        cbProfil->setEditText(other);
}

// Makes the window on first use, or again after it was destroyed. The registration of the tool
// window is repeated on each call, while the caption routine is registered once per window object.
TfmAutoOpen *fmAutoOpen()
{
    if (!autoOpenInstance) {
        autoOpenInstance = new TfmAutoOpen;
        TfmAutoOpen *form = autoOpenInstance;
        QObject::connect(form, &QObject::destroyed, [] { autoOpenInstance = nullptr; });
        registerCaptionRoutine(QStringLiteral("TfmAutoOpen"), form, [form] { form->TranslateAutoOpenForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmAutoOpen"), autoOpenInstance);
    return autoOpenInstance;
}

// Returns null when there is no window and never makes one, unlike fmAutoOpen.
TfmAutoOpen *existingFmAutoOpen()
{
    return autoOpenInstance;
}

void ShowAutoOpenForm()
{
    TfmAutoOpen *form = fmAutoOpen();
    // showEvent runs only when the window was hidden; if it is already open, the profile list is
    // not reread and it is merely brought forward.
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace quorelle::editor
