/*
 * Creates objects of each kind on an empty page and follows them through storing, restacking,
 * clearing, reloading and deleting. Creation gives the object a name, a place and a selection, and
 * enters it in the node list, the name list and the page's Objstr, and these must keep the same
 * order. ClearPageObjects followed by LoadPageObjects stands for leaving a page and coming back,
 * so what survives it must have been stored. Film tests also let the players finish opening before
 * they clear the page.
 */
#include "editor/objects/object_factory.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/project/object_names.h"
#include "editor/common/object_selection.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "factory_test_support.h"
#include "support/film_players_open.h"
#include "support/tiny_video.h"

using namespace quorelle;
using namespace quorelle::editor;

namespace {

class ObjectFactory : public test::FactoryTest
{
};

/// The names of the page's controls in stacking order, back-most first.
QStringList stacking(QWidget &window, const QStringList &names)
{
    // Qt keeps child widgets in stacking order, and raising or lowering one moves it in this list,
    // so reading the children in order gives back-most first.
    QStringList order;
    for (QObject *child : window.children()) {
        if (names.contains(child->objectName()))
            order << child->objectName();
    }
    return order;
}

} // namespace

TEST_F(ObjectFactory, NewButtonStandsAtTheCommonPlaceAndForgetsItsPlaceholder)
{
    // The arguments are height and then width: 50 and 200 give a control 200 wide and 50 high.
    QWidget *button = CreateButtonObject(50, 200, true);
    ASSERT_TRUE(button);
    const QString name = button->objectName();
    EXPECT_TRUE(name.startsWith(QLatin1Char('K')) && name.endsWith(QStringLiteral("S1")));
    EXPECT_EQ(button->geometry(), QRect(100, 200, 200, 50)); // 1000 / 10, 800 / 4
    // The prompt is shown on the new button but not stored, as the missing Caption key below
    // shows. After a reload the caption is therefore empty.
    EXPECT_EQ(static_cast<controls::TZelbutton *>(button)->caption(),
              QStringLiteral("Dobbeltklik for at ændre tekst og farve"));
    EXPECT_EQ(main.SelectObject().Ctrl, button);
    EXPECT_EQ(objstr(), name);
    // Read from disk, so the new object is saved at once and does not wait for a first move.
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("width"), 0), 200);
    EXPECT_FALSE(doc().valueExists(name, QStringLiteral("Caption")));
    EXPECT_EQ(undoStore().history().size(), 1);

    ClearPageObjects();
    LoadPageObjects();
    QObject *reloaded = main.widget().findChild<controls::TZelbutton *>(name);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(static_cast<QWidget *>(reloaded)->geometry(), QRect(100, 200, 200, 50));
    EXPECT_TRUE(static_cast<controls::TZelbutton *>(reloaded)->caption().isEmpty());
}

TEST_F(ObjectFactory, HotspotsAndShapesStandInFrontAt100By200)
{
    // An object already on the page, entered in both lists, so that the new ones can be seen to go
    // behind it in the list and so in front of it on the screen.
    main.addObject(QStringLiteral("B0S1"));
    main.setMeObject({QStringLiteral("B0S1")});
    auto *hotspot = static_cast<controls::TManyShape *>(CreateShapeObject(false));
    auto *shape = static_cast<controls::TManyShape *>(CreateShapeObject(true));
    EXPECT_EQ(hotspot->geometry(), QRect(100, 200, 100, 100));
    // The second steps off the first so as not to hide it.
    EXPECT_EQ(shape->geometry(), QRect(130, 230, 100, 100));
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check. The same holds for the shape on the next line.
    EXPECT_FALSE(doc().readBool(hotspot->objectName(), QStringLiteral("AShape"), true));
    EXPECT_TRUE(doc().readBool(shape->objectName(), QStringLiteral("AShape"), false));
    // The hotspot differs from the shape in its stored AShape flag, its outline and its
    // transparent surface, though both are TManyShape.
    EXPECT_EQ(hotspot->outlineColor(), 33023);
    EXPECT_EQ(hotspot->surfaceType(), controls::stBrushTransparent);
    EXPECT_EQ(shape->surfaceType(), controls::stBrushOpaque);
    EXPECT_EQ(doc().readInteger(shape->objectName(), QStringLiteral("BRColor"), 0), 0xFFFFFF);
    EXPECT_EQ(doc().readInteger(shape->objectName(), QStringLiteral("SShape"), 0), 1);
    EXPECT_EQ(nodeNames(), (QStringList{QStringLiteral("B0S1"), hotspot->objectName(), shape->objectName()}));
    EXPECT_EQ(objstr(), nodeNames().join(QLatin1Char(' ')));
    EXPECT_EQ(main.widget().children().last(), shape); // front-most
}

