/*
 * Lets the author link the selected object or page to a folder of pictures, a folder of sounds, or
 * a video, video search or favourites list. One dialog carries three panels: build() makes them
 * all, and preparePanel() must run before the dialog is shown, because it picks the panel and
 * fills it from the target's section of the project ini. The folder buttons gather their choices
 * into a FolderLink for LinkFolder, while the video buttons write the link keys themselves or hand
 * an address to btnYoutubeClick. Layout and order choices are saved on the click itself, without
 * waiting for a link button. Handlers run through guarded(), so one cannot start while another is
 * still at work.
 */
#include "editor/events/select_folder_form.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/files/path_resolver.h"
#include "core/files/program_folders.h"
#include "core/files/safe_names.h"
#include "core/help/context_help.h"
#include "core/pictures/png_picture.h"
#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "core/video_service/video_service.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/action_editor.h"
#include "editor/events/link_panel.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

/// The button's own picture file: billeder/<name>.png of the project.
bool buttonHasOwnPicture(const QString &name)
{
    // Also answers true when there is no main window or the name cannot serve as a path component.
    // writeVideoServiceLink() then leaves the button's look alone, and no path is built from such
    // a name.
    MainWindowServices *m = mainWindow();
    return !m || !core::isSafePathComponent(name) ||
           QFile::exists(core::resolvePath(m->DataFolder(), QStringLiteral("billeder")) + QLatin1Char('/') + name +
                         QStringLiteral(".png"));
}

QPushButton *makeButton(const char *name, const char *caption, QWidget *parent)
{
    auto *button = new QPushButton(core::TranslateText(caption), parent);
    button->setObjectName(QLatin1String(name));
    // A QDialog makes its push buttons auto-default, so without this Enter in edLink or edKeywords
    // would press one of them.
    button->setAutoDefault(false);
    return button;
}

QPushButton *helpButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

// The caption is deliberately not translated: checkByCaption() compares it with the layout code
// stored in the project, so "3x4" must read the same in every language. The id is the button's
// place in kJukeboxLayouts.
QRadioButton *layoutButton(const char *name, const char *caption, QButtonGroup *group, int id, QWidget *parent)
{
    auto *button = new QRadioButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    group->addButton(button, id);
    return button;
}

/// A titled group of radio buttons whose ids are their places.
QGroupBox *radioGroup(const char *name, const char *title, const char *const *items, int count, QButtonGroup *group,
                      QWidget *parent)
{
    auto *box = new QGroupBox(core::TranslateText(title), parent);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < count; ++i) {
        auto *item = new QRadioButton(core::TranslateText(items[i]), box);
        item->setObjectName(QLatin1String(name) + QString::number(i));
        // The id is also the value saved in the project: rgOrderClick() and rgDisplayClick() write
        // it as it stands. Putting the items in another order would change the meaning of projects
        // already saved.
        group->addButton(item, i);
        layout->addWidget(item);
    }
    return box;
}

