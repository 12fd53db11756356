/*
 * Runs the window that saves page objects as templates, inserts or deletes stored ones, and offers
 * ready-made function buttons. Rows hold only a caption and an icon, so deleting and inserting
 * look the template number up in the store by caption; captions therefore have to be unique, which
 * saving checks against the rows. The template list and the button panel share one window, and
 * switching hides one and shows the other. Project, page and selection are reached through
 * mainWindow(), asked for anew at each action and tested for null. Closing destroys the window,
 * and the next opening builds a fresh one.
 */
#include "editor/objects/fm_template_object.h"
#include "controls/services/button_texts.h"

#include "core/base/dialog_service.h"
#include "core/pictures/picture_files.h"
#include "core/text/translate.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/kind_icons.h"
#include "editor/objects/template_insertion.h"
#include "editor/objects/tool_window_list.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is destroyed, which closing brings about, so no code here
// has to reset it. Only openTemplateWindow() sets it; a window constructed directly is not
// recorded.
QPointer<TfmTemplateObject> fmTemplateObjectInstance;

/// One function button: its picture control, the program picture shown in the window,
/// the picture inserted, and the action it carries.
struct FunctionButton
{
    // Also the object name of the tool button, and so the key for its built-in drawing, its
    // caption row and functionButton(). The prefix "imgW" decides whether a loaded picture is
    // scaled.
    const char *control;
    // File name below data/billeder/; when it is missing or unreadable the button keeps its drawn
    // picture.
    const char *shownPicture;
    // File name resolved at the click, not when the window is built.
    const char *insertedPicture;
    // Handed on unchanged, with the action, to InsertFunctionButtonObject().
    const char *key;
    const char *action;
};

// The constructor picks entries by position: 0 to 2 for page change, 3 for quit, 4 to 6 for video.
// Inserting an entry in the middle shifts the later ones into the wrong group, so the index lists
// there have to be changed with it.
constexpr FunctionButton kFunctionButtons[] = {
    {"imgPrevious", "Previous40.png", "previous.png", "SkiftTil", "999997"},
    {"imgNext", "next40.png", "next.png", "SkiftTil", "999998"},
    {"imgBack", "back40.png", "back.png", "SkiftTil", "999999"},
    {"imgStop", "close40.png", "close.png", "AfslutMusKlik", "1"},
    {"imgWPlay", "wplay.png", "wplay.png", "WWButton", "ww:play"},
    {"imgWPause", "wpause.png", "wpause.png", "WWButton", "ww:pause"},
    {"imgWStop", "wstop.png", "wstop.png", "WWButton", "ww:stop"},
};

/// The built-in picture of a function button, drawn here; the program's own pictures
/// replace it when they are installed.
QIcon builtInPicture(const QString &control)
{
    // The same 40 by 40 as the buttons' icon size, so the drawing is shown without scaling.
    QPixmap pixmap(40, 40);
    // A new pixmap has undefined content; without the fill the corners outside the disc could show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(90, 150, 220));
    p.drawEllipse(2, 2, 36, 36);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // Next and play share one triangle. A name that matches no branch leaves the plain disc.
    if (control == QLatin1String("imgNext") || control == QLatin1String("imgWPlay"))
        p.drawPolygon(QPolygon({QPoint(15, 11), QPoint(29, 20), QPoint(15, 29)}));
    else if (control == QLatin1String("imgPrevious"))
        p.drawPolygon(QPolygon({QPoint(25, 11), QPoint(11, 20), QPoint(25, 29)}));
    else if (control == QLatin1String("imgBack"))
        p.drawPolygon(QPolygon({QPoint(22, 10), QPoint(10, 20), QPoint(22, 30), QPoint(22, 24), QPoint(30, 24),
                                QPoint(30, 16), QPoint(22, 16)}));
    else if (control == QLatin1String("imgStop")) {
        // The cross is made of lines, which need a pen again after it was switched off for the
        // filled shapes.
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(13, 13, 27, 27);
        p.drawLine(27, 13, 13, 27);
    } else if (control == QLatin1String("imgWPause")) {
        // The bars span x 13 to 18 and 22 to 27, which puts the pair's middle at (13 + 27) / 2 =
        // 20, the centre of the disc.
        p.drawRect(13, 12, 5, 16);
        p.drawRect(22, 12, 5, 16);
    } else if (control == QLatin1String("imgWStop"))
        p.drawRect(13, 13, 14, 14);
    return QIcon(pixmap);
}

} // namespace