TEST_F(ObjectFactory, RestackingKeepsListNamesObjstrAndScreenInOneOrder)
{
    const QStringList abcd = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    for (const QString &name : abcd)
        main.addObject(name);
    // Adding objects fills the node list alone, so the name list is brought into line before
    // anything is restacked.
    RebuildObjectNameList();

    // The list runs from back to front, so C moves to the head: A B C D becomes C A B D. Nodes,
    // names, Objstr and widgets must all show it.
    SendObjectToBack(QStringLiteral("C"));
    const QStringList cabd = {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")};
    EXPECT_EQ(nodeNames(), cabd);
    EXPECT_EQ(main.meObject(), cabd);
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString()), QStringLiteral("C A B D"));
    EXPECT_EQ(stacking(main.widget(), abcd), cabd);
    // The page is a child of the same window, so sending an object to the back must still leave it
    // in front of the page.
    EXPECT_EQ(main.widget().children().indexOf(main.Siden()), 0); // the page stays behind

    BringObjectToFront(QStringLiteral("C"));
    const QStringList abdc = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("C")};
    EXPECT_EQ(nodeNames(), abdc);
    EXPECT_EQ(stacking(main.widget(), abcd), abdc);
    EXPECT_EQ(objstr(), QStringLiteral("A B D C"));

    // The front-most object to the front, the back-most to the back: nothing is written.
    doc().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("marker"));
    // C is already last and A first. A needless rewrite of Objstr would replace the marker.
    BringObjectToFront(QStringLiteral("C"));
    SendObjectToBack(QStringLiteral("A"));
    EXPECT_EQ(objstr(), QStringLiteral("marker"));
    EXPECT_EQ(nodeNames(), abdc);
}

TEST_F(ObjectFactory, ANameFreedByADeleteIsReusedWithoutInheritingAnything)
{
    QWidget *first = CreateButtonObject(50, 200, true);
    QWidget *second = CreateButtonObject(50, 200, true);
    EXPECT_NE(first->objectName(), second->objectName());
    // The second button's name is kept as a string, since the widget is deleted before the name is
    // compared.
    const QString freed = second->objectName();
    // What a finished object may own: event sounds, a link section and its sound, texts.
    doc().writeString(freed, QStringLiteral("MusKlikVis"), first->objectName());
    // Sections and files are planted under the name with its L and TB prefixes and its sound
    // suffixes, because anything left over would silently belong to the next object given this
    // name.
    doc().writeString(QLatin1Char('L') + freed + QStringLiteral("_1"), QStringLiteral("LinkKlikVis"), QStringLiteral("x"));
    doc().writeString(QStringLiteral("TB") + freed + QStringLiteral("MK"), QStringLiteral("Text"), QStringLiteral("x"));
    for (const QString &f : {freed + QStringLiteral(".wav"), freed + QStringLiteral("SK.mp3"), freed + QStringLiteral("RT.wav"),
                             freed + QStringLiteral("WT.wma"), freed + QStringLiteral("MU.mid"),
                             QLatin1Char('L') + freed + QStringLiteral("_1.wav")})
        main.project().writeDataFile(QStringLiteral("lyd/") + f, "RIFF");
    main.project().writeDataFile(QStringLiteral("billeder/") + freed + QStringLiteral(".png"), "x");

    // The deletion works on the selection, so the second button is selected explicitly.
    main.SelectObject().Ctrl = second;
    DeleteSelectedObject();
    // The counter hands out the freed name again; nothing of the old object comes with it.
    QWidget *third = CreateButtonObject(50, 200, true);
    // This must be the same name, or the checks after it would prove nothing about inheritance.
    EXPECT_EQ(third->objectName(), freed);
    EXPECT_FALSE(doc().valueExists(freed, QStringLiteral("MusKlikVis")));
    EXPECT_FALSE(doc().sectionExists(QLatin1Char('L') + freed + QStringLiteral("_1")));
    EXPECT_FALSE(doc().sectionExists(QStringLiteral("TB") + freed + QStringLiteral("MK")));
    EXPECT_TRUE(QDir(data(QStringLiteral("lyd"))).isEmpty());
    EXPECT_TRUE(QDir(data(QStringLiteral("billeder"))).isEmpty());
    // The reused name is appended at the end, after the first button.
    EXPECT_EQ(objstr(), first->objectName() + QLatin1Char(' ') + freed);

    // Deleting every object and creating one rewrites Objstr with that single name.
    for (const QString &name : main.meObject()) {
        SelectObjectByName(name);
        DeleteSelectedObject();
    }
    EXPECT_FALSE(doc().valueExists(QStringLiteral("Side1"), QStringLiteral("Objstr")));
    QWidget *last = CreateShapeObject(true);
    // With Objstr gone altogether, the new list is just the name, with no blank or old name before
    // it.
    EXPECT_EQ(objstr(), last->objectName());
}