/// A panel's bottom row: its "&Luk", which closes the dialog, and its help button, which opens
/// the help of the panel shown as F1 does.
QHBoxLayout *closeAndHelpRow(QDialog *dialog, QWidget *panel, const char *closeName, const char *helpName,
                             QPushButton **close, QPushButton **help)
{
    // The row is made without a parent; the caller's addLayout() takes it over. The two buttons
    // belong to the panel, so they hide and show with it.
    auto *row = new QHBoxLayout;
    *close = makeButton(closeName, "&Luk", panel);
    *help = helpButton(helpName, panel);
    row->addWidget(*close);
    row->addStretch();
    row->addWidget(*help);
    // reject() makes the dialog emit finished, which btnYoutubelinkClick() listens for while a
    // thumbnail is being fetched.
    QObject::connect(*close, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(*help, &QPushButton::clicked, dialog, [dialog] { ShowWindowHelp(dialog); });
    return row;
}

QLabel *pictureLabel(const char *name, const QString &kind, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    const QImage picture = LinkDialogPicture(kind);
    // An unknown kind or a picture that cannot be loaded leaves the label empty. Others are fitted
    // inside 40 by 40 with their proportions kept, so 200 by 100 becomes 40 by 20.
    if (!picture.isNull())
        label->setPixmap(QPixmap::fromImage(picture.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return label;
}

// An id without a button changes nothing, so the earlier choice stays.
void checkById(QButtonGroup *group, int id)
{
    if (QAbstractButton *button = group->button(id))
        button->setChecked(true);
}

/// Checks the button whose caption is `code`; false when none has it.
bool checkByCaption(QButtonGroup *group, const QString &code)
{
    // The comparison is exact, case included. On false the group is left as it was, which lets
    // preparePanel() call again with a default code.
    for (QAbstractButton *button : group->buttons())
        if (button->text() == code) {
            button->setChecked(true);
            return true;
        }
    return false;
}

// A place in this list is a button id, and the text is both the caption and the code saved for the
// jukebox. The video panel uses the first four, so their order also decides which ids reach
// editor::GetLayout. Append new layouts rather than inserting them, and adjust the button arrays
// and the limit of 6 in GetJLayout().
const char *const kJukeboxLayouts[] = {"3x2", "3x3", "3x4", "3x5", "4x5", "5x5"};

} // namespace

QImage LinkDialogPicture(const QString &kind)
{
    // Maps a link kind to its picture in the installed "links" folder. The file is read again on
    // each call, and an unknown kind gives a null image, which callers test with isNull().
    static const struct
    {
        const char *kind;
        const char *file;
    } pictures[] = {{"FV", "folder.png"}, {"JB", "music.png"}, {"Fav", "favourites.png"}, {"Search", "search.png"}};
    for (const auto &p : pictures)
        if (kind == QLatin1String(p.kind))
            return QImage(core::InstalledDataFolder() + QStringLiteral("links/") + QLatin1String(p.file));
    return QImage();
}

// With CustomizeWindowHint only the hints named here are asked for, so the title bar gets no close
// button; the panels' "&Luk" and the Esc key are the ways to cancel.
TfmSelectFolder::TfmSelectFolder(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmSelectFolder"));
    build();
    registerToolWindow(QStringLiteral("TfmSelectFolder"), this);
}

// All three panels are built whichever one will be shown, because preparePanel() sets the
// visibility of each. The widgets belong to the dialog through their parents and go with it.
void TfmSelectFolder::build()
{
    auto *layout = new QVBoxLayout(this);

    // The jukebox panel.
    pnlJukebox = new QWidget(this);
    pnlJukebox->setObjectName(QStringLiteral("pnlJukebox"));
    {
        auto *grid = new QVBoxLayout(pnlJukebox);
        btnCopyJB = makeButton("btnCopyJB", "Kopier mappe til projektet", pnlJukebox);
        btnLocalLinkJB = makeButton("btnLocalLinkJB", "Link til mappe", pnlJukebox);
        grid->addWidget(btnCopyJB);
        grid->addWidget(btnLocalLinkJB);
        m_jukeboxLayout = new QButtonGroup(this);
        auto *row = new QHBoxLayout;
        // The fields stand in the order of kJukeboxLayouts, so one index ties everything together:
        // i = 4 fills rb4x5j with a button named "rb4x5j", captioned "4x5", with id 4.
        QRadioButton **buttons[] = {&rb3x2j, &rb3x3j, &rb3x4j, &rb3x5j, &rb4x5j, &rb5x5j};
        for (int i = 0; i < 6; ++i) {
            *buttons[i] = layoutButton((QByteArray("rb") + kJukeboxLayouts[i] + "j").constData(), kJukeboxLayouts[i],
                                       m_jukeboxLayout, i, pnlJukebox);
            row->addWidget(*buttons[i]);
            // clicked comes from the user and not from setChecked(), so filling the panel in
            // preparePanel() does not write the project. Connecting to toggled instead would save
            // values while they are being read.
            connect(*buttons[i], &QRadioButton::clicked, this, [this] { guarded(&TfmSelectFolder::rb3x2jMouseUp); });
        }
        grid->addLayout(row);
        grid->addLayout(closeAndHelpRow(this, pnlJukebox, "btnAnnuller2", "SpeedButton2", &btnAnnuller2, &SpeedButton2));
        connect(btnCopyJB, &QPushButton::clicked, this, [this] { guarded(&TfmSelectFolder::btnCopyJBClick); });
        connect(btnLocalLinkJB, &QPushButton::clicked, this, [this] { guarded(&TfmSelectFolder::btnLocalLinkJBClick); });
    }
    layout->addWidget(pnlJukebox);

    // The folder-viewer panel.
    pnlFoldeviewer = new QWidget(this);
    pnlFoldeviewer->setObjectName(QStringLiteral("pnlFoldeviewer"));
    {
        auto *grid = new QGridLayout(pnlFoldeviewer);
        m_order = new QButtonGroup(this);
        m_display = new QButtonGroup(this);
        // Place 0 and place 1 become the stored DisplayOrder and ShowThumbs values, and
        // preparePanel() reads them back the same way.
        const char *const order[] = {"Alfabetisk ", "Omvendt alfabetisk"};
        const char *const display[] = {"Vis første billede/video", "Vis oversigt"};
        rgOrder = radioGroup("rgOrder", "Rækkefølge:", order, 2, m_order, pnlFoldeviewer);
        rgDisplay = radioGroup("rgDisplay", "Når mappen åbnes:", display, 2, m_display, pnlFoldeviewer);
        grid->addWidget(rgOrder, 0, 0);
        grid->addWidget(rgDisplay, 0, 1);
        auto *packed = new QGroupBox(core::TranslateText("Mappen medtages ved pakning"), pnlFoldeviewer);
        auto *packedLayout = new QVBoxLayout(packed);
        btnCopyFV = makeButton("btnCopyFV", "Kopier  eksisterende mappe", packed);
        btnNewDirInProject = makeButton("btnNewDirInProject", "Opret tom mappe", packed);
        packedLayout->addWidget(btnCopyFV);
        packedLayout->addWidget(btnNewDirInProject);
        auto *linked = new QGroupBox(core::TranslateText("Mappen medfølger ikke ved pakning"), pnlFoldeviewer);
        auto *linkedLayout = new QVBoxLayout(linked);
        btnLinkToNewDir = makeButton("btnLinkToNewDir", "Link til ny tom mappe", linked);
        btnLocalLinkFV = makeButton("btnLocalLinkFV", "Link til eksisterende mappe", linked);
        linkedLayout->addWidget(btnLinkToNewDir);
        linkedLayout->addWidget(btnLocalLinkFV);
        grid->addWidget(packed, 1, 0);
        grid->addWidget(linked, 1, 1);
        grid->addLayout(closeAndHelpRow(this, pnlFoldeviewer, "SpeedButton1", "SpeedButton3", &SpeedButton1, &SpeedButton3),
                        2, 0, 1, 2);
        connect(m_order, &QButtonGroup::idClicked, this, [this] { guarded(&TfmSelectFolder::rgOrderClick); });
        connect(m_display, &QButtonGroup::idClicked, this, [this] { guarded(&TfmSelectFolder::rgDisplayClick); });
        for (QPushButton *copy : {btnCopyFV, btnNewDirInProject})
            connect(copy, &QPushButton::clicked, this, [this, copy] {
                // The two buttons share one handler, and the hidden check box tells them apart. It
                // has to be set before the handler runs, since runFolderLink() reads it to fill
                // createNew.
                cbNewFolder->setChecked(copy == btnNewDirInProject);
                guarded(&TfmSelectFolder::btnCopyFVClick);
            });
        for (QPushButton *link : {btnLinkToNewDir, btnLocalLinkFV})
            connect(link, &QPushButton::clicked, this, [this, link] {
                // Same arrangement for the linked folders: btnLinkToNewDir checks the box,
                // btnLocalLinkFV clears it.
                cbNewFolder->setChecked(link == btnLinkToNewDir);
                guarded(&TfmSelectFolder::btnLocalLinkFVClick);
            });
    }
    layout->addWidget(pnlFoldeviewer);

    // The video-service panel.
    pnlYoutube = new QWidget(this);
    pnlYoutube->setObjectName(QStringLiteral("pnlYoutube"));
    {
        auto *column = new QVBoxLayout(pnlYoutube);
        auto *video = new QGroupBox(core::TranslateText("Link til Youtube-video"), pnlYoutube);
        auto *videoLayout = new QGridLayout(video);
        videoLayout->addWidget(new QLabel(core::TranslateText("Indkopier adresse til Youtube video:"), video), 0, 0, 1, 2);
        edLink = new QLineEdit(video);
        edLink->setObjectName(QStringLiteral("edLink"));
        btnPasteYouTube = makeButton("btnPasteYouTube", "Indsæt", video);
        btnYoutubelink = makeButton("btnYoutubelink", "OK", video);
        Image1 = new QLabel(video);
        Image1->setObjectName(QStringLiteral("Image1"));
        // The service's mark sits beside the caption, above the OK button, not over the caption.
        videoLayout->addWidget(Image1, 0, 2);
        videoLayout->addWidget(edLink, 1, 0);
        videoLayout->addWidget(btnPasteYouTube, 1, 1);
        videoLayout->addWidget(btnYoutubelink, 1, 2);
        column->addWidget(video);

        auto *search = new QGroupBox(core::TranslateText("Søg på Youtube"), pnlYoutube);
        auto *searchLayout = new QGridLayout(search);
        searchLayout->addWidget(new QLabel(core::TranslateText("Skriv søgeord:"), search), 0, 0, 1, 3);
        edKeywords = new QLineEdit(search);
        edKeywords->setObjectName(QStringLiteral("edKeywords"));
        btnYoutubeSearch = makeButton("btnYoutubeSearch", "OK", search);
        Image2 = pictureLabel("Image2", QStringLiteral("Search"), search);
        searchLayout->addWidget(edKeywords, 1, 0);
        searchLayout->addWidget(btnYoutubeSearch, 1, 1);
        searchLayout->addWidget(Image2, 1, 2);
        column->addWidget(search);

        auto *favourites = new QGroupBox(core::TranslateText("Link til favoritter"), pnlYoutube);
        auto *favouritesLayout = new QHBoxLayout(favourites);
        btnYoutubeFavorite = makeButton("btnYoutubeFavorite", "OK", favourites);
        Image3 = pictureLabel("Image3", QStringLiteral("Fav"), favourites);
        favouritesLayout->addWidget(btnYoutubeFavorite);
        favouritesLayout->addStretch();
        favouritesLayout->addWidget(Image3);
        column->addWidget(favourites);

        auto *simple = new QGroupBox(core::TranslateText("Enkelt layout  -  enklere brugerflade med færre funktioner"), pnlYoutube);
        auto *simpleLayout = new QVBoxLayout(simple);
        cbKeepItSimple = new QCheckBox(core::TranslateText("Brug enkelt layout"), simple);
        cbKeepItSimple->setObjectName(QStringLiteral("cbKeepItSimple"));
        lbLayout = new QLabel(core::TranslateText("Layout - Søgning og favoritter"), simple);
        lbLayout->setObjectName(QStringLiteral("lbLayout"));
        m_videoLayout = new QButtonGroup(this);
        auto *row = new QHBoxLayout;
        // Only four layouts are offered here, with the same index rule as the jukebox buttons: i =
        // 3 gives rb3x5yt, caption "3x5", id 3.
        QRadioButton **buttons[] = {&rb3x2yt, &rb3x3yt, &rb3x4yt, &rb3x5yt};
        for (int i = 0; i < 4; ++i) {
            *buttons[i] = layoutButton((QByteArray("rb") + kJukeboxLayouts[i] + "yt").constData(), kJukeboxLayouts[i],
                                       m_videoLayout, i, simple);
            row->addWidget(*buttons[i]);
            connect(*buttons[i], &QRadioButton::clicked, this, [this] { guarded(&TfmSelectFolder::rb3x2ytMouseUp); });
        }
        cbShowFavorite = new QCheckBox(core::TranslateText("Vis favoritikoner"), simple);
        cbShowFavorite->setObjectName(QStringLiteral("cbShowFavorite"));
        simpleLayout->addWidget(cbKeepItSimple);
        simpleLayout->addWidget(lbLayout);
        simpleLayout->addLayout(row);
        simpleLayout->addWidget(cbShowFavorite);
        column->addWidget(simple);

        column->addLayout(closeAndHelpRow(this, pnlYoutube, "SpeedButton4", "SpeedButton5", &SpeedButton4, &SpeedButton5));

        connect(btnPasteYouTube, &QPushButton::clicked, this, [this] { guarded(&TfmSelectFolder::btnPasteYouTubeClick); });
        connect(btnYoutubelink, &QPushButton::clicked, this, [this] { guarded(&TfmSelectFolder::btnYoutubelinkClick); });
        connect(btnYoutubeSearch, &QPushButton::clicked, this, [this] { guarded(&TfmSelectFolder::btnYoutubeSearchClick); });
        connect(btnYoutubeFavorite, &QPushButton::clicked, this,
                [this] { guarded(&TfmSelectFolder::btnYoutubeFavoriteClick); });
        // clicked arrives after the box has changed, so the handler reads the new state from
        // isChecked().
        connect(cbKeepItSimple, &QCheckBox::clicked, this, [this] { guarded(&TfmSelectFolder::cbKeepItSimpleMouseUp); });
        connect(cbShowFavorite, &QCheckBox::clicked, this, [this] { guarded(&TfmSelectFolder::cbShowFavoriteMouseUp); });
    }
    layout->addWidget(pnlYoutube);

    // Hidden: the folder link's "new folder" flag and the default button pictures.
    cbNewFolder = new QCheckBox(core::TranslateText("Opret ny mappe"), this);
    cbNewFolder->setObjectName(QStringLiteral("cbNewFolder"));
    cbNewFolder->hide();
    imgFav = pictureLabel("imgFav", QStringLiteral("Fav"), this);
    imgSearch = pictureLabel("imgSearch", QStringLiteral("Search"), this);
    imgFolderlink = pictureLabel("imgFolderlink", QStringLiteral("FV"), this);
    imgMusicLink = pictureLabel("imgMusicLink", QStringLiteral("JB"), this);
    // These labels are children of the dialog but sit in no layout; left visible they would be
    // drawn over the panel in its top left corner.
    for (QLabel *hidden : {imgFav, imgSearch, imgFolderlink, imgMusicLink})
        hidden->hide();
}

bool TfmSelectFolder::objectSelected() const
{
    return IsAnyObjectSelected();
}

// Names the ini section that the dialog reads and writes. A selected object wins over the page,
// and the object's name is itself the section name. An empty result means there is no target, so
// callers that write must test for it.
QString TfmSelectFolder::targetSection() const
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return QString();
    if (objectSelected())
        return SelectedObjectName();
    if (IsPageSelected())
        return core::pageSection(m->CurrentPage());
    return QString();
}

void TfmSelectFolder::showSimpleLayoutChoices(bool visible)
{
    // The casts give the braced list a single element type; the check box, label and radio buttons
    // would otherwise not deduce to one.
    for (QWidget *w : {static_cast<QWidget *>(cbShowFavorite), static_cast<QWidget *>(lbLayout),
                       static_cast<QWidget *>(rb3x2yt), static_cast<QWidget *>(rb3x3yt),
                       static_cast<QWidget *>(rb3x4yt), static_cast<QWidget *>(rb3x5yt)})
        w->setVisible(visible);
}

void TfmSelectFolder::preparePanel(const QString &panel)
{
    MainWindowServices *m = mainWindow();
    const QString section = targetSection();
    // Without a main window the pointer stays null and the two readers below return their
    // fallbacks, so the panel still opens with default choices.
    const core::IniDocument *ini = m ? &m->ProjectIni() : nullptr;
    const auto readInt = [&](const char *key, int fallback) {
        return ini ? ini->readInteger(section, QLatin1String(key), fallback) : fallback;
    };
    const auto readText = [&](const char *key, const QString &fallback) {
        return ini ? ini->readString(section, QLatin1String(key), fallback) : fallback;
    };
    pnlJukebox->setVisible(panel == QLatin1String("JB"));
    pnlFoldeviewer->setVisible(panel == QLatin1String("FV"));
    pnlYoutube->setVisible(panel == QLatin1String("YT"));
    // Each panel is its own subject in the manual: F1 and the panel's "?" open it. The video
    // service makes a link, not a folder.
    const bool pictures = panel == QLatin1String("FV"), sounds = panel == QLatin1String("JB");
    setProperty(kWindowHelpTopic, pictures ? QStringLiteral("32") : sounds ? QStringLiteral("33") : QStringLiteral("31"));
    setProperty(kWindowHelpSection, pictures ? QStringLiteral("actions#folders")
                                    : sounds ? QStringLiteral("actions#sound-folders") : QStringLiteral("actions#links"));
    if (panel == QLatin1String("FV")) {
        setWindowTitle(core::TranslateText("Link til mappe med billeder og videoklip"));
        const int order = readInt("DisplayOrder", 0);
        const int display = readInt("ShowThumbs", 0);
        // Only a stored 1 selects the second button; a missing key or any other number, such as 7,
        // falls back to the first.
        checkById(m_order, order == 1 ? 1 : 0);
        checkById(m_display, display == 1 ? 1 : 0);
    } else if (panel == QLatin1String("JB")) {
        setWindowTitle(core::TranslateText("Link til mappe med lydfiler"));
        // A stored code that matches no button, such as "6x6", fails the first call and the second
        // one selects "4x5", so a button is checked either way.
        if (!checkByCaption(m_jukeboxLayout, readText("JLayout", QStringLiteral("4x5"))))
            checkByCaption(m_jukeboxLayout, QStringLiteral("4x5"));
    } else {
        setWindowTitle(core::TranslateText("Link til Youtube"));
        const bool simple = ini && ini->readBool(section, k::KIS, false);
        cbKeepItSimple->setChecked(simple);
        showSimpleLayoutChoices(simple);
        cbShowFavorite->setChecked(ini && ini->readBool(section, k::KISFav, false));
        // A missing layout shows the grid the simple window opens with.
        if (!checkByCaption(m_videoLayout, readText("KISLayout", QStringLiteral("3x5"))))
            checkByCaption(m_videoLayout, QStringLiteral("3x5"));
        // The stored link is turned back into what the author typed. A search saved as the prefix
        // followed by "cats" shows "cats" in the keyword field.
        const QString link = readText("ExeFile", QString());
        if (link.contains(core::kVideoSearchPrefix, Qt::CaseInsensitive))
            edKeywords->setText(QString(link).remove(core::kVideoSearchPrefix, Qt::CaseInsensitive));
        // The emptiness test matters because each string contains the empty string: without it,
        // any link would be shown behind the watch address. With an embed address followed by
        // "abc", the field shows the watch address followed by "abc".
        const QString embed = core::VideoServiceEmbedAddress();
        if (!embed.isEmpty() && link.contains(embed, Qt::CaseInsensitive))
            edLink->setText(core::kVideoServiceWatchAddress + QString(link).remove(embed, Qt::CaseInsensitive));
    }
    // Comes after the panels are shown and hidden, so the dialog shrinks to the visible one, and
    // before the move, which needs the final size to centre it.
    adjustSize();
    // Centres the dialog on the main window: a window centre at (600, 500) and a dialog 401 by
    // 301, whose own centre is (200, 150), put its corner at (400, 350).
    if (QWidget *main = m ? m->Form() : nullptr)
        move(main->geometry().center() - rect().center());
}

QString TfmSelectFolder::GetLayout() const
{
    // The editor:: qualifier is needed, because inside the class the plain name finds this method,
    // which takes no argument.
    return editor::GetLayout(m_videoLayout->checkedId());
}

QString TfmSelectFolder::GetJLayout() const
{
    // checkedId() is -1 when no button is checked; that gives "4x5", the same default
    // preparePanel() uses.
    const int id = m_jukeboxLayout->checkedId();
    return id >= 0 && id < 6 ? QLatin1String(kJukeboxLayouts[id]) : QStringLiteral("4x5");
}

// Handlers can open message boxes or wait with events flowing, so another click may arrive before
// the first has finished. Such a click is dropped, not queued.
void TfmSelectFolder::guarded(void (TfmSelectFolder::*handler)())
{
    if (m_busy)
        return;
    m_busy = true;
    (this->*handler)();
    m_busy = false;
}

// Shared end of the folder buttons. The flags combine: an empty folder in the project is copy with
// createNew, a link to a new empty folder is createNew without copy, and an existing folder has
// createNew off. For sounds, createNew, displayOrder and showThumbs keep the defaults of
// FolderLink.
void TfmSelectFolder::runFolderLink(bool pictures, bool copy)
{
    FolderLink link;
    link.kind = pictures ? FolderLink::Pictures : FolderLink::Sounds;
    link.copy = copy;
    if (pictures) {
        link.createNew = cbNewFolder->isChecked();
        // An unchecked group reports -1, which becomes 0, the first choice.
        link.displayOrder = qMax(0, m_order->checkedId());
        link.showThumbs = qMax(0, m_display->checkedId());
    }
    LinkFolder(link);
    // The dialog closes whatever came of LinkFolder, as no result is looked at.
    accept();
}

void TfmSelectFolder::btnCopyFVClick()
{
    runFolderLink(true, true);
}

void TfmSelectFolder::btnLocalLinkFVClick()
{
    runFolderLink(true, false);
}

void TfmSelectFolder::btnCopyJBClick()
{
    runFolderLink(false, true);
}

void TfmSelectFolder::btnLocalLinkJBClick()
{
    runFolderLink(false, false);
}

void TfmSelectFolder::btnPasteYouTubeClick()
{
    // Replaces the whole field. A clipboard without text gives an empty string, and OK then shows
    // the hint instead of making a link.
    edLink->setText(QGuiApplication::clipboard()->text());
}

void TfmSelectFolder::btnYoutubelinkClick()
{
    // Only an empty field is stopped here, with the dialog left open for another try; other text
    // goes to btnYoutubeClick as typed.
    if (edLink->text().isEmpty()) {
        core::dialogs().information(
            core::TranslateText("Find Youtube-videoen i en browser og kopier adressen. Indsæt derefter adressen i tekstfeltet!"));
        return;
    }
    VideoServiceChoice choice;
    choice.favourites = cbShowFavorite->isChecked();
    choice.layoutIndex = m_videoLayout->checkedId();
    choice.simpleLayout = cbKeepItSimple->isChecked();
    // The thumbnail comes while the dialog waits with events flowing: the author may close the
    // dialog meanwhile, and that ends the download; the link itself is written already.
    bool closed = false;
    const QMetaObject::Connection closing = connect(this, &QDialog::finished, this, [&closed] { closed = true; });
    btnYoutubeClick(edLink->text(), choice, [&closed] { return closed; });
    // The lambda holds a reference to the local flag, so the connection must not outlive this
    // method.
    disconnect(closing);
    // If the author has already closed the dialog, accepting it now would turn its Rejected result
    // into Accepted.
    if (!closed)
        accept();
}

// Common to the search and favourites buttons. It writes the link into the target section, gives a
// selected button without its own picture file a matching picture and caption, then refreshes the
// action editor and saves the project. Without a target it returns before touching anything.
void TfmSelectFolder::writeVideoServiceLink(const QString &exeFile, const QImage &picture, const QString &caption)
{
    MainWindowServices *m = mainWindow();
    const QString section = targetSection();
    if (!m || section.isEmpty())
        return;
    core::IniDocument &ini = m->ProjectIni();
    // Made before the first key changes, while the section still holds its old values.
    AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
    ini.writeBool(section, k::ExecuteFromDest, true);
    ini.deleteKey(section, QStringLiteral("ExVideoIV"));
    ini.writeString(section, k::ExeFile, exeFile);
    ini.deleteKey(section, k::HideYTSearch);
    // DisplayOrder is the folder panel's setting, so an object turned from a folder link into a
    // video link does not keep it.
    ini.deleteKey(section, QStringLiteral("DisplayOrder"));
    // Written whether or not the simple layout is chosen, and for a page too. This is how a page
    // gets its layout here, since rb3x2ytMouseUp() saves for objects only.
    ini.writeString(section, k::KISLayout, GetLayout());
    if (objectSelected() && IsButtonSelected() && !buttonHasOwnPicture(section)) {
        // The cast gives null when the selected control is not a TZelbutton. The margin, caption
        // and alignment keys are still written then, and only the steps on the live button are
        // skipped.
        auto *button = qobject_cast<controls::TZelbutton *>(m->SelectObject().Ctrl);
        ini.writeInteger(section, QStringLiteral("Margen"), 30);
        if (button && !picture.isNull()) {
            AddButtonImageFromPng(button, core::pictures::PngPicture::fromImageWithAlpha(
                                              picture.convertToFormat(QImage::Format_ARGB32)));
        }
        if (button) {
            button->setCaption(caption);
            button->setTextAlignment(controls::atBottom);
        }
        ini.writeString(section, QStringLiteral("Caption"), caption);
        ini.writeInteger(section, QStringLiteral("TAlignV"), 0);
        // Writes the keys from the live button, so it has to follow the changes to its picture,
        // caption and alignment.
        if (button)
            WriteButtonObjectKeys(button);
    }
    UpdateActionEditor(section);
    WriteProjectFile();
}

void TfmSelectFolder::btnYoutubeFavoriteClick()
{
    writeVideoServiceLink(core::kVideoFavourites, LinkDialogPicture(QStringLiteral("Fav")), QStringLiteral("Favoritter"));
    accept();
}

void TfmSelectFolder::btnYoutubeSearchClick()
{
    const QString words = edKeywords->text();
    // Blank words are refused only with the simple layout; otherwise the bare search prefix is a
    // valid link. Trimming serves the test alone: " cats " is stored with its spaces.
    if (cbKeepItSimple->isChecked() && words.trimmed().isEmpty()) {
        core::dialogs().information(core::TranslateText("Der skal skrives søgeord, når \"Enkelt layout\" er valgt!"));
        return;
    }
    // For "cats" the link is the prefix followed by "cats" and the caption is "Søgning: cats".
    // preparePanel() relies on this form when it strips the prefix again.
    writeVideoServiceLink(core::kVideoSearchPrefix + words, LinkDialogPicture(QStringLiteral("Search")),
                          QStringLiteral("Søgning: ") + words);
    accept();
}

namespace {

/// The immediate settings are written at once, and only for a selected object, not the page.
template<typename Write>
void writeForSelectedObject(Write write)
{
    // With only the page selected nothing is written here; the choice stays in the controls until
    // a link button reads them.
    MainWindowServices *m = mainWindow();
    if (!m || !IsAnyObjectSelected())
        return;
    write(m->ProjectIni(), SelectedObjectName());
    WriteProjectFile();
}

} // namespace

// A button has just been clicked, so checkedId() is 0 or 1 here and needs no lower limit as in
// runFolderLink().
void TfmSelectFolder::rgOrderClick()
{
    writeForSelectedObject([this](core::IniDocument &ini, const QString &object) {
        ini.writeInteger(object, QStringLiteral("DisplayOrder"), m_order->checkedId());
    });
}

void TfmSelectFolder::rgDisplayClick()
{
    writeForSelectedObject([this](core::IniDocument &ini, const QString &object) {
        ini.writeInteger(object, QStringLiteral("ShowThumbs"), m_display->checkedId());
    });
}

// Serves all six jukebox buttons, not just the one it is named after, by asking the group which is
// checked.
void TfmSelectFolder::rb3x2jMouseUp()
{
    writeForSelectedObject([this](core::IniDocument &ini, const QString &object) {
        ini.writeString(object, QStringLiteral("JLayout"), GetJLayout());
    });
}

// Likewise the handler of all four video layout buttons.
void TfmSelectFolder::rb3x2ytMouseUp()
{
    writeForSelectedObject(
        [this](core::IniDocument &ini, const QString &object) { ini.writeString(object, k::KISLayout, GetLayout()); });
}

void TfmSelectFolder::cbShowFavoriteMouseUp()
{
    writeForSelectedObject([this](core::IniDocument &ini, const QString &object) {
        ini.writeBool(object, k::KISFav, cbShowFavorite->isChecked());
    });
}

void TfmSelectFolder::cbKeepItSimpleMouseUp()
{
    // Unlike the other immediate settings this one goes through targetSection(), so it is saved
    // for a selected page as well as for an object.
    MainWindowServices *m = mainWindow();
    const QString section = targetSection();
    if (m && !section.isEmpty()) {
        m->ProjectIni().writeBool(section, k::KIS, cbKeepItSimple->isChecked());
        WriteProjectFile();
    }
    // Runs even when there was no section to write, so the layout choices on screen follow the
    // check box.
    showSimpleLayoutChoices(cbKeepItSimple->isChecked());
}

namespace {

/// Makes the dialog on `panel`, runs it modally and frees it.
void runLinkDialog(const QString &panel)
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return;
    TfmSelectFolder dialog(m->Form());
    // Must come before ShowModal(), as it chooses the visible panel and the help topic. The dialog
    // is new on each call, so no text or choice is carried over from an earlier target.
    dialog.preparePanel(panel);
    ShowModal(&dialog);
}

} // namespace

void OpenFolderLinkDialog()
{
    // A page is not enough here: the panel's immediate settings are saved for objects only. The
    // jukebox command has the same condition.
    if (!IsAnyObjectSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg et objekt")));
        return;
    }
    runLinkDialog(QStringLiteral("FV"));
}

void OpenJukeboxLinkDialog()
{
    if (!IsAnyObjectSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg et objekt")));
        return;
    }
    runLinkDialog(QStringLiteral("JB"));
}

void OpenVideoServiceLinkDialog()
{
    // The page is accepted too, because the video links are written to targetSection(), which
    // falls back to the page's section when no object is selected.
    if (!IsAnyObjectSelected() && !IsPageSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg siden eller et objekt")));
        return;
    }
    runLinkDialog(QStringLiteral("YT"));
}

} // namespace quorelle::editor
