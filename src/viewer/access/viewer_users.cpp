/*
 * Runs the choice of user at the start of a project and keeps the log window that records the
 * user's answers. The two windows sit in static slots, and the rest of the Viewer reaches them
 * through callbacks set in CreateViewerLogWindow, which look the window up at the moment of the
 * call. An accepted name goes to the settings store, sets the current page to that user's resume
 * page and triggers the page change. From then on the log callbacks report that name. A window is
 * replaced by deleting the old one first, so pointers to it must not be kept.
 */
#include "viewer/access/viewer_users.h"

#include "controls/services/modal_runner.h"
#include "core/base/dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/user_logs.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "media/logs/log_window.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorelle::viewer {

namespace {

Q_LOGGING_CATEGORY(lcViewerUsers, "quorelle.viewer.users")

QPointer<TfmUsers> &viewerUsersSlot()
{
    // A QPointer, because the main window is the dialog's parent and may delete it first; the slot
    // then reads null and a later delete does nothing.
    static QPointer<TfmUsers> window;
    return window;
}

QPointer<media::TfmLog> &viewerLogSlot()
{
    static QPointer<media::TfmLog> window;
    return window;
}

// The page numbers a resume page may be matched against, read from the texts of the page list.
// Entries that are not whole numbers are skipped, and without a page list the result is empty.
QList<int> viewerUsersPageNumbers()
{
    QList<int> pages;
    TfmSideliste *list = viewerWindows().fmSideliste;
    if (!list)
        return pages;
    for (int i = 0; i < list->olSidetal()->count(); ++i) {
        bool ok = false;
        const int page = list->olSidetal()->item(i)->text().toInt(&ok);
        if (ok)
            pages << page;
    }
    return pages;
}

// Replaces the log window in the slot. The host's callbacks read the Viewer's state when they are
// called, so the window follows the project and its data folder without being told of a change.
media::TfmLog *makeViewerLogWindow()
{
    media::LogWindowHost host;
    host.viewer = true;
    host.projectName = [] { return viewerState().ProjectName; };
    host.projectIni = []() -> core::IniDocument * { return &viewerState().ProjectIni; };
    host.dataFolder = [] { return viewerState().dataFolder(); };
    host.editMode = [] { return false; };
    host.mainWindow = []() -> QWidget * { return viewerWindows().Mainform; };
    host.markLoggedChoices = [] { MarkViewerLoggedChoices(); };
    QPointer<media::TfmLog> &slot = viewerLogSlot();
    delete slot.data();
    slot = new media::TfmLog(host, viewerWindows().Mainform);
    // Qt::Window makes it a window of its own although the main window stays its parent and owner.
    slot->setWindowFlag(Qt::Window);
    // In the Viewer the window's OK only closes it; a double click on a user is OK at once.
    return slot;
}

} // namespace

TfmUsers::TfmUsers(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmUsers"));
    setWindowTitle(TranslateViewerText(QStringLiteral("Bruger")));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(TranslateViewerText(QStringLiteral("Vælg bruger eller skriv brugernavn")), this);
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    QFont font(core::substituteFontFamily(QStringLiteral("Tahoma")));
    font.setPixelSize(27);
    LabeledEdit1->setFont(font);
    label->setBuddy(LabeledEdit1);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(font);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 33px; }"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(label);
    layout->addWidget(LabeledEdit1);
    layout->addWidget(ListBox1);
    layout->addWidget(BitBtn1);
    resize(420, 480);

    const QString project = viewerState().ProjectName;
    // A name left out here is also gone from the store after the next OK, since BitBtn1Click
    // writes the list back from the list box.
    for (const QString &name : core::SplitViewerUsers(core::SettingsIni().readString(project, QStringLiteral("Userslist"), QString()))) {
        if (core::IsUsableViewerUserName(name))
            ListBox1->addItem(name);
        else
            qCWarning(lcViewerUsers) << "user name left out of the list:" << name.left(80);
    }
    // A click only fills the text field; the choice takes effect with OK. gazeTargets() relies on
    // this connection when it emits itemClicked itself.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { LabeledEdit1->setText(item->text()); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfmUsers::BitBtn1Click);
}

bool TfmUsers::IsUserListed() const
{
    // The match is case-sensitive: "anna" is not found when the list holds "Anna".
    return !ListBox1->findItems(LabeledEdit1->text(), Qt::MatchExactly).isEmpty();
}

void TfmUsers::BitBtn1Click()
{
    const QString name = LabeledEdit1->text().trimmed();
    if (name.isEmpty()) {
        core::dialogs().information(TranslateViewerText(QStringLiteral("Vælg eller skriv bruger")));
        return;
    }
    // The list is stored split at blanks and the name is part of a key: a name with a
    // blank would come back as two users and lose its resume page.
    if (!core::IsUsableViewerUserName(name)) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Navnet kan ikke bruges som brugernavn")));
        return;
    }
    // The trimmed name must be back in the field before IsUserListed() reads it. With "Anna"
    // listed and "Anna " typed, the untrimmed text would not match and "Anna" would be added
    // twice.
    LabeledEdit1->setText(name);
    if (!IsUserListed())
        ListBox1->addItem(name);
    ActualUser = name;
    QStringList users;
    for (int i = 0; i < ListBox1->count(); ++i)
        users << ListBox1->item(i)->text();
    ViewerState &state = viewerState();
    core::SettingsIni().writeString(state.ProjectName, QStringLiteral("Userslist"), core::JoinViewerUsers(users));
    // The current page is replaced before the Sideskift hook runs, and ActualUser is set before
    // that because the resume page is looked up by it.
    state.CurrentPage = core::ViewerResumePage(state.ProjectName, ActualUser, state.CurrentPage, viewerUsersPageNumbers());
    accept();
    if (TMainform *main = viewerWindows().Mainform; main && main->hooks().Sideskift)
        main->hooks().Sideskift();
}

