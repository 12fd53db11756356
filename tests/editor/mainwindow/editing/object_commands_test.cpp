// The object commands of the main window on a page of the real main window: double clicks
// reaching property windows, the text, Flash and GIF menu commands, a picture used as the
// page-turn arrows and the lock icon of the selection points.

#include "controls/moviehost/fake_movie_engine.h"
#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/pictures/picture_files.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/project_neighbours.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// The tests address these objects by name, and some values here are what they check. T1S1 starts
// with Readonly=1 so that a command can be seen to clear it, AShape=1 is what sets Q2S1 apart from
// the hotspot Q1S1, and the 40 × 30 of G1S1 is the size a converted picture must take over. The
// names K7S1, K8S1 and F9S1 are left out of Objstr, so tests can use them for widgets of their own
// without a clash.
const char *kObjectCommandsPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 T1S1 Q1S1 Q2S1 G1S1 K1S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
[T1S1]
left=400
top=100
width=200
height=100
Readonly=1
[Q1S1]
left=400
top=400
width=60
height=60
[Q2S1]
left=500
top=400
width=60
height=60
AShape=1
[G1S1]
left=100
top=300
width=40
height=30
[K1S1]
left=600
top=450
width=80
height=30
)";

/// A 1 × 1 GIF whose only pixel is transparent, with red (index 0) as its transparent colour.
QByteArray transparentGif()
{
    // The element type is unsigned because values such as 0xf9 do not fit a signed char, and a
    // braced list refuses narrowing.
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0, 0, 0, 0xff, 0,
                                          '!', 0xf9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    // The length is passed explicitly because the data contains zero bytes, where a constructor
    // that looks for a terminator would stop.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// Takes the calls that the object commands make to their neighbours and only records them, so a
// test can check what was handed over without a real page design window. The fixture installs it
// before the page is opened.
struct PageDesign : editor::ObjectCommandNeighbours
{
    QStringList pictureCommands;
    void PictureWindowCommand(const QString &command) override { pictureCommands << command; }
    // Starts at -1, a height no arrow can have, so a call that was not made cannot pass for a
    // result.
    int arrowHeight = -1;
    QSize right, left;
    // Keeps only the sizes and the height; the pictures come in by reference and are not needed
    // after the call.
    void ShowPageDesignImageArrows(const core::pictures::PngPicture &r, const core::pictures::PngPicture &l, int height) override
    {
        right = QSize(r.width(), r.height());
        left = QSize(l.width(), l.height());
        arrowHeight = height;
    }
    /// The background file as it was when the page design took it.
    QString background;
    QSize backgroundSize;
    void SetPageBackgroundPicture(const QString &file) override
    {
        background = file;
        // The file is loaded during the call because the command removes its copy before it
        // returns. An unreadable file would give a null image and an empty size, so the stored
        // size also proves that the copy could be read at this moment.
        backgroundSize = QImage(file).size();
    }
    QStringList buttonPictures; // "name widthxheight"
    void AddButtonImageFromPng(QWidget *button, const core::pictures::PngPicture &png) override
    {
        buttonPictures << QStringLiteral("%1 %2x%3").arg(button->objectName()).arg(png.width()).arg(png.height());
    }
};

// Each test calls open() first if it needs a page, selects an object, triggers a menu action and
// then looks at the recorded calls, the form's project data or the saved file. The one test
// without open() works on pictures alone.
class ObjectCommands : public test::EditPageFixture
{
protected:
    void SetUp() override { editor::setObjectCommandNeighbours(&design); }
    // The neighbours are taken away first, because the design member ends with the fixture while
    // the pointer to it would remain. The form goes next, while the property windows still exist,
    // and the registry is emptied last, since it holds plain pointers to windows the fixture owns.
    void TearDown() override
    {
        editor::setObjectCommandNeighbours(nullptr);
        form.reset();
        editor::clearToolWindows();
    }
    // Opens the page with a picture of the given size for B1S1. The property windows are created
    // but not shown, so one that is visible later was opened by a command.
    void open(QSize pictureSize = QSize(20, 10))
    {
        openEditPage(QString::fromLatin1(kObjectCommandsPage), QStringLiteral("B1S1"), pictureSize);
        // The property windows, as plain windows registered under their class names.
        for (const char *name : {"TfmEgenskBillede", "TfmTekstLabel", "TfmEgenskGif", "TfmShape", "TFmTekst"}) {
            auto window = std::make_unique<QWidget>();
            window->resize(100, 80);
            // The registry gets a plain pointer while ownership moves into the map below. Moving
            // the unique_ptr does not move the widget, so the registered address stays valid.
            editor::registerToolWindow(QLatin1String(name), window.get());
            windows[name] = std::move(window);
        }
    }
    QWidget *control(const char *name) { return form->findChild<QWidget *>(QLatin1String(name)); }
    // The search goes through submenus as well, so an item is found by its object name wherever it
    // sits below the menu. The result is null if there is none, which is why most callers assert
    // it before use.
    QAction *item(QMenu *menu, const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); }
    // Reads the project file from disk again on each call, so a change counts only once the
    // command has written it out. Checks through form->ProjectIni() look at the form's own data
    // instead.
    core::IniDocument savedProject() const
    {
        core::IniDocument doc;
        QFile file(project->projectFile());
        file.open(QIODevice::ReadOnly);
        doc.loadFromBytes(file.readAll());
        return doc;
    }
    /// A double click as a user makes it: a click, then the second press.
    void doubleClick(QWidget *object, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        QTest::mouseClick(object, Qt::LeftButton, held, object->rect().center());
        QTest::mouseDClick(object, Qt::LeftButton, held, object->rect().center());
    }
    // Valid only after open() and for the five names registered there. The map's index operator
    // would add a null entry for another name, and the call on it would then crash.
    bool shown(const char *window) { return windows[window]->isVisible(); }

    // Keyed by class name, as in the tool window registry, and the owner of the windows registered
    // by open().
    std::map<std::string, std::unique_ptr<QWidget>> windows;
    PageDesign design;
    core::ScopedScriptedDialogs dialogs;
};