TEST_F(ObjectFactory, ARestoreRunningRecordsNoUndoEntry)
{
    // Creation during a restore must not add steps to the history that is being replayed. Three
    // kinds are made, since each has its own create function.
    undoStore().setUndoIdle(false);
    CreateButtonObject(50, 200, true);
    CreateShapeObject(false);
    CreateTextFieldObject();
    EXPECT_TRUE(undoStore().history().isEmpty());
}

// A field left where it was made keeps its place and size when the page is built again (it
// came back at the loader's default place and width while its keys waited for a first move).
TEST_F(ObjectFactory, ANewTextFieldIsStoredWhereItWasMade)
{
    auto *field = static_cast<controls::TRichEditWithLinks *>(CreateTextFieldObject());
    const QString name = field->objectName();
    EXPECT_EQ(field->geometry(), QRect(100, 200, 300, 200));
    EXPECT_FALSE(field->isReadOnly());
    // The fallback of -1 cannot be mistaken for a stored value, so this proves that the key was
    // written on creation.
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("left"), -1), 100);
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("width"), -1), 300);
    EXPECT_EQ(objstr(), name);
    EXPECT_EQ(undoStore().history().size(), 1);

    // Creating the field may already have triggered handlers, so the record is emptied and the
    // next entry must come from the text change.
    main.clearHandlerCalls();
    field->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(main.handlerCalls().contains(QStringLiteral("Memo1Change:") + name));

    ClearPageObjects();
    LoadPageObjects();
    auto *reloaded = main.widget().findChild<controls::TRichEditWithLinks *>(name);
    ASSERT_TRUE(reloaded);
    // The same rectangle as at creation, this time built from the stored keys alone.
    EXPECT_EQ(reloaded->geometry(), QRect(100, 200, 300, 200));
}