// Builds both views at once and starts on the template list. The order matters towards the end:
// the pictures are put on buttons found by object name, so the groups must exist before
// loadFunctionPictures() runs, and the captions are applied after the named controls are made.
TfmTemplateObject::TfmTemplateObject(const QString &storeFolder, QWidget *parent, const QString &programData)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_store(std::make_unique<TemplateStore>(storeFolder))
    , m_storeFolder(storeFolder)
    , m_programData(programData.isEmpty() ? ProgramDataFolder() : programData)
{
    // programPicture() joins by plain concatenation, so the folder has to end in a slash:
    // "C:/prog" becomes "C:/prog/" and then "C:/prog/data/billeder/next.png".
    if (!m_programData.endsWith(QLatin1Char('/')))
        m_programData += QLatin1Char('/');
    setObjectName(QStringLiteral("fmTemplateObject"));
    // Closing destroys the window, which releases the store held by m_store and clears the guarded
    // instance pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *menu = new QMenuBar(this);
    m_showObjects = new QAction(QStringLiteral("Vis sidens objekter"), this);
    m_showObjects->setObjectName(QStringLiteral("Visobjekterpsiden1"));
    m_functionButtons = new QAction(QStringLiteral("Funktionsknapper"), this);
    m_functionButtons->setObjectName(QStringLiteral("Funktionsknapper1"));
    m_templates = new QAction(QStringLiteral("Gemte objekter"), this);
    m_templates->setObjectName(QStringLiteral("Gemteobjekter1"));
    menu->addAction(m_showObjects);
    menu->addAction(m_functionButtons);
    menu->addAction(m_templates);
    // Of the two view actions only the one leading to the other view is visible; the window starts
    // on the templates, so the way back to them is hidden.
    m_templates->setVisible(false);
    layout->setMenuBar(menu);
    connect(m_showObjects, &QAction::triggered, this, &TfmTemplateObject::Visobjekterpsiden1Click);
    connect(m_functionButtons, &QAction::triggered, this, &TfmTemplateObject::Funktionsknapper1Click);
    connect(m_templates, &QAction::triggered, this, &TfmTemplateObject::Gemteobjekter1Click);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("ToolbarPanel"));
    auto *tools = new QHBoxLayout(m_toolbar);
    tools->setContentsMargins(2, 2, 2, 2);
    m_save = new QToolButton(m_toolbar);
    m_save->setObjectName(QStringLiteral("btnSaveTemplate"));
    m_save->setText(QStringLiteral("+"));
    m_delete = new QToolButton(m_toolbar);
    m_delete->setObjectName(QStringLiteral("btnDeleteTemplate"));
    m_delete->setText(QStringLiteral("−"));
    tools->addWidget(m_save);
    tools->addWidget(m_delete);
    tools->addStretch();
    layout->addWidget(m_toolbar);
    connect(m_save, &QToolButton::clicked, this, &TfmTemplateObject::btnSaveTemplateClick);
    connect(m_delete, &QToolButton::clicked, this, &TfmTemplateObject::btnDeleteTemplateClick);

    // The scroll box and list come from m_box; m_scroll and m_list are shortcuts to them.
    m_box = new ToolWindowList(this, QStringLiteral("lwSavedObj"));
    m_scroll = m_box->scrollBox();
    m_list = m_box->list();
    layout->addWidget(m_scroll, 1);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TfmTemplateObject::lbSavedObjDblClick);

    m_actionPanel = new QWidget(this);
    m_actionPanel->setObjectName(QStringLiteral("pnlActionButton"));
    auto *panel = new QVBoxLayout(m_actionPanel);
    // Makes one titled row of buttons from table positions. It captures by reference, which is
    // sound because it is only called inside this constructor.
    auto group = [&](const char *name, std::initializer_list<int> buttons) {
        auto *box = new QGroupBox(m_actionPanel);
        box->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(box);
        for (int i : buttons) {
            const FunctionButton &f = kFunctionButtons[i];
            auto *button = new QToolButton(box);
            button->setObjectName(QString::fromLatin1(f.control));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(40, 40));
            button->setIcon(builtInPicture(button->objectName()));
            // Unlike the enclosing lambda this one outlives the constructor, so it copies the
            // index and reads the static table again at the click.
            connect(button, &QToolButton::clicked, this, [this, i] {
                const FunctionButton &b = kFunctionButtons[i];
                InsertFunctionButton(QString::fromLatin1(b.key), QString::fromLatin1(b.action),
                                     programPicture(QString::fromLatin1(b.insertedPicture)));
            });
            row->addWidget(button);
        }
        panel->addWidget(box);
    };
    // Positions 0, 1 and 2 are imgPrevious, imgNext and imgBack.
    group("gbSideskift", {0, 1, 2});
    group("gbDiverse", {3});
    group("gbVideo", {4, 5, 6});
    m_addImages = new QCheckBox(m_actionPanel);
    m_addImages->setObjectName(QStringLiteral("cbAddImages"));
    panel->addWidget(m_addImages);
    layout->addWidget(m_actionPanel);
    m_actionPanel->hide();

    loadFunctionPictures();
    resize(170, 349);
    TranslateTemplateObjectForm();

    ToolWindowHooks hooks;
    // No separate fill is needed: showing a hidden window reaches showEvent(), which refills the
    // list.
    hooks.showFilled = [this] {
        show();
        raise();
    };
    registerToolWindow(QStringLiteral("TfmTemplateObject"), this, hooks);
    registerCaptionRoutine(QStringLiteral("TfmTemplateObject"), this, [this] { TranslateTemplateObjectForm(); });
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}