TEST_F(ObjectCommands, DoubleClicksShowThePropertyWindowOfTheObjectKind)
{
    struct Case
    {
        const char *object;
        bool shift;
        const char *shownWindow; // none: no window shown
    };
    const Case cases[] = {
        {"B1S1", false, "TfmEgenskBillede"},
        {"B1S1", true, nullptr},   // Shift for multi-select only brings the window forward
        {"Q2S1", false, "TfmShape"},
        {"Q1S1", false, nullptr},  // a hotspot has no shape window
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        // Every window is hidden before each case, otherwise one opened by an earlier row would
        // count for the next.
        for (auto &[name, window] : windows)
            window->hide();
        QWidget *object = control(c.object);
        ASSERT_NE(object, nullptr);
        doubleClick(object, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        for (auto &[name, window] : windows)
            EXPECT_EQ(window->isVisible(), c.shownWindow && name == c.shownWindow) << name;
    }
}

TEST_F(ObjectCommands, ALabelPictureOpensTheLabelWindowAndTestModeOpensNothing)
{
    open();
    // A text file under the object's name is what turns the picture into a label here. It is
    // written after the page was opened, and the double click takes it into account without the
    // page being shown again.
    project->writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej");
    doubleClick(control("B1S1"));
    EXPECT_TRUE(shown("TfmTekstLabel"));
    EXPECT_FALSE(shown("TfmEgenskBillede"));

    windows["TfmTekstLabel"]->hide();
    form->setEditMode(false);
    // The object is selected again after the mode change, and the handler is called directly, so
    // neither a lost selection nor mouse handling in test mode can be the reason that nothing
    // opens.
    editor::SelectObjectByName(QStringLiteral("B1S1"));
    editor::Image1DblClick(*form, control("B1S1"));
    EXPECT_FALSE(shown("TfmTekstLabel"));
}

TEST_F(ObjectCommands, ClearOnCloseMakesAReadOnlyFieldWritableAndIsRefusedOutsideEditMode)
{
    open();
    QAction *clear = item(form->PopupMenuText(), "Slettekstvedluk1");
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
    clear->trigger();
    core::IniDocument saved = savedProject();
    // The defaults here are the opposite of the expected values: false where true is expected and
    // true where false is expected. A missing key therefore fails the check instead of passing
    // unnoticed.
    EXPECT_TRUE(saved.readBool(QStringLiteral("T1S1"), QStringLiteral("SletTekst"), false));
    EXPECT_FALSE(saved.readBool(QStringLiteral("T1S1"), QStringLiteral("Readonly"), true));

    clear->trigger(); // toggled off; the field stays writable
    saved = savedProject();
    EXPECT_FALSE(saved.readBool(QStringLiteral("T1S1"), QStringLiteral("SletTekst"), true));
    EXPECT_FALSE(saved.readBool(QStringLiteral("T1S1"), QStringLiteral("Readonly"), true));

    form->setEditMode(false);
    editor::SelectObjectByName(QStringLiteral("T1S1"));
    clear->trigger();
    // Comparing the whole list also shows that the two earlier triggers in edit mode gave no
    // message.
    EXPECT_EQ(dialogs.texts(Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
    // The value is still the false stored by the second trigger, so the refused command changed
    // nothing.
    EXPECT_FALSE(form->ProjectIni().readBool(QStringLiteral("T1S1"), QStringLiteral("SletTekst"), true));
}

TEST_F(ObjectCommands, MuteSilencesAndUnmutesToFullVolume)
{
    open();
    auto *flash = new controls::TFlashPlayerControl2(form->Siden());
    flash->setObjectName(QStringLiteral("F9S1"));
    flash->SetVolume(40);
    // The control is not listed in the page's Objstr, so it is handed over as a widget with an
    // empty name instead of being looked up.
    ASSERT_TRUE(editor::SelectObjectByName(QString(), flash));
    QAction *mute = item(form->PopupMenuFlash(), "Mute1");
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isChecked()); // ticked at start
    // The item is ticked although the volume is 40, so the first trigger must go by the volume and
    // not by the tick: 40 becomes 0 and the tick stays. The second goes from 0 to 100, not back to
    // 40, because the earlier volume is not kept.
    mute->trigger();
    EXPECT_EQ(flash->Volume(), 0);
    EXPECT_TRUE(mute->isChecked());
    mute->trigger();
    EXPECT_EQ(flash->Volume(), 100);
    EXPECT_FALSE(mute->isChecked());
}

TEST_F(ObjectCommands, AWidePictureBecomesThePageTurnArrows)
{
    // The picture is 600 × 300, and each arrow comes out at half of that, 300 × 150. The expected
    // height of 40 equals 80 × 150 / 300, the same proportion as in the next test, where 80 × 20 /
    // 100 gives 16.
    open(QSize(600, 300));
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    item(form->PopupMenuImage(), "Benytsomsideskiftpile1")->trigger();

    EXPECT_EQ(design.arrowHeight, 40);
    EXPECT_EQ(design.right, QSize(300, 150));
    EXPECT_EQ(design.left, QSize(300, 150));
    const QString folder = project->dataFolder() + QStringLiteral("billeder/");
    EXPECT_EQ(QImage(folder + QStringLiteral("right.png")).size(), QSize(300, 150));
    EXPECT_EQ(QImage(folder + QStringLiteral("left.png")).size(), QSize(300, 150));
    // The default is true, so the command must have written SArrows as false to the project file.
    EXPECT_FALSE(savedProject().readBool(QStringLiteral("Project"), QStringLiteral("SArrows"), true));
}

TEST_F(ObjectCommands, TheArrowPicturesAreMirroredAndNarrowOnesKeepTheirSize)
{
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // One red pixel in the top left corner shows the mirroring: column 0 of a picture 100 wide
    // becomes column 100 - 1 - 0 = 99 in the left arrow, while the right arrow keeps it at column
    // 0.
    image.setPixel(0, 0, qRgb(255, 0, 0));
    core::pictures::PngPicture right = core::pictures::PngPicture::fromBitmap(image), left;
    // The first argument is both input and result, the second only a result, and the return value
    // is the arrow height.
    EXPECT_EQ(editor::MakePageArrowPictures(right, left), 16);
    EXPECT_EQ(right.width(), 100);
    EXPECT_EQ(left.toImage().pixel(99, 0), qRgb(255, 0, 0));
    EXPECT_EQ(right.toImage().pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(ObjectCommands, AGifInsertedAsPngKeepsItsSizeAndGivesTheNewPictureItsTransparentColour)
{
    open();
    project->writeDataFile(QStringLiteral("billeder/G1S1.gif"), transparentGif());
    // The GIF file was written after the page had been opened, so the page is shown again to let
    // G1S1 pick it up before the conversion.
    editor::projectNeighbours().ShowPage(1);
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("G1S1")));
    item(form->PopupMenuGif(), "Convert2Png")->trigger();

    // The command leaves the new picture selected, which is how the test learns the name it was
    // given.
    QWidget *picture = form->SelectObject().Ctrl;
    ASSERT_NE(picture, nullptr);
    const QString name = picture->objectName();
    ASSERT_TRUE(name.startsWith(QLatin1Char('B')) && name != QLatin1String("B1S1")) << name.toStdString();
    // The size is that of the object G1S1 on the page, not the 1 × 1 pixels of the file.
    EXPECT_EQ(picture->size(), QSize(40, 30));
    const core::IniDocument saved = form->ProjectIni();
    EXPECT_EQ(saved.readInteger(name, QStringLiteral("TransperantColor"), -1), 0x0000FF); // red as 0x00BBGGRR
    EXPECT_TRUE(saved.readBool(name, QStringLiteral("Transperant"), false));
    // The colour belongs to the new picture only; the GIF object it came from must not get the
    // key.
    EXPECT_FALSE(saved.valueExists(QStringLiteral("G1S1"), QStringLiteral("TransperantColor")));
    EXPECT_FALSE(QFileInfo::exists(project->dataFolder() + QStringLiteral("billeder/temp.png")));
}

TEST_F(ObjectCommands, HiddenMenuAndKeysReachTheSizeCommandsClipboardAndStacking)
{
    open();
    for (const char *name : {"NatSize", "NatSize1", "Straek1", "tilpasTilSide1", "TilPas1"})
        editor::MainMenuItem(form.get(), name)->trigger();
    // The recorded order follows the loop above, so each entry belongs to one item: NatSize and
    // NatSize1 both give natsize, Straek1 gives straek, and tilpasTilSide1 and TilPas1 both give
    // tilpas.
    EXPECT_EQ(design.pictureCommands, (QStringList{"natsize", "natsize", "straek", "tilpas", "tilpas"}));

    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
    qobject_cast<QTextEdit *>(control("T1S1"))->setPlainText(QStringLiteral("Hej med dig"));
    editor::MainMenuItem(form.get(), "EksporterviaClipboard1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hej med dig"));

    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("G1S1")));
    form->findChild<QAction *>(QStringLiteral("acSendToBack"))->trigger();
    // The start of the object list is the back of the stack. Asking with value() gives an empty
    // string for an empty list, so the check fails instead of crashing.
    EXPECT_EQ(form->meObject().value(0), QStringLiteral("G1S1"));
}

