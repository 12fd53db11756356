/*
 * Updates one chosen package in place, or searches a folder and lists the packages found below it
 * without refreshing them. Both commands first write a trial file, so a read-only medium is
 * refused before any change. The folder search runs inside its click handler and pumps events as
 * it goes. The stop button and closing the window therefore just set ExitUpdate, which the search
 * reads before the next folder. Depending on a folder in the program data, the dialog is shown or
 * its single-package command runs without it.
 */
#include "editor/packaging/update_pack_form.h"

#include "controls/services/named_widget.h"
#include "core/base/choose_folder.h"
#include "core/base/dialog_service.h"
#include "core/files/write_report.h"
#include "core/packaging/package_refresh.h"
#include "core/project/ini_document.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/packaging/windows_package.h"
#include "editor/project/page_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <memory>

namespace quorelle::editor {

namespace {

// The list's items all have the height of one line, as the form's fixed item height.
class UpdatePackListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class paint is not called, so a selected or focused row looks like the others; the
    // first letter of the text alone decides the colour.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TfmUpdatePack::ListBox1DrawItem(painter, option.rect, index.data(Qt::DisplayRole).toString());
    }
    // The height depends on the font and not on the row's text, which setUniformItemSizes on the
    // list relies on.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), option.fontMetrics.height() + 2);
    }
};

/// The probe of a folder: the editor's page names written as a file there and removed
/// again. False when the folder cannot take a file (a CD or another read-only medium).
bool probeUpdateFolder(const QString &folder)
{
    const QStringList &names = pageList().lists.names;
    // The closing line break means that even an empty page list gives two bytes, so the probe
    // tests a real write and not just the creation of a file.
    const QByteArray bytes = core::encodeTextForWriting(names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                        core::TextEncoding::Windows1252);
    const QString probe = folder + QStringLiteral("/test.txt");
    // A test.txt of the user's own is never overwritten or removed: the probe takes a
    // name of its own then.
    if (QFileInfo(probe).exists() || QFileInfo(probe).isSymLink()) {
        // QTemporaryFile replaces the XXXXXX with a free name and deletes the file when it goes
        // out of scope, so this branch needs no remove call.
        QTemporaryFile file(folder + QStringLiteral("/test-XXXXXX.txt"));
        // A short write counts as failure, and flush brings out errors that buffering would hide,
        // such as a full drive.
        return file.open() && file.write(bytes) == bytes.size() && file.flush();
    }
    QFile file(probe);
    // NewOnly makes the open fail if test.txt has appeared since the check above, so the remove
    // below can only hit a file made here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    file.remove();
    return written;
}

} // namespace