// Only builds the path; the callers test whether the file is there.
QString TfmTemplateObject::programPicture(const QString &file) const
{
    return m_programData + QStringLiteral("data/billeder/") + file;
}

// Searches below the action panel only, and returns null for a name that no button there carries.
QToolButton *TfmTemplateObject::functionButton(const QString &name) const
{
    return m_actionPanel->findChild<QToolButton *>(name);
}

// Replaces a drawn icon only when its file both exists and can be decoded, so a partly installed
// picture set still leaves every button with an icon.
void TfmTemplateObject::loadFunctionPictures()
{
    for (const FunctionButton &f : kFunctionButtons) {
        const QString file = programPicture(QString::fromLatin1(f.shownPicture));
        if (!QFileInfo(file).isFile())
            continue;
        QPixmap picture(file);
        // The file exists but could not be read as a picture.
        if (picture.isNull())
            continue;
        // The video pictures are forced to 40 by 40 even if that distorts them: one of 80 by 60
        // loses its proportions. The others keep their own size.
        if (QByteArray(f.control).startsWith("imgW"))
            picture = picture.scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The result is not tested, so each table entry must belong to a group built in the
        // constructor. An entry left out of the groups would give a null button here.
        functionButton(QString::fromLatin1(f.control))->setIcon(QIcon(picture));
    }
}