TEST_F(ObjectCommands, RecordButtonsAtAButtonAreStoredForEverySelectedButton)
{
    open();
    auto *button = new QWidget(form->Siden());
    button->setObjectName(QStringLiteral("K7S1"));
    button->setGeometry(100, 450, 80, 30);
    ASSERT_TRUE(editor::SelectObjectByName(QString(), button));
    // The list mixes three situations: K7S1 is the selected widget, B1S1 is a picture, and K8S1
    // has no widget on the page. The setting is stored for both K names, even the one without a
    // widget, and B1S1 is passed over.
    form->setMeSelectList({QStringLiteral("K7S1"), QStringLiteral("B1S1"), QStringLiteral("K8S1")});
    QAction *show = item(form->PopupMenuButton(), "ShowRecAtButton");
    ASSERT_NE(show, nullptr);
    show->trigger();
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("K7S1"), QStringLiteral("showRecButtons"), false));
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("K8S1"), QStringLiteral("showRecButtons"), false));
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("B1S1"), QStringLiteral("showRecButtons")));
    EXPECT_TRUE(form->btnRec1()->isVisible());
    show->trigger();
    // Turning the option off stores false and leaves the key in place, as the default of true
    // would otherwise come back.
    EXPECT_FALSE(form->ProjectIni().readBool(QStringLiteral("K7S1"), QStringLiteral("showRecButtons"), true));
    EXPECT_FALSE(form->btnRec1()->isVisible());
}