TEST_F(ObjectFactory, EveryKindSurvivesAMoveAndAReloadAndLeavesNothingWhenDeleted)
{
    const QString gif = gifFile(QStringLiteral("anim.gif"));
    const QString movie = file(QStringLiteral("film.flv"), test::MjpegAviBytes(16, 16, 1));
    const QString video = file(QStringLiteral("clip.avi"), test::MjpegAviBytes(16, 16, 1));
    // Pairs a new control with the rectangle it is moved to and the function that stores its keys,
    // so that all kinds can go through one loop.
    struct Made {
        QWidget *control;
        QRect moved;
        void (*writer)(QWidget *);
    };
    // The order is used below by index: names[4] is the GIF, names[5] the flash film and names[6]
    // the video. The rectangles all differ, so a mixed-up reload would show.
    QList<Made> made = {
        {CreateButtonObject(50, 200, true), QRect(10, 20, 120, 40), WriteButtonObjectKeys},
        {CreateShapeObject(true), QRect(30, 40, 60, 70), WriteShapeObjectKeys},
        {CreateShapeObject(false), QRect(50, 60, 80, 90), WriteShapeObjectKeys},
        {CreateTextFieldObject(), QRect(70, 80, 250, 150), WriteTextFieldObjectKeys},
        {CreateGifObject(gif), QRect(90, 100, 45, 30), WriteGifObjectKeys},
        {CreateFlashObject(movie), QRect(110, 120, 160, 90), WriteFlashObjectKeys},
        {CreateVideoObject(video), QRect(130, 140, 320, 304), WriteVideoObjectKeys},
    };
    // The films open before they are moved, cleared and deleted, as the program's event loop
    // lets them: one deleted while it opens waits a second.
    test::LetFilmsOpen();
    QStringList names;
    for (const Made &m : made) {
        ASSERT_TRUE(m.control);
        names << m.control->objectName();
        // Setting the geometry changes just the widget. The kind's writer then puts it in the
        // document, which is what the reload reads.
        m.control->setGeometry(m.moved);
        m.writer(m.control);
    }
    EXPECT_EQ(objstr(), names.join(QLatin1Char(' ')));
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + names[4] + QStringLiteral(".gif")));
    // The film's extension is kept in its section, and the loader needs it to find the file again.
    EXPECT_EQ(doc().readString(names[5], QStringLiteral("ext"), QString()), QStringLiteral(".flv"));
    EXPECT_EQ(doc().readString(names[6], QStringLiteral("ext"), QString()), QStringLiteral(".avi"));

    ClearPageObjects();
    EXPECT_TRUE(main.objectNodes().isEmpty());
    LoadPageObjects();
    // The reloaded films open anew, so they need the same wait before they are deleted.
    test::LetFilmsOpen();
    // An assertion and not an expectation, because the loop below indexes the nodes by position.
    ASSERT_EQ(nodeNames(), names);
    for (int i = 0; i < made.size(); ++i)
        EXPECT_EQ(main.objectNodes()[i]->AObject->geometry(), made[i].moved) << qPrintable(names[i]);

    // Each kind must leave neither a section, in memory or on disk, nor a picture file, so the
    // folder is empty at the end.
    for (const QString &name : names) {
        ASSERT_TRUE(SelectObjectByName(name));
        DeleteSelectedObject();
        EXPECT_FALSE(doc().sectionExists(name));
        EXPECT_FALSE(onDisk().sectionExists(name));
    }
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_FALSE(onDisk().valueExists(QStringLiteral("Side1"), QStringLiteral("Objstr")));
    EXPECT_TRUE(QDir(data(QStringLiteral("billeder"))).isEmpty());
}

TEST_F(ObjectFactory, AProjectThatCannotTakeTheFileGetsNoHalfMadeObject)
{
    // From here on files cannot be stored in the picture folder, so the three kinds that copy a
    // source file have to fail.
    blockPictureFolder();
    const QByteArray before = main.project().projectFileBytes();

    EXPECT_EQ(CreateFlashObject(file(QStringLiteral("m.swf"), "FWS")), nullptr);
    EXPECT_EQ(CreateVideoObject(file(QStringLiteral("v.avi"), "x")), nullptr);
    EXPECT_EQ(CreateGifObject(gifFile(QStringLiteral("g.gif"))), nullptr);
    // One warning for each refused object. The file, the node list and the undo history stay as
    // they were, so no name without a file is left in Objstr.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning).size(), 3);
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_EQ(main.project().projectFileBytes(), before);
    EXPECT_TRUE(undoStore().history().isEmpty());
}

TEST_F(ObjectFactory, AGifThatCannotBeReadIsMadeWithoutAPicture)
{
    // The file starts like a GIF but holds no picture. Unlike a failed copy, this still gives an
    // object, with a warning and no stored file.
    QWidget *gif = CreateGifObject(file(QStringLiteral("broken.gif"), "GIF89a nonsense"));
    ASSERT_TRUE(gif);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning), QStringList{QStringLiteral("Error")});
    EXPECT_FALSE(exists(QStringLiteral("billeder/") + gif->objectName() + QStringLiteral(".gif")));
    EXPECT_EQ(objstr(), gif->objectName());
}

TEST_F(ObjectFactory, ANewVideoTakesItsPicturesProportionsAndPlays)
{
    // The clip is made by ffmpeg, so the test is skipped where that gives no file.
    const QString clip = makeClip(sources.filePath(QStringLiteral("Film.AVI")));
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg could not make a clip";
    setVideoWriterWait(5000);
    auto *player = static_cast<controls::TWindowsMediaPlayer2 *>(CreateVideoObject(clip));
    ASSERT_TRUE(player);
    const QString name = player->objectName();
    EXPECT_EQ(doc().readString(name, QStringLiteral("ext"), QString()), QStringLiteral(".AVI")); // letter case kept
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + name + QStringLiteral(".AVI")));
    EXPECT_EQ(player->pos(), QPoint(100, 200));
    EXPECT_LE(player->width(), 500); // at most half the window
    // The clip is 64 by 48, so the height is three quarters of the width, cut to a whole number,
    // plus 64. A width of 500 would give 375 + 64 = 439.
    EXPECT_EQ(player->height(), int(player->width() * (48.0 / 64)) + 64);
    // The height worked out from the film is the one saved, not a default from before the film was
    // known.
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("height"), 0), player->height());
    EXPECT_FALSE(player->mute());
    EXPECT_EQ(main.SelectObject().Ctrl, player);
    EXPECT_EQ(objstr(), name);
    EXPECT_TRUE(undoStore().history().isEmpty()); // a new video records no undo entry
}