media::GazeTargets TfmUsers::gazeTargets()
{
    media::GazeTargets targets;
    QWidget *names = ListBox1->viewport();
    qint32 id = 1;
    for (int row = 0; row < ListBox1->count(); ++row) {
        QListWidgetItem *item = ListBox1->item(row);
        // Clips the row to the visible part of the list. With rows 33 pixels high and a view 200
        // high, the seventh row starts at 198 and keeps a strip of 2 pixels, while the eighth
        // starts at 231 and is skipped. Skipped rows use up no id, so the ids run on without gaps
        // and OK gets the next one.
        const QRect place = ListBox1->visualItemRect(item).intersected(names->rect());
        if (place.isEmpty())
            continue;
        // The action holds the row and a guarded pointer rather than the item, as the dialog or
        // the row may be gone when the look is completed.
        const QPointer<TfmUsers> self(this);
        media::addGazeTarget(targets, id++, names, [self, row] {
            if (!self || row >= self->ListBox1->count())
                return;
            QListWidgetItem *picked = self->ListBox1->item(row);
            self->ListBox1->setCurrentItem(picked);
            emit self->ListBox1->itemClicked(picked);
        });
        // Narrows the target from the whole list view to this row.
        targets.back().part = place;
    }
    media::addGazeTarget(targets, id, BitBtn1, [this] { BitBtn1->click(); }, media::gazeControlShown(BitBtn1));
    return targets;
}

TfmUsers *viewerUsersWindow()
{
    return viewerUsersSlot();
}

void ShowViewerUserChoice()
{
    ViewerState &state = viewerState();
    if (state.Closing || !state.ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("shUser"), false))
        return;
    QPointer<TfmUsers> &slot = viewerUsersSlot();
    delete slot.data();
    // The dialog stays in the slot after it closes, because ActualUser is read from it for the
    // rest of the run.
    slot = new TfmUsers(viewerWindows().Mainform);
    // Above the main window, which may itself stay on top of everything (a kiosk project).
    slot->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    slot->setWindowModality(Qt::ApplicationModal);
    controls::ShowModal(slot);
}

void CreateViewerLogWindow()
{
    makeViewerLogWindow();
    PageBehaviours &b = pageBehaviours();
    // Without a dialog, or when it was closed without a choice, the user is "Unassigned".
    b.ActualUser = [] {
        TfmUsers *users = viewerUsersWindow();
        return users ? users->ActualUser : QStringLiteral("Unassigned");
    };
    b.ShowLogResults = [] {
        media::TfmLog *window = viewerLogWindow();
        if (!window)
            return;
        window->CentreOverMainWindow();
        window->show();
        window->raise();
        window->btnResultsClick();
    };
    b.MarkLoggedChoices = [] { MarkViewerLoggedChoices(); };
    b.ShowViewerLogWindow = [] { ShowViewerLogWindow(); };
    viewerMouseHooks().WriteUserLog = [](const QString &, const QString &key, const QString &value) {
        // An answer the drive did not take before goes first, so the log keeps its order.
        core::RetryPendingWrites();
        // A missing window counts as a failed write, so the answer is at least named in the
        // program's log.
        media::TfmLog *window = viewerLogWindow();
        core::Status written = window ? window->WriteLog(key, value)
                                      : core::Status::failure(QStringLiteral("Logfilen kunne ikke skrives"), QStringLiteral("no log window"));
        // The click still counts; an answer the drive did not take stays pending (the log's
        // store keeps it) and is written at the next page or answer once there is room.
        if (!written)
            qCWarning(lcViewerUsers) << "answer not logged yet:" << key.left(80) << "=" << value.left(80) << written.details();
        MarkViewerLoggedChoices();
    };
}

// The callbacks stay installed after this; they find an empty slot and do nothing, or report a
// failed write.
void FreeViewerLogWindow()
{
    delete viewerLogSlot().data();
    viewerLogSlot() = nullptr;
    delete viewerUsersSlot().data();
    viewerUsersSlot() = nullptr;
}

media::TfmLog *viewerLogWindow()
{
    return viewerLogSlot();
}

void ShowViewerLogWindow()
{
    // The new window takes over the slot, so later answers are written through it.
    media::TfmLog *window = makeViewerLogWindow();
    window->ShowLogFilesGroup();
    window->show();
    window->raise();
}

void MarkViewerLoggedChoices()
{
    media::TfmLog *window = viewerLogWindow();
    if (!window)
        return;
    for (const TMyObject &node : viewerObjects())
        window->MarkLoggedButton(node.Navn, node.AObject);
}

} // namespace quorelle::viewer