TEST_F(ObjectCommands, TheLockIconTogglesTheObjectsLock)
{
    open();
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    // The lock label comes with the selection points and is named after the object with an L in
    // front, so it can only be looked up after this call.
    form->CreateSelectionPoints(control("B1S1"));
    auto *lock = form->findChild<QLabel *>(QStringLiteral("LB1S1"));
    ASSERT_NE(lock, nullptr);
    // The unlocked icon serves as the reference: the picture must differ from it after the first
    // click and equal it again after the second.
    const QImage open = lock->pixmap().toImage();
    QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(savedProject().readBool(QStringLiteral("B1S1"), QStringLiteral("Locked"), false));
    EXPECT_NE(lock->pixmap().toImage(), open);
    QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // Unlocking removes the key altogether instead of storing false.
    EXPECT_FALSE(savedProject().valueExists(QStringLiteral("B1S1"), QStringLiteral("Locked")));
    EXPECT_EQ(lock->pixmap().toImage(), open);
}

TEST_F(ObjectCommands, APictureBecomesTheBackgroundByWayOfACopyThatIsGoneAfterwards)
{
    open(QSize(20, 10));
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
    // The count is taken before the first trigger, so the refused attempt must leave it as it is
    // and the successful one must raise it by exactly one.
    const int entries = int(editor::undoStore().history().size());
    QAction *background = item(form->PopupMenuImage(), "Indstsombaggrund1");
    ASSERT_NE(background, nullptr);
    // Without the page design window nothing can change: no undo step is recorded for it.
    background->trigger();
    EXPECT_EQ(int(editor::undoStore().history().size()), entries);
    EXPECT_TRUE(design.background.isEmpty());
    QWidget pageDesign;
    // From here on the page design window counts as present, which is the only thing changed
    // between the refused trigger and the one that works.
    editor::registerToolWindow(QStringLiteral("TSideDesign"), &pageDesign);
    EXPECT_EQ(background->text(), QStringLiteral("Baggrund"));
    auto *useAs = qobject_cast<QMenu *>(background->parent());
    ASSERT_NE(useAs, nullptr);
    EXPECT_EQ(useAs->title(), QStringLiteral("Anvend som"));
    background->trigger();

    EXPECT_EQ(design.backgroundSize, QSize(20, 10)) << "the page design got a readable copy of the picture";
    EXPECT_TRUE(design.background.endsWith(QLatin1String("temp.bmp")));
    EXPECT_FALSE(QFileInfo::exists(design.background));
    EXPECT_FALSE(QFileInfo::exists(project->dataFolder() + QStringLiteral("temp.bmp")));
    ASSERT_EQ(editor::undoStore().history().size(), entries + 1);
    EXPECT_TRUE(editor::undoStore().history().last().contains(QLatin1String("SkiftSideDesign")));
}