// Holds the Danish texts first and the English second, with the same rows in both. The names must
// match the object names set in the constructor; the empty name goes with the window's own
// caption. A new control with a text needs a row in each table.
const CaptionTexts &TfmTemplateObject::captionTexts()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Gemte objekter")},
            {QStringLiteral("btnSaveTemplate"), P::Hint, QStringLiteral("Gem objekt som skabelon")},
            {QStringLiteral("btnDeleteTemplate"), P::Hint, QStringLiteral("Slet objektskabelon")},
            {QStringLiteral("lwSavedObj"), P::Hint, QStringLiteral("Dobbeltklik for at indsætte")},
            {QStringLiteral("gbSideskift"), P::Caption, QStringLiteral("Sideskift")},
            {QStringLiteral("gbDiverse"), P::Caption, QStringLiteral("Diverse")},
            {QStringLiteral("gbVideo"), P::Caption, QStringLiteral("Video")},
            {QStringLiteral("imgPrevious"), P::Caption, QStringLiteral("Forrige")},
            {QStringLiteral("imgNext"), P::Caption, QStringLiteral("Næste")},
            {QStringLiteral("imgBack"), P::Caption, QStringLiteral("Tilbage")},
            {QStringLiteral("imgStop"), P::Caption, QStringLiteral("Afslut")},
            {QStringLiteral("imgWPlay"), P::Caption, QStringLiteral("Play")},
            {QStringLiteral("imgWPause"), P::Caption, QStringLiteral("Pause")},
            {QStringLiteral("imgWStop"), P::Caption, QStringLiteral("Stop")},
            {QStringLiteral("cbAddImages"), P::Caption, QStringLiteral("Indsæt som billeder")},
            {QStringLiteral("Visobjekterpsiden1"), P::Caption, QStringLiteral("Vis sidens objekter")},
            {QStringLiteral("Funktionsknapper1"), P::Caption, QStringLiteral("Funktionsknapper")},
            {QStringLiteral("Gemteobjekter1"), P::Caption, QStringLiteral("Gemte objekter")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Saved objects")},
            {QStringLiteral("btnSaveTemplate"), P::Hint, QStringLiteral("Save object as template")},
            {QStringLiteral("btnDeleteTemplate"), P::Hint, QStringLiteral("Delete object template")},
            {QStringLiteral("lwSavedObj"), P::Hint, QStringLiteral("Double-click to insert")},
            {QStringLiteral("gbSideskift"), P::Caption, QStringLiteral("Page change")},
            {QStringLiteral("gbDiverse"), P::Caption, QStringLiteral("Miscellaneous")},
            {QStringLiteral("gbVideo"), P::Caption, QStringLiteral("Video")},
            {QStringLiteral("imgPrevious"), P::Caption, QStringLiteral("Previous")},
            {QStringLiteral("imgNext"), P::Caption, QStringLiteral("Next")},
            {QStringLiteral("imgBack"), P::Caption, QStringLiteral("Back")},
            {QStringLiteral("imgStop"), P::Caption, QStringLiteral("Quit")},
            {QStringLiteral("imgWPlay"), P::Caption, QStringLiteral("Play")},
            {QStringLiteral("imgWPause"), P::Caption, QStringLiteral("Pause")},
            {QStringLiteral("imgWStop"), P::Caption, QStringLiteral("Stop")},
            {QStringLiteral("cbAddImages"), P::Caption, QStringLiteral("Insert as pictures")},
            {QStringLiteral("Visobjekterpsiden1"), P::Caption, QStringLiteral("Show the page's objects")},
            {QStringLiteral("Funktionsknapper1"), P::Caption, QStringLiteral("Function buttons")},
            {QStringLiteral("Gemteobjekter1"), P::Caption, QStringLiteral("Saved objects")},
        },
    };
    return texts;
}

void TfmTemplateObject::TranslateTemplateObjectForm()
{
    ApplyCaptionTexts(this, captionTexts());
}

// Refilling at each show brings in templates that changed in the store while the window was
// hidden.
void TfmTemplateObject::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fillList();
    TranslateTemplateObjectForm();
}

// Clears first, so repeated calls do not double the rows; the current row is lost with them. The
// template number is used for the icon but not kept in the row, which is why later actions search
// by caption.
void TfmTemplateObject::fillList()
{
    m_list->clear();
    for (const TemplateStore::Row &row : m_store->rows())
        m_box->addRow(row.caption, KindIcon(m_store->iconIndex(row.number)));
    m_box->fit();
}

void TfmTemplateObject::btnSaveTemplateClick()
{
    MainWindowServices *w = mainWindow();
    // The pointer tests come before the uses they protect: SelectObject() is reached only with a
    // main window, and the object's name is read only when Ctrl is set.
    if (!w || !IsAnyObjectSelected() || !w->SelectObject().Ctrl) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et objekt")));
        return;
    }
    SaveObjectTemplate(w->SelectObject().Ctrl->objectName());
}