TEST_F(ObjectFactory, AFilmWhoseFileIsMissingKeepsItsPlaceAndItsName)
{
    // The names the counters would hand out next, so a lost name would be given again.
    const QString video = QStringLiteral("V%1S1").arg(core::objectNameCounters().videoCounter());
    const QString flash = QStringLiteral("F%1S1").arg(core::objectNameCounters().flashCounter());
    const QString back = QStringLiteral("K100S1");
    const QString middle = QStringLiteral("K101S1");
    // Stored as the editor stores a page's list, with a leading blank.
    doc().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"),
                      QLatin1Char(' ') + QStringList{back, video, middle, flash}.join(QLatin1Char(' ')));
    for (const QString &name : {back, middle})
        doc().writeInteger(name, QStringLiteral("width"), 80);
    // Section and extension are stored but no film file is written, which is how a lost film looks
    // to the loader.
    doc().writeString(video, QStringLiteral("ext"), QStringLiteral(".avi"));
    doc().writeInteger(video, QStringLiteral("width"), 320);
    doc().writeString(flash, QStringLiteral("ext"), QStringLiteral(".swf"));
    doc().writeInteger(flash, QStringLiteral("width"), 240);
    LoadPageObjects();
    // The films are not built, yet their names must stay in Objstr, and the checks below follow
    // them there.
    ASSERT_EQ(nodeNames(), (QStringList{back, middle})); // the films have no files

    QWidget *button = CreateButtonObject(50, 200, true);
    ASSERT_TRUE(button);
    const QString newButton = button->objectName();
    // The new button goes after the last stored name, and both lost films keep their places
    // between the buttons. The value read back from disk is compared without the leading blank.
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString()),
              QStringList({back, video, middle, flash, newButton}).join(QLatin1Char(' ')));

    // A new film takes a name of its own: the lost one's section and files stay its own.
    QWidget *made = CreateFlashObject(file(QStringLiteral("film.flv"), test::MjpegAviBytes(16, 16, 1)));
    ASSERT_TRUE(made);
    test::LetFilmsOpen();
    const QString newFlash = made->objectName();
    // The counter would have offered the lost film's name. Taking it would overwrite that section,
    // so the old extension and width are checked too.
    EXPECT_NE(newFlash, flash);
    EXPECT_EQ(doc().readString(flash, QStringLiteral("ext"), QString()), QStringLiteral(".swf"));
    EXPECT_EQ(doc().readInteger(flash, QStringLiteral("width"), 0), 240);

    // The list is now video, middle, flash, newButton, newFlash once back has gone. Bringing
    // middle to the front puts it after newFlash, and the lost flash film stays directly behind it
    // in the list, as before.
    ASSERT_TRUE(SelectObjectByName(back));
    DeleteSelectedObject();
    BringObjectToFront(middle);
    // The list keeps the form it was stored in, its leading blank included.
    EXPECT_EQ(objstr(), QLatin1Char(' ') + QStringList({video, newButton, newFlash, middle, flash}).join(QLatin1Char(' ')));

    // Clearing the page forgets every name; with its file back the film is built again.
    ClearPageObjects();
    EXPECT_TRUE(main.meObject().isEmpty());
    // Just the video gets its file back, under its own name and stored extension. The flash film
    // stays lost.
    main.project().writeDataFile(QStringLiteral("billeder/") + video + QStringLiteral(".avi"), test::MjpegAviBytes(16, 16, 1));
    LoadPageObjects();
    test::LetFilmsOpen();
    // The video is built first again, in its old place in the order, and with its stored width of
    // 320 untouched.
    EXPECT_EQ(nodeNames(), (QStringList{video, newButton, newFlash, middle}));
    EXPECT_EQ(doc().readInteger(video, QStringLiteral("width"), 0), 320);
}
