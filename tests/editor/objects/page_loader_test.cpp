#include "editor/objects/page_loader.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "editor/fake_main_window.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_build_guard.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/swf_notice.h"
#include "page_fixture.h"
#include "platform/timer.h"
#include "support/film_players_open.h"
#include "support/tiny_video.h"

#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;
using quorelle::test::RecordingNeighbours;

namespace {

// One object of every kind, each at its own place on the page.
const char *const kEveryKind = "[Side1]\n"
                               "Objstr=B0S1 GI0S1 T0S1 K0S1 Q0S1 Q1S1 F0S1 V0S1 V1S1\n"
                               "[B0S1]\nleft=10\ntop=10\nwidth=100\nheight=80\nfileext=.png\n"
                               "[GI0S1]\nleft=120\ntop=10\nwidth=60\nheight=60\n"
                               "[T0S1]\nleft=200\ntop=10\nwidth=200\nheight=100\n"
                               "[K0S1]\nleft=10\ntop=120\nwidth=120\nheight=40\nCaption=OK\nColor=65280\n"
                               "[Q0S1]\nAShape=1\nleft=150\ntop=120\nwidth=100\nheight=100\nBRColor=16711680\n"
                               "SShape=3\nVisObjekt=0\n"
                               "[Q1S1]\nleft=260\ntop=120\nwidth=50\nheight=50\n"
                               "[F0S1]\nleft=10\ntop=240\nwidth=100\nheight=60\n"
                               "[V0S1]\nleft=150\ntop=240\nwidth=160\nheight=120\ncaption=Film\n"
                               "[V1S1]\nleft=320\ntop=240\nwidth=160\nheight=120\nShowControls=0\n";

void writeEveryKindFiles(const test::TestProject &project)
{
    test::writePicture(project, QStringLiteral("billeder/B0S1.png"), Qt::yellow);
    project.writeDataFile(QStringLiteral("billeder/GI0S1.gif"), test::redGif());
    project.writeDataFile(QStringLiteral("tekster/T0S1.txt"), test::rtfText(QStringLiteral("Hej verden")));
    project.writeDataFile(QStringLiteral("billeder/F0S1.swf"), "FWS");
    project.writeDataFile(QStringLiteral("billeder/V0S1.avi"), test::MjpegAviBytes(16, 16, 1));
    project.writeDataFile(QStringLiteral("billeder/V1S1.mp4"), test::MjpegAviBytes(16, 16, 1));
}

/// Each test gets no wait for players to start when they are built and when they are written.
/// The fixture's films are tiny real ones that open at once.
class PageLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setVideoStartWait(0);
        setVideoWriterWait(0);
        resetSwfNotice();
    }
    void TearDown() override
    {
        setVideoStartWait(2000);
        setVideoWriterWait(2000);
    }

    /// Builds the page and lets its films open, as the program's event loop does.
    static void loadPage()
    {
        LoadPageObjects();
        test::LetFilmsOpen();
    }

    core::ScopedScriptedDialogs dialogs;
};

QWidget *control(FakeMainWindow &main, const char *name)
{
    for (PMyObject node = main.FirstObject(); node; node = node->PNext) {
        if (node->Navn == QLatin1String(name))
            return node->AObject;
    }
    return nullptr;
}

QStringList nodeNames(const FakeMainWindow &main)
{
    QStringList names;
    for (PMyObject node : main.objectNodes())
        names << node->Navn;
    return names;
}

/// Index of a control among the main window's children: later ones are drawn in front.
qsizetype stackIndex(FakeMainWindow &main, QWidget *w)
{
    return main.widget().children().indexOf(w);
}

} // namespace