// Offers the object's own name as the suggested caption, then gives up quietly on a cancelled box
// and with a message on a name already taken. The name check reads the rows, so the list has to be
// filled before this is called.
void TfmTemplateObject::SaveObjectTemplate(const QString &objectName)
{
    MainWindowServices *w = mainWindow();
    if (!w || objectName.isEmpty())
        return;
    const std::optional<QString> entered = core::dialogs().input(
        core::TranslateText(QStringLiteral("Gem objekt som skabelon.")),
        core::TranslateText(QStringLiteral("Navngiv skabelonen")), objectName);
    // Cancelling the name box cancels the save.
    if (!entered)
        return;
    // The comparison is exact and case-sensitive: "Logo" and "logo" count as two names.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->text() == *entered) {
            core::dialogs().information(
                core::TranslateText(QStringLiteral("Der eksisterer allerede en skabelon med dette navn.")));
            return;
        }
    }
    TemplateStore::Project project;
    // Points at the main window's own project document instead of a copy, so it must stay alive
    // through the save.
    project.document = &w->ProjectIni();
    project.dataFolder = w->DataFolder();
    project.name = w->ProjectName();
    project.currentPage = w->CurrentPage();
    // Without a number nothing was stored, and no row is added, so the list does not offer a
    // template that the store lacks.
    const std::optional<int> number = m_store->save(objectName, *entered, project);
    if (!number)
        return;
    m_box->addRow(*entered, KindIcon(m_store->iconIndex(*number)));
    m_box->fit();
}

void TfmTemplateObject::btnDeleteTemplateClick()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    ClearSelection();
    // The number is looked up before the row goes, because the caption is read from the item.
    // Deleting the item also takes it out of the list.
    const std::optional<int> number = m_store->findByCaption(item->text());
    delete item;
    // A caption the store no longer knows just loses its row.
    if (number)
        m_store->remove(*number);
    // Gives the keyboard back to the page after the click in this window.
    if (MainWindowServices *w = mainWindow(); w && w->Form())
        w->Form()->setFocus();
    m_box->fit();
}

// Tests everything that can stop the insertion before the wait cursor is set.
void TfmTemplateObject::lbSavedObjDblClick(QListWidgetItem *item)
{
    MainWindowServices *w = mainWindow();
    if (!item || !w)
        return;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    const std::optional<int> number = m_store->findByCaption(item->text());
    if (!number)
        return;
    // Override cursors are stacked, so each set needs its own restore. A return added between the
    // two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InsertObjectTemplate(*m_store, *number);
    QApplication::restoreOverrideCursor();
    if (w->Form())
        w->Form()->setFocus();
}

// Needs the picture file even though the window can show a drawn icon: without it nothing is
// inserted. A click on imgNext arrives with "SkiftTil", "999998" and the path of next.png, and the
// check box is read at that moment.
void TfmTemplateObject::InsertFunctionButton(const QString &key, const QString &action, const QString &pictureFile)
{
    if (!QFileInfo(pictureFile).isFile())
        return;
    InsertFunctionButtonObject(key, action, pictureFile, m_addImages->isChecked());
}

// Switches to the function buttons and shrinks or grows the window to fit them. The title is set
// directly, past the caption tables.
void TfmTemplateObject::Funktionsknapper1Click()
{
    m_actionPanel->show();
    m_scroll->hide();
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWindowTitle(core::TranslateText(QStringLiteral("Funktionsknapper")));
    m_templates->setVisible(true);
    m_functionButtons->setVisible(false);
    adjustSize();
}

// Swaps the two views and their menu actions back.
void TfmTemplateObject::Gemteobjekter1Click()
{
    m_actionPanel->hide();
    m_scroll->show();
    setWindowTitle(core::TranslateText(QStringLiteral("Objekt skabeloner")));
    m_templates->setVisible(false);
    m_functionButtons->setVisible(true);
}

// Puts the objects window in this one's place, moving it before it is shown so that it does not
// jump. Closing comes last because it also schedules this window's deletion; Qt defers that to the
// event loop, so the slot can still return normally.
void TfmTemplateObject::Visobjekterpsiden1Click()
{
    TfmObjects *objects = fmObjects();
    objects->move(pos());
    objects->show();
    close();
}

TfmTemplateObject *fmTemplateObject()
{
    return fmTemplateObjectInstance;
}

// Reuses the recorded window if it still exists. A new one starts on the template list with the
// default folders and no parent; one already visible is only raised and keeps its current view and
// rows.
TfmTemplateObject *openTemplateWindow()
{
    if (!fmTemplateObjectInstance)
        fmTemplateObjectInstance = new TfmTemplateObject;
    fmTemplateObjectInstance->show();
    fmTemplateObjectInstance->raise();
    return fmTemplateObjectInstance;
}

} // namespace quorelle::editor