// The names given to makeNamed are the keys of the caption table in TranslateUpdatePackForm, so a
// renamed control must be renamed there too. The captions are set last, once the controls exist.
TfmUpdatePack::TfmUpdatePack(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmUpdatePack"));
    auto *layout = new QVBoxLayout(this);
    btnUpdateOne = controls::makeNamed<QPushButton>(this, "btnUpdateOne");
    btnUpdateDir = controls::makeNamed<QPushButton>(this, "btnUpdateDir");
    cbOnlyFromCD = controls::makeNamed<QCheckBox>(this, "cbOnlyFromCD");
    layout->addWidget(btnUpdateOne);
    layout->addWidget(btnUpdateDir);
    layout->addWidget(cbOnlyFromCD);

    auto *waitRow = new QHBoxLayout;
    imgWait = controls::makeNamed<QProgressBar>(this, "imgWait");
    // A bar without a range moves by itself: the wait picture's animation.
    imgWait->setRange(0, 0);
    imgWait->setTextVisible(false);
    imgWait->setMaximumHeight(12);
    imgWait->hide();
    SpeedButton1 = controls::makeNamed<QPushButton>(this, "SpeedButton1");
    waitRow->addWidget(imgWait, 1);
    waitRow->addWidget(SpeedButton1);
    layout->addLayout(waitRow);

    ListBox1 = controls::makeNamed<QListWidget>(this, "ListBox1");
    ListBox1->setUniformItemSizes(true);
    // The view does not take ownership of a delegate; the list as its parent is what frees it.
    ListBox1->setItemDelegate(new UpdatePackListDelegate(ListBox1));
    layout->addWidget(ListBox1, 1);
    resize(520, 360);

    connect(btnUpdateOne, &QPushButton::clicked, this, [this] { btnUpdateOneClick(); });
    connect(btnUpdateDir, &QPushButton::clicked, this, [this] { btnUpdateDirClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    TranslateUpdatePackForm();
}

TfmUpdatePack::~TfmUpdatePack() = default;

void TfmUpdatePack::TranslateUpdatePackForm()
{
    using P = CaptionProperty;
    // Built once and kept for later language changes: the Danish texts first, then the English
    // ones, with the same five entries in each. The entry with an empty name is the window itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Vælg projekt eller mappe")},
            {QStringLiteral("btnUpdateOne"), P::Caption, QStringLiteral("Opdater projektpakning")},
            {QStringLiteral("btnUpdateDir"), P::Caption, QStringLiteral("Opdater alle projekter (med menuer) i mappe")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("Stop")},
            {QStringLiteral("cbOnlyFromCD"), P::Caption, QStringLiteral("Tillad kun start fra CD")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Select project or folder")},
            {QStringLiteral("btnUpdateOne"), P::Caption, QStringLiteral("Update project package")},
            {QStringLiteral("btnUpdateDir"), P::Caption, QStringLiteral("Update all projects (with menus) in folder")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("Stop")},
            {QStringLiteral("cbOnlyFromCD"), P::Caption, QStringLiteral("Allow start from CD only")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmUpdatePack::ListBox1DrawItem(QPainter *painter, const QRect &rect, const QString &text)
{
    // $00FFFF and $C0C0C0 as Windows colour numbers: yellow and silver.
    painter->fillRect(rect, text.startsWith(QLatin1Char('N')) ? QColor(255, 255, 0) : QColor(192, 192, 192));
    painter->setPen(Qt::black);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// Each check ends the command before anything in the package is changed: first that the file
// belongs to a package, then that it can be read, then that its folder can be written to.
// RefreshPackage comes after all three.
void TfmUpdatePack::btnUpdateOneClick()
{
    ListBox1->clear();
    const std::optional<QString> chosen = core::dialogs().chooseOpenFile(
        core::TranslateText("Vælg pakket projekt"), CurrentPackagesFolder(), QStringLiteral("MQuorelle packed project file (*.qtp)"));
    if (!chosen || chosen->isEmpty())
        return;
    const QFileInfo file(*chosen);

    // Only a real package is ever changed: any other packed project stays where it is.
    const std::optional<core::RefreshablePackage> package = core::FindPackageOfPackedProject(file.absoluteFilePath());
    if (!package) {
        core::dialogs().warning(core::TranslateText("Den valgte fil ligger ikke i en pakning"));
        return;
    }
    // Read before anything is probed, moved or written: the scaling question below writes
    // into it, and a file that is no project would be rewritten as a nearly empty one.
    if (const core::Status readable = core::CheckPackedProject(file.absoluteFilePath()); !readable) {
        core::dialogs().warning(core::TranslateText(readable.message()) + readable.details());
        return;
    }
    if (!probeUpdateFolder(file.absolutePath())) {
        core::dialogs().warning(core::TranslateText(
            "Pakningen kan ikke opdateres, fordi den ligger på en CD eller et andet skrivebeskyttet medium"));
        return;
    }

    core::PackageRefreshSettings settings;
    settings.language = core::UILanguage() == core::Language::English ? QStringLiteral("eng") : QStringLiteral("dan");
    settings.programDataFolder = ProgramDataFolder() + QStringLiteral("data");
    QString packed;
    // RefreshPackage gets the package folder and the bare file name, and hands back in packed the
    // path of the project file. The scaling step below opens that path and not the one chosen.
    if (const core::Status refreshed = core::RefreshPackage(package->folder, file.fileName(), settings, &packed); !refreshed) {
        // The details are added just when the message ends in a colon and a space, thus leaving
        // room for them; a message that is a whole sentence is shown alone.
        core::dialogs().warning(core::TranslateText(refreshed.message()) +
                                (refreshed.message().endsWith(QLatin1String(": ")) ? refreshed.details() : QString()));
        return;
    }

    core::IniDocument project(packed);
    // A project that already has SetScale on is not asked about. Answering no writes nothing, so
    // the question returns at the next update.
    if (!project.readBool(QStringLiteral("Project"), QStringLiteral("SetScale"), false) &&
        core::dialogs().question(core::TranslateText("Skal projektet tilpasse sig skærmen."),
                                 core::TranslateText("Bekræft tilpasning til skærm!"), core::QuestionKeys::YesByDefault)) {
        project.writeBool(QStringLiteral("Project"), QStringLiteral("SetScale"), true);
        core::ReportWrite(project.updateFile());
    }
    core::dialogs().information(core::TranslateText("Pakningen er opdateret"));
}

void TfmUpdatePack::btnUpdateDirClick()
{
    // The search handles events while it runs, so this handler could be entered again from within
    // itself; a second search would share the list and the stop flag.
    if (m_searching)
        return;
    QString folder;
    if (!core::ChooseFolder(core::TranslateText("Vælg mappe"), QString(), folder, true, false, false))
        return;
    // Cleared after the folder is chosen, so cancelling the choice keeps the earlier results on
    // screen.
    ListBox1->clear();
    if (!probeUpdateFolder(folder)) {
        core::dialogs().warning(core::TranslateText(
            "Pakningen kan ikke opdateres, fordi den ligger på en CD eller et andet skrivebeskyttet medium"));
        return;
    }

    // Stop or an earlier close may have left the flag set, and the new search would then end at
    // its first folder.
    ExitUpdate = false;
    m_searching = true;
    btnUpdateOne->setEnabled(false);
    btnUpdateDir->setEnabled(false);
    imgWait->show();
    setWindowTitle(core::TranslateText("Vent mens mappen gennemsøges!"));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Events are handled before every folder, so "Stop" and the wait picture keep working.
    core::FindPackagesBelow(
        folder,
        [this] {
            // A click on Stop is delivered in this call, so the flag must be read after it;
            // returning false ends the search.
            QCoreApplication::processEvents();
            return !ExitUpdate;
        },
        [this](const core::FoundPackage &found) {
            // The prefix is what ListBox1DrawItem looks for: an old package in /home/pak is listed
            // as "N /home/pak" on yellow, a current one as "/home/pak" on silver.
            ListBox1->addItem(found.oldLayout ? QStringLiteral("N ") + found.folder : found.folder);
        });

    // Runs after a finished and a stopped search alike, and before the message boxes below, so
    // that they don't open under the wait cursor. Each setOverrideCursor needs its own restore.
    QApplication::restoreOverrideCursor();
    imgWait->hide();
    setWindowTitle(core::TranslateText("Vælg projekt eller mappe"));
    btnUpdateOne->setEnabled(true);
    btnUpdateDir->setEnabled(true);
    m_searching = false;

    // A stopped search gives no total, since it would cover just part of the folder; the packages
    // found so far stay listed.
    if (ExitUpdate)
        return;
    // Old and current layouts are counted together: two of one and one of the other give "Der blev
    // fundet 3 menuer."
    if (ListBox1->count() == 0)
        core::dialogs().information(core::TranslateText("Ingen pakninger med menuer fundet"));
    else
        core::dialogs().information(core::TranslateText("Der blev fundet %1 menuer.").arg(ListBox1->count()));
}

void TfmUpdatePack::SpeedButton1Click()
{
    ExitUpdate = true;
}

void TfmUpdatePack::closeEvent(QCloseEvent *event)
{
    // A search still running ends with the window.
    ExitUpdate = true;
    QDialog::closeEvent(event);
}

// Escape closes a QDialog through reject without a close event, so the stop request has to be made
// here as well as in closeEvent.
void TfmUpdatePack::reject()
{
    ExitUpdate = true;
    QDialog::reject();
}

void ShowUpdatePackDialog()
{
    auto dialog = std::make_unique<TfmUpdatePack>();
    registerCaptionRoutine(QStringLiteral("TfmUpdatePack"), dialog.get(),
                           [form = dialog.get()] { form->TranslateUpdatePackForm(); });
    // Without this folder the dialog is never shown: it serves just as the object that
    // btnUpdateOneClick runs on, and the user sees that command's own file chooser and messages.
    if (QFileInfo(ProgramDataFolder() + QStringLiteral("haldrikmenuer")).isDir())
        ShowModal(dialog.get());
    else
        dialog->btnUpdateOneClick();
}

} // namespace quorelle::editor