TEST_F(PageLoader, EditModeBuildsEveryKindInPlace)
{
    FakeMainWindow main(QString::fromLatin1(kEveryKind));
    writeEveryKindFiles(main.project());
    RecordingNeighbours neighbours;
    loadPage();

    EXPECT_EQ(nodeNames(main), (QStringList{"B0S1", "GI0S1", "T0S1", "K0S1", "Q0S1", "Q1S1", "F0S1", "V0S1", "V1S1"}));
    const struct {
        const char *name;
        const char *className;
        QRect geometry;
        const char *hint;
        QMenu *menu;
    } cases[] = {
        {"B0S1", "quorelle::controls::TImage2", {10, 10, 100, 80}, "Billede: B0S1, Filtype: png", main.PopupMenuImage()},
        {"GI0S1", "quorelle::controls::TGif", {120, 10, 60, 60}, "Gif: GI0S1, Filtype: Gif", main.PopupMenuGif()},
        {"T0S1", "quorelle::controls::TRichEditWithLinks", {200, 10, 200, 100}, "Tekstfelt: T0S1", main.PopupMenuText()},
        {"K0S1", "quorelle::controls::TZelbutton", {10, 120, 120, 40}, "Knap: K0S1", main.PopupMenuButton()},
        {"Q0S1", "quorelle::controls::TManyShape", {150, 120, 100, 100}, "Figur: Q0S1", main.PopupMenuHotSpot()},
        {"Q1S1", "quorelle::controls::TManyShape", {260, 120, 50, 50}, "Hotspot: Q1S1", main.PopupMenuHotSpot()},
        {"F0S1", "quorelle::controls::TFlashPlayerControl2", {10, 240, 100, 60}, "Flash: F0S1", main.PopupMenuFlash()},
        {"V0S1", "quorelle::controls::TWindowsMediaPlayer2", {150, 240, 160, 120}, "", main.PopupMenuVideo()},
        // In edit mode the control bar always shows, so the stored height stands.
        {"V1S1", "quorelle::controls::TWindowsMediaPlayer2", {320, 240, 160, 120}, "", main.PopupMenuVideo()},
    };
    for (const auto &c : cases) {
        QWidget *w = control(main, c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_STREQ(w->metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        EXPECT_EQ(w->parentWidget(), &main.widget()) << c.name;
        EXPECT_TRUE(w->isVisibleTo(&main.widget())) << c.name; // VisObjekt=0 too, in edit mode
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        EXPECT_EQ(ObjectPopupMenu(w), c.menu) << c.name;
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << c.name;
        EXPECT_EQ(ObjectNodeOf(w)->AObject, w) << c.name;
    }
    auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(control(main, "V0S1"));
    EXPECT_EQ(player->caption(), QStringLiteral("V0S1: Film"));
    EXPECT_TRUE(player->mute());
    EXPECT_EQ(player->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 3);

    // The hotspot lies in front of every other object, though listed before some of them.
    for (const char *name : {"B0S1", "GI0S1", "T0S1", "K0S1", "Q0S1", "F0S1", "V0S1"})
        EXPECT_LT(stackIndex(main, control(main, name)), stackIndex(main, control(main, "Q1S1"))) << name;
    EXPECT_LT(stackIndex(main, control(main, "V1S1")), stackIndex(main, main.Frem()));
    EXPECT_EQ(qobject_cast<controls::TManyShape *>(control(main, "Q1S1"))->outlineStyle(), controls::psDashDot);

    // The last button or text field built is the selection.
    EXPECT_EQ(main.SelectObject().Ctrl, control(main, "K0S1"));
    EXPECT_EQ(neighbours.calls.mid(0, 2), (QStringList{"LoadScanSettings", "LoadPageGridSettings"}));
    EXPECT_FALSE(neighbours.calls.join(QLatin1Char(',')).contains(QLatin1String("Shuffle")));
    EXPECT_TRUE(main.tiSpeekTextboxes()->isActive());
    EXPECT_FALSE(main.tiAnimateGif()->isActive());
    // Flash movies cannot play here: the user is told once, without a download address.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{"Flash-film (SWF) kan ikke afspilles i dette program."});
    // ...and only once a run, however many pages show SWF movies.
    main.clearPage();
    loadPage();
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(PageLoader, AFixturePageRendersEveryKindInPlace)
{
    FakeMainWindow main(QString::fromLatin1(kEveryKind));
    writeEveryKindFiles(main.project());
    main.widget().resize(500, 400);
    QPalette white = main.widget().palette();
    white.setColor(QPalette::Window, Qt::white);
    main.widget().setPalette(white);
    main.widget().setAutoFillBackground(true);
    main.Siden()->hide();
    main.Frem()->hide();
    main.Tilbage()->hide();
    loadPage();

    const QImage page = main.widget().grab().toImage();
    const auto at = [&](int x, int y) { return QColor(page.pixel(x, y)); };
    EXPECT_EQ(at(60, 50), QColor(Qt::yellow));            // picture, stretched
    EXPECT_EQ(at(150, 40), QColor(Qt::red));              // GIF, stretched
    EXPECT_EQ(at(200, 170), QColor(Qt::blue));            // ellipse's centre
    EXPECT_EQ(at(152, 122), QColor(Qt::white));           // ...but not its corner
    EXPECT_EQ(at(20, 140), QColor(0, 255, 0));            // button face
    EXPECT_NE(at(20, 250), QColor(Qt::white));            // the SWF movie's still picture
    int dark = 0;                                          // the text field's words
    for (int y = 10; y < 110; ++y)
        for (int x = 200; x < 400; ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
}

TEST_F(PageLoader, TestModeFollowsVisibilityShufflesAndShowsClickCursors)
{
    FakeMainWindow main(QString::fromLatin1(kEveryKind) + QStringLiteral("[Side2]\nObjstr=K0S2\nBlendMemoryCards=3\n"));
    writeEveryKindFiles(main.project());
    main.setEditMode(false);
    RecordingNeighbours neighbours;
    neighbours.clickable << QStringLiteral("K0S1") << QStringLiteral("Q1S1");
    loadPage();

    EXPECT_FALSE(control(main, "Q0S1")->isVisibleTo(&main.widget()));
    EXPECT_TRUE(control(main, "B0S1")->isVisibleTo(&main.widget()));
    EXPECT_EQ(control(main, "B0S1")->toolTip(), QString());
    EXPECT_EQ(control(main, "K0S1")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(control(main, "B0S1")->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(qobject_cast<controls::TManyShape *>(control(main, "Q1S1"))->outlineStyle(), controls::psClear);
    EXPECT_TRUE(qobject_cast<controls::TGif *>(control(main, "GI0S1"))->animate());
    EXPECT_TRUE(main.tiAnimateGif()->isActive());
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("ShuffleMemoryCards 1")));
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("ShowObjectPopUp B0S1 read")));

    // A film without its control bar is shown 64 pixels shorter; the one with a bar keeps
    // its height and gets the bookmark and full-screen icons.
    EXPECT_EQ(control(main, "V1S1")->height(), 120 - 64);
    EXPECT_EQ(control(main, "V0S1")->height(), 120);
    EXPECT_EQ(control(main, "V0S1")->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);

    main.setCurrentPage(2);
    neighbours.calls.clear();
    LoadPageObjects();
    EXPECT_TRUE(neighbours.calls.contains(QStringLiteral("ShuffleMemoryCards 3")));
    EXPECT_FALSE(neighbours.calls.contains(QStringLiteral("ShuffleMemoryCards 1")));
}

TEST_F(PageLoader, AnObjectShownInItsPopUpIsNotBuiltOnThePage)
{
    FakeMainWindow main(QString::fromLatin1(kEveryKind));
    writeEveryKindFiles(main.project());
    RecordingNeighbours neighbours;
    neighbours.popUps << QStringLiteral("B0S1");
    loadPage();
    EXPECT_EQ(control(main, "B0S1"), nullptr);
    EXPECT_TRUE(control(main, "T0S1"));
}

TEST_F(PageLoader, RepeatedNamesAreBuiltOnceAndObjstrIsRewritten)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=B0S1 T0S1 B0S1\n"));
    // An animation left the object elsewhere on the last showing; the page starts afresh.
    main.UserTempIni().writeInteger(QStringLiteral("B0S1"), QStringLiteral("left"), 500);
    main.UserTempIni().writeInteger(QStringLiteral("B0S1"), QStringLiteral("Increasing"), 1);
    main.UserTempIni().writeInteger(QStringLiteral("K0S1"), QStringLiteral("left"), 5);
    LoadPageObjects();
    EXPECT_TRUE(main.UserTempIni().readSection(QStringLiteral("B0S1")).isEmpty());
    EXPECT_EQ(main.UserTempIni().readInteger(QStringLiteral("K0S1"), QStringLiteral("left"), 0), 5);
    EXPECT_EQ(nodeNames(main), (QStringList{"B0S1", "T0S1"}));
    EXPECT_EQ(main.meObject(), (QStringList{"B0S1", "T0S1"}));
    EXPECT_TRUE(main.project().projectFileBytes().contains("Objstr= B0S1 T0S1\r\n"));
}

TEST_F(PageLoader, APageWithoutObjectsStillRunsTheLastSteps)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nTextTarget=T0S1\n[K5S1]\nFunction=ttt:spellbtn\n"));
    main.setEditMode(false);
    RecordingNeighbours neighbours;
    QWidget *spell = main.addComponent(QStringLiteral("K5S1"));
    LoadPageObjects();
    EXPECT_EQ(main.FirstObject(), nullptr);
    EXPECT_FALSE(main.project().projectFileBytes().contains("Objstr"));
    EXPECT_EQ(neighbours.calls, (QStringList{"LoadScanSettings", "LoadPageGridSettings", "ShuffleMemoryCards 1",
                                             "RefreshObjectList"}));
    EXPECT_EQ(main.spellButton(), spell);
}