TEST_F(ObjectCommands, APastedPictureGoesOnTheButtonOnlyInEditModeAndWithAPictureOnTheClipboard)
{
    open();
    auto *button = new controls::TZelbutton(form->Siden());
    button->setObjectName(QStringLiteral("K7S1"));
    ASSERT_TRUE(editor::SelectObjectByName(QString(), button));
    QAction *paste = item(form->PopupMenuButton(), "Indkopierbillede1");
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->text(), QStringLiteral("Indkopier billede"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    struct Case
    {
        bool editMode;
        bool picture;
        bool pasted;
    };
    // The first two cases each lack one condition, the picture or edit mode, and only the third
    // has both and may reach the button.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.editMode << c.picture);
        design.buttonPictures.clear();
        form->setEditMode(c.editMode);
        // The button is selected again after each mode change, so a refusal cannot come from a
        // missing selection.
        editor::SelectObjectByName(QString(), button);
        if (c.picture)
            QGuiApplication::clipboard()->setImage(picture);
        else
            QGuiApplication::clipboard()->setText(QStringLiteral("ingen billede"));
        paste->trigger();
        EXPECT_EQ(design.buttonPictures, c.pasted ? QStringList{QStringLiteral("K7S1 30x20")} : QStringList{});
    }
}

TEST_F(ObjectCommands, InsertAsTextBoxInsertsABoxStyleLabel)
{
    open();
    QWidget labelWindow;
    auto *box = new QRadioButton(&labelWindow);
    box->setObjectName(QStringLiteral("rbBoxStyle"));
    auto *bubble = new QRadioButton(&labelWindow);
    bubble->setObjectName(QStringLiteral("rbBubbleStyle"));
    // With automatic exclusion on, checking one radio button would clear its sibling by itself. It
    // is off so that the command has to set the box style and clear the bubble style on its own.
    box->setAutoExclusive(false);
    bubble->setAutoExclusive(false);
    bubble->setChecked(true);
    auto *insert = new QPushButton(&labelWindow);
    insert->setObjectName(QStringLiteral("btnInsert"));
    QStringList inserted;
    QObject::connect(insert, &QPushButton::clicked, [&] {
        inserted << QStringLiteral("box %1 bubble %2").arg(box->isChecked()).arg(bubble->isChecked());
    });
    // Takes the place of the plain window that open() registered under this name, because the
    // command needs a window holding the style buttons and the insert button.
    editor::registerToolWindow(QStringLiteral("TfmTekstLabel"), &labelWindow);
    ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("T1S1")));
    QAction *command = item(form->PopupMenuText(), "RedigerEtikette2");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Indsæt som tekstboks"));
    command->trigger();
    // The click handler notes the state at the moment of the click, so both styles must have been
    // set before the insert button was pressed.
    EXPECT_EQ(inserted, QStringList{QStringLiteral("box 1 bubble 0")});

    form->setEditMode(false);
    command->trigger();
    EXPECT_EQ(inserted.size(), 1);
    // The plain window is registered again because labelWindow ends with this function, before
    // TearDown closes the form and clears the registry.
    editor::registerToolWindow(QStringLiteral("TfmTekstLabel"), windows["TfmTekstLabel"].get());
}