TEST_F(PageLoader, MissingFilesBuildWhatTheKindAllows)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=B0S1 GI0S1 V0S1 F0S1 F1S1\n[B0S1]\nfileext=.png\n"));
    main.project().writeDataFile(QStringLiteral("billeder/F1S1.swf"), "FWS");
    main.project().writeDataFile(QStringLiteral("billeder/F1S1.FLV"), "FLV"); // made on Windows
    loadPage();
    // Pictures without their files are built empty; films without theirs are not built but
    // keep their place in the page's list.
    EXPECT_EQ(nodeNames(main), (QStringList{"B0S1", "GI0S1", "F1S1"}));
    EXPECT_TRUE(qobject_cast<controls::TImage2 *>(control(main, "B0S1"))->picture().isNull());
    EXPECT_FALSE(qobject_cast<controls::TGif *>(control(main, "GI0S1"))->hasAnimation());
    EXPECT_EQ(main.meObject(), (QStringList{"B0S1", "GI0S1", "V0S1", "F0S1", "F1S1"}));
    // The FLV film is the one chosen, and it needs no notice.
    EXPECT_TRUE(qobject_cast<controls::TFlashPlayerControl2 *>(control(main, "F1S1"))->Movie().endsWith(QLatin1String("F1S1.FLV")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PageLoader, ObjectEventsReachTheMainWindowsHandlers)
{
    FakeMainWindow main(QString::fromLatin1(kEveryKind));
    writeEveryKindFiles(main.project());
    main.widget().resize(500, 400);
    main.widget().show();
    loadPage();
    main.clearHandlerCalls();

    QTest::mouseClick(control(main, "B0S1"), Qt::LeftButton);
    QTest::mouseClick(control(main, "K0S1"), Qt::LeftButton);
    QTest::mouseDClick(control(main, "Q1S1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // A click's handler runs from the event loop once its release has been handled.
    EXPECT_EQ(main.handlerCalls().join(QLatin1Char(' ')).toStdString(),
              "Image1MouseDown:B0S1 Image1MouseUp:B0S1 "
              "Button1MouseDown:K0S1 Button1MouseUp:K0S1 "
              "Shape1DblClick:Q1S1 Shape1MouseDown:Q1S1 ZelObject1Click:B0S1 Button1Click:K0S1");

    main.clearHandlerCalls();
    QWidget *player = control(main, "V0S1");
    auto icons = player->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel *icon : icons)
        QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(main.handlerCalls().join(QLatin1Char(' ')).toStdString(),
              "btnWindowsVideoPopupClick:V0S1 btnWindowsVideoExtractImageClick:V0S1 "
              "btnWindowsVideoBookmarksPopupClick:V0S1");
    // The icons keep to the lower right corner when the film is resized.
    player->resize(300, 200);
    EXPECT_EQ(icons.last()->pos(), QPoint(300 - 20, 200 - 20));
}

// A command that arrives while the page is being built (the loader lets events run while it
// waits) must not run against a half-built page.
TEST_F(PageLoader, CommandsDuringABuildWaitForItsEnd)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=K0S1\n[K0S1]\nFunction=ttt:spellbtn\n"));
    main.widget().show();
    RecordingNeighbours neighbours;
    QStringList seen;
    neighbours.onRefresh = [&] {
        RunWhenPageBuilt([&] { seen << (main.spellButton() ? QStringLiteral("whole page") : QStringLiteral("half")); });
        QTest::mouseClick(control(main, "K0S1"), Qt::LeftButton);
    };
    LoadPageObjects();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, QStringList{"whole page"});
    EXPECT_EQ(main.handlerCalls(), (QStringList{"Button1MouseDown:K0S1", "Button1MouseUp:K0S1", "Button1Click:K0S1"}));
    EXPECT_FALSE(PageBuilding());
}

TEST_F(PageLoader, ButtonsCaptionsFontsPicturesAndCardBacks)
{
    FakeMainWindow main(QString::fromUtf8("[Side1]\nObjstr=K0S1 K1S1 K2S1 K3S1 K4S1 K5S1\nCWStyle=1\n"
                                          "[K0S1]\nCaption=Dobbeltklik for at ændre tekst og farve\n"
                                          "[K1S1]\nCaption=Staveknap\nTAlignV=2\n"
                                          "[K2S1]\nCRWButton=crw:swap\n"
                                          "[K3S1]\nCaption=ab\nAKey=1\nFontSize=14\nFontName=Arial\nFontStyle=1\n"
                                          "[K4S1]\nwidth=100\nheight=50\nMargen=5\n"
                                          "[K5S1]\nMemValue=2\nCaption=Kat\nwidth=60\nheight=60\n"));
    writePicture(main.project(), QStringLiteral("billeder/K4S1.png"), Qt::red, QSize(200, 50));
    writePicture(main.project(), QStringLiteral("billeder/MemoryBack1.bmp"), Qt::blue, QSize(10, 20));
    main.setPixelsPerInch(120);
    LoadPageObjects();

    const auto button = [&](const char *name) { return qobject_cast<controls::TZelbutton *>(control(main, name)); };
    EXPECT_EQ(button("K0S1")->caption(), QString()); // the new-button placeholder
    EXPECT_EQ(button("K1S1")->caption(), QStringLiteral("Staveknap")); // the author's sign of the spelling button
    EXPECT_EQ(button("K1S1")->textAlignment(), controls::atTop);
    EXPECT_EQ(button("K2S1")->caption(), QStringLiteral("Match"));
    EXPECT_EQ(button("K3S1")->caption(), QStringLiteral("AB"));
    // 14 points at 96 pixels per inch are 11 points on this screen: 11 x 120 / 72 pixels.
    EXPECT_EQ(button("K3S1")->font().pixelSize(), 18);
    EXPECT_TRUE(button("K3S1")->font().bold());
    // The picture keeps its proportions inside the margin (taken once: 100 - 5 wide,
    // 95 x 50 / 200 = 23.75 high); its drawn size is stored.
    EXPECT_EQ(button("K4S1")->buttonPng().size(), QSize(95, 24));
    EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("K4S1"), QStringLiteral("Imgwidth"), 0), 95);
    EXPECT_TRUE(main.project().projectFileBytes().contains("Imgheight=24"));
    // In edit mode a memory card shows its face.
    EXPECT_EQ(button("K5S1")->caption(), QStringLiteral("Kat"));
    EXPECT_TRUE(button("K5S1")->buttonPng().isNull());
    EXPECT_EQ(button("K5S1")->toolTip(), QStringLiteral("Objektnavn: K5S1 (Memoryobjekt: 2)"));

    // Test mode: the card shows the page's card back filling it, without its caption, and
    // letter keys follow the case switch.
    FakeMainWindow testRun(QString::fromUtf8("[Side1]\nObjstr=K5S1 K3S1 K1S1\n[K1S1]\nCaption=Staveknap\n"
                                             "[K5S1]\nMemValue=2\nCaption=Kat\n"
                                             "width=60\nheight=60\n[K3S1]\nCaption=Ab\nAKey=1\n"
                                             "[K2S1]\nCRWButton=crw:swap\n"));
    writePicture(testRun.project(), QStringLiteral("billeder/MemoryBack1.bmp"), Qt::blue, QSize(10, 20));
    testRun.setEditMode(false);
    testRun.setUpperCaseKeys(false);
    LoadPageObjects();
    auto *card = qobject_cast<controls::TZelbutton *>(control(testRun, "K5S1"));
    EXPECT_EQ(card->caption(), QString());
    EXPECT_EQ(card->buttonPng().size(), QSize(60, 60));
    EXPECT_EQ(QColor(card->buttonPng().pixel(30, 30)), QColor(Qt::blue));
    EXPECT_EQ(qobject_cast<controls::TZelbutton *>(control(testRun, "K3S1"))->caption(), QStringLiteral("ab"));
    EXPECT_EQ(qobject_cast<controls::TZelbutton *>(control(testRun, "K1S1"))->caption(), QString());
}