TEST_F(ObjectCommands, AFlashStillIsTakenWithoutTheSkinAndBecomesAJpgPicture)
{
    open();
    // The scope has to be in place before the control is created, so that the control gets a fake
    // engine and engines.last points to it.
    test::FakeEngineScope engines;
    auto *flash = new controls::TFlashPlayerControl2(form->Siden());
    flash->setObjectName(QStringLiteral("F9S1"));
    flash->SetBounds(300, 300, 40, 30);
    test::FakeMovieEngine *engine = engines.last;
    ASSERT_NE(engine, nullptr);
    engine->paintRect = QRect(0, 0, 40, 30);
    engine->colour = Qt::blue;
    flash->SetFLVPlaybackSkin(controls::flvsteelskin);
    // Read back from the engine instead of being written out, so the later comparisons hold
    // whatever text the skin is set with.
    const QString steel = engine->variable(QStringLiteral("flv.skin"));
    ASSERT_TRUE(editor::SelectObjectByName(QString(), flash));
    QAction *still = item(form->PopupMenuFlash(), "Udtrkbilledefraflash1");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->text(), QStringLiteral("Udtræk billede fra flash"));
    still->trigger();

    QStringList skins;
    for (const auto &call : engine->callsOf(QStringLiteral("SetVariable")))
        if (call.args.value(0).toString() == QLatin1String("flv.skin"))
            skins << call.args.value(1).toString();
    // An assertion and not an expectation, because the next lines index the list.
    ASSERT_EQ(skins.size(), 3) << "set for the test, taken off for the still, put back";
    EXPECT_NE(skins[1], steel);
    EXPECT_EQ(skins[2], steel);
    EXPECT_EQ(flash->FLVPlaybackSkin(), controls::flvsteelskin);
    QWidget *picture = form->SelectObject().Ctrl;
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->objectName().startsWith(QLatin1Char('B'))) << picture->objectName().toStdString();
    const QString name = picture->objectName();
    EXPECT_EQ(form->ProjectIni().readString(name, QStringLiteral("fileext"), QString()), QStringLiteral(".jpg"));
    const QImage file(project->dataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".jpg"));
    ASSERT_EQ(file.size(), QSize(40, 30));
    // JPEG is lossy, so the pure blue of the engine may come back slightly changed. The middle
    // pixel of the 40 × 30 picture is therefore compared with limits, not with an exact colour.
    EXPECT_LT(qRed(file.pixel(20, 15)), 60);
    EXPECT_GT(qBlue(file.pixel(20, 15)), 200);

    form->setEditMode(false);
    still->trigger();
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