TEST_F(PageLoader, APictureLosesItsTransparentColour)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=B0S1 B1S1\n"
                                            "[B0S1]\nfileext=.png\nTransperant=1\nTransperantColor=255\n"
                                            "[B1S1]\nfileext=.png\nTransperantColor=255\n"));
    for (const char *name : {"B0S1", "B1S1"}) {
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.setPixel(0, 0, qRgb(0, 0, 255));
        picture.save(main.project().dataFolder() + QStringLiteral("billeder/%1.png").arg(QLatin1String(name)));
    }
    LoadPageObjects();
    const QImage keyed = qobject_cast<controls::TImage2 *>(control(main, "B0S1"))->picture();
    EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 0);
    EXPECT_EQ(keyed.pixel(0, 0), qRgb(0, 0, 255));
    // Without `Transperant` the colour stays.
    EXPECT_EQ(qAlpha(qobject_cast<controls::TImage2 *>(control(main, "B1S1"))->picture().pixel(1, 0)), 255);
}

// While a multi-paste runs the pasting leaves the page's order and visibility to itself:
// the per-object step and the hotspots' move to the front wait for the page's next load.
TEST_F(PageLoader, AMultiPasteLeavesTheObjectsAsBuilt)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=Q0S1 B0S1\n[Q0S1]\n[B0S1]\n"));
    main.multiPasteRunning = true;
    LoadPageObjects();
    QWidget *hotspot = control(main, "Q0S1");
    QWidget *picture = control(main, "B0S1");
    ASSERT_TRUE(hotspot && picture);
    EXPECT_FALSE(hotspot->isVisibleTo(&main.widget()));
    EXPECT_FALSE(picture->isVisibleTo(&main.widget()));
    EXPECT_LT(stackIndex(main, hotspot), stackIndex(main, picture));

    main.multiPasteRunning = false;
    PostLoadObject(QStringLiteral("Q0S1"));
    PostLoadObject(QStringLiteral("B0S1"));
    BringHotspotsToFront();
    EXPECT_TRUE(hotspot->isVisibleTo(&main.widget()));
    EXPECT_TRUE(picture->isVisibleTo(&main.widget()));
    EXPECT_GT(stackIndex(main, hotspot), stackIndex(main, picture));
}

namespace {
/// Starts the program's closing when the loader asks about the named object's pop-up.
struct ClosingNeighbours : RecordingNeighbours
{
    ClosingNeighbours(FakeMainWindow &main, const QString &closeAt)
        : main(main)
        , closeAt(closeAt)
    {
    }
    bool ShowObjectPopUp(const QString &name, const QString &mode) override
    {
        if (name == closeAt)
            main.setClosing(true);
        return RecordingNeighbours::ShowObjectPopUp(name, mode);
    }
    FakeMainWindow &main;
    QString closeAt;
};
} // namespace

// Once the program starts closing during the build no further object is built and the
// page is not finished, even when it was the last object that was being built.
TEST_F(PageLoader, ClosingDuringTheBuildStopsIt)
{
    const struct {
        const char *closeAt;
        QStringList built;
    } cases[] = {
        {"B0S1", {"B0S1"}},
        {"T0S1", {"B0S1", "T0S1"}},
    };
    for (const auto &c : cases) {
        FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=B0S1 T0S1\n"));
        ClosingNeighbours neighbours(main, QLatin1String(c.closeAt));
        LoadPageObjects();
        EXPECT_EQ(nodeNames(main), c.built) << c.closeAt;
        EXPECT_FALSE(main.tiSpeekTextboxes()->isActive()) << c.closeAt;
        EXPECT_FALSE(neighbours.calls.contains(QStringLiteral("RefreshObjectList"))) << c.closeAt;
        EXPECT_FALSE(control(main, "B0S1")->isVisibleTo(&main.widget())) << c.closeAt;
    }
}