// The still to the clipboard held the movie by a raw pointer across its wait, which runs
// events: an object deleted meanwhile crashed the grab.
TEST_F(ObjectCommands, AFlashDeletedWhileItsStillIsAwaitedPutsNothingOnTheClipboard)
{
    open();
    test::FakeEngineScope engines;
    // QPointer turns null when the object is deleted, which lets both the timer and the final
    // check see whether the control still exists.
    QPointer<controls::TFlashPlayerControl2> flash = new controls::TFlashPlayerControl2(form->Siden());
    flash->setObjectName(QStringLiteral("F9S1"));
    flash->SetBounds(300, 300, 40, 30);
    ASSERT_TRUE(editor::SelectObjectByName(QString(), flash));
    // Emptied first, so an image left on the clipboard earlier cannot be taken for the still.
    QGuiApplication::clipboard()->clear();
    QAction *still = item(form->PopupMenuFlash(), "Udtrkbilledetilklipbordet2");
    ASSERT_NE(still, nullptr);
    // A timer of 0 ms fires as soon as events are processed, which here happens inside the
    // command's wait and so deletes the movie in the middle of it.
    QTimer::singleShot(0, form.get(), [flash] { delete flash.data(); });
    still->trigger();
    // Confirms that the deletion really took place during the trigger, since nothing else in
    // between runs events; without it the clipboard check would prove nothing.
    EXPECT_TRUE(flash.isNull());
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(ObjectCommands, DeleteOfTheVideoMenuRunsTheToolWindowsDelete)
{
    open();
    // The tool window's delete, as the main window fills its slot, is swapped for a counter.
    auto &slot = editor::toolWindowRoutines().deleteSelection;
    const auto real = slot;
    std::vector<bool> deletes;
    slot = [&deletes](bool askFirst) { deletes.push_back(askFirst); };
    QAction *remove = item(form->PopupMenuVideo(), "Slet4");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Slet"));
    EXPECT_EQ(remove->shortcut(), QKeySequence(Qt::Key_Delete));
    remove->trigger();
    // The counter refers to a local vector, so the real routine is put back before that vector
    // goes out of scope.
    slot = real;
    // Exactly one call is expected, with true, so the user is asked before anything is deleted.
    EXPECT_EQ(deletes, std::vector<bool>{true});
}

TEST_F(ObjectCommands, TheObjectMenuItemsAreCaptionedInEnglishEveryOneOfThem)
{
    open();
    core::setUILanguage(core::Language::English);
    editor::TranslateMainForm();
    const std::pair<QMenu *, const char *> animate[] = {
        {form->PopupMenuImage(), "Animerobjekt0"}, {form->PopupMenuText(), "Animerobjekt1"},
        {form->PopupMenuHotSpot(), "Animerobjekt2"}, {form->PopupMenuGif(), "Animerobjekt3"},
        {form->PopupMenuButton(), "Animerobjekt4"}, {form->PopupMenuFlash(), "Animerobjekt5"},
        {form->PopupMenuVideo(), "Animerobjekt6"}};
    QStringList texts;
    for (const auto &[menu, name] : animate) {
        QAction *a = item(menu, name);
        // A missing item adds its own name to the list, so a failed comparison tells which one is
        // absent.
        texts << (a ? a->text() : QStringLiteral("missing ") + QLatin1String(name));
    }
    QStringList danishLeft;
    for (QMenu *menu : {form->PopupMenuImage(), form->PopupMenuText(), form->PopupMenuHotSpot(), form->PopupMenuGif(),
                        form->PopupMenuButton(), form->PopupMenuFlash(), form->PopupMenuVideo()})
        for (QAction *a : menu->findChildren<QAction *>())
            for (const char *danish : {"Programmer", "Egenskaber", "Sæt forrest", "Slet", "Baggrund", "Indsæt som tekstboks"})
                if (a->text() == QString::fromUtf8(danish))
                    danishLeft << a->objectName();
    auto *useAsMenu = qobject_cast<QMenu *>(item(form->PopupMenuImage(), "Indstsombaggrund1")->parent());
    const QString useAs = useAsMenu ? useAsMenu->title() : QString();
    // The language is a global setting, so it is switched back before the results collected above
    // are compared. The last check then also shows that the captions return to Danish.
    core::setUILanguage(core::Language::Danish);
    editor::TranslateMainForm();
    EXPECT_EQ(texts, QStringList(7, QStringLiteral("Animate object")));
    EXPECT_EQ(danishLeft, QStringList{});
    EXPECT_EQ(useAs, QStringLiteral("Use as"));
    EXPECT_EQ(item(form->PopupMenuGif(), "Animerobjekt3")->text(), QStringLiteral("Animer objekt"));
}

TEST_F(ObjectCommands, ProgramItemsOpenTheActionEditorForTheirObjectOrThePage)
{
    open();
    struct Case
    {
        QMenu *menu;
        const char *item;
        const char *caption;
        const char *selected; // before the command
        const char *title;
    };
    // The last row selects B1S1 but expects the title for the page, which shows that the page
    // menu's command does not go by the selected object.
    const Case cases[] = {
        {form->PopupMenuText(), "TilfjHandling1", "Programmer tekstfelt", "T1S1", "Programmering af \"Tekstfelt\""},
        {form->PopupMenuButton(), "TilfjHandling4", "Programmer knap", "K1S1", "Programmering af \"Knap\""},
        {form->PopupMenuImage(), "Handlinger1", "Programmer", "B1S1", "Programmering af \"Billede\""},
        {form->findChild<QMenu *>(QStringLiteral("PopUpSide")), "ProgrammerSide1", "Programmer", "B1S1",
         "Programmering af \"Siden\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(c.menu, nullptr);
        QAction *command = item(c.menu, c.item);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), QString::fromUtf8(c.caption));
        // The same window serves every row, so it is hidden before each command; otherwise it
        // would still be visible from the row before.
        editor::fmStatus()->hide();
        ASSERT_TRUE(editor::SelectObjectByName(QString(), control(c.selected)));
        command->trigger();
        EXPECT_TRUE(editor::fmStatus()->isVisible());
        EXPECT_EQ(editor::fmStatus()->windowTitle(), QString::fromUtf8(c.title));
    }
    editor::fmStatus()->hide();
}

} // namespace