// Hotspots end in front of every other object, and among themselves keep the page's order;
// a shape is no hotspot and keeps its place.
TEST_F(PageLoader, HotspotsComeToTheFrontInListOrder)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=Q0S1 Q1S1 B0S1 Q2S1\n[Q0S1]\n[Q1S1]\nAShape=1\n"
                                            "[B0S1]\n[Q2S1]\n"));
    LoadPageObjects();
    const auto at = [&](const char *name) { return stackIndex(main, control(main, name)); };
    EXPECT_LT(at("Q1S1"), at("B0S1"));
    EXPECT_LT(at("B0S1"), at("Q0S1"));
    EXPECT_LT(at("Q0S1"), at("Q2S1"));
}

// In test mode a film meant for the video window waits on the temporary parent until the
// window exists and is handed to it; a hidden one is not.
TEST_F(PageLoader, AFullScreenFilmGoesToTheVideoWindowInTestMode)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=V0S1 V1S1\n[V0S1]\nSFullscreen=1\nAutostart=0\n"
                                            "[V1S1]\nSFullscreen=1\nVisObjekt=0\n"));
    main.project().writeDataFile(QStringLiteral("billeder/V0S1.avi"), test::MjpegAviBytes(16, 16, 1));
    main.project().writeDataFile(QStringLiteral("billeder/V1S1.avi"), test::MjpegAviBytes(16, 16, 1));
    main.setEditMode(false);
    loadPage();
    for (const char *name : {"V0S1", "V1S1"}) {
        QWidget *player = control(main, name);
        ASSERT_TRUE(player) << name;
        EXPECT_NE(player->parentWidget(), &main.widget()) << name;
        // Only the bookmarks icon: the full-screen one belongs to films on the page.
        EXPECT_EQ(player->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 1) << name;
    }
    EXPECT_EQ(main.handlerCalls().filter(QStringLiteral("Fullscreen")), QStringList{"btnWindowsVideoFullscreenClick:V0S1"});
}
