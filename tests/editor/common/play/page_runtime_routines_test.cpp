#include "core/play/object_effect_rules.h"
#include "editor/common/play/page_runtime_routines.h"

#include "controls/objects/zel_button.h"
#include "core/base/random_source.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/fake_main_window.h"
#include "editor/png_bytes.h"
#include "editor/recording_video_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

using test::RecordingVideoWindow;

// Registers itself as the program's one set of neighbour windows for as long as it lives, so it
// has to be constructed before the function under test is called. The destructor resets the
// registration to null, which keeps a later test from reaching a destroyed object. Two of them
// alive at once would break this, since the first one destroyed clears the registration of the
// other.
class PageRuntimeRoutinesNeighbours : public editor::EditorWindowNeighbours
{
public:
    PageRuntimeRoutinesNeighbours() { editor::setEditorWindowNeighbours(this); }
    ~PageRuntimeRoutinesNeighbours() override { editor::setEditorWindowNeighbours(nullptr); }
    // Points at a member, so what the code under test records in the video window can be read from
    // the video field afterwards.
    editor::VideoWindowAccess *videoWindow() override { return &video; }
    QWidget *ImageDisplayWindow() override { return &imageWindow; }
    // Counts calls instead of setting a flag, so a test can tell one call from two.
    void SetEventSoundsDone() override { ++soundsDone; }

    RecordingVideoWindow video;
    QWidget imageWindow;
    int soundsDone = 0;
};

/// Draws of a seeded generator for the program's random source, for the scope.
struct SeededDraws
{
    // The same seed gives the same row of draws, so a shuffle can be repeated exactly within one
    // build.
    explicit SeededDraws(quint32 seed)
        : engine(seed)
    {
        // The distribution includes both ends, hence bound - 1: a bound of 3 gives 0, 1 or 2. A
        // bound below 1 would break the distribution's precondition. The lambda holds this, so the
        // object must stay where it is while it is registered.
        core::RandomSource::setGenerator(
            [this](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); });
    }
    // The destructor body runs before the engine member is destroyed, so the lambda is replaced
    // while the engine it uses still exists.
    ~SeededDraws() { core::RandomSource::setGenerator({}); }
    std::mt19937 engine;
};

// Makes the four bars that the highlight draws with, found by their names. They start hidden, so a
// bar that shows later was shown by the code under test. Callers pick bars out by index: 0 top, 1
// bottom, 2 left, 3 right, so the order of the names must not change.
QList<QWidget *> highlightPanels(FakeMainWindow &window)
{
    QList<QWidget *> panels;
    for (const char *name : {"epHighlightTop", "epHighlightBottom", "epHighlightLeft", "epHighlightRight"}) {
        QWidget *panel = window.addComponent(QLatin1String(name));
        panel->hide();
        panels << panel;
    }
    return panels;
}

} // namespace

TEST(PageRuntimeRoutines, InputIsBlockedWhileThePagesTurnThemselves)
{
    FakeMainWindow window(QStringLiteral("[Projekt]\nAutoskift=1\n"));
    EXPECT_FALSE(editor::IsInputBlocked()) << "edit mode";
    // No call before this one set the mode, so the first check relies on the fake starting in edit
    // mode, where Autoskift=1 does not count.
    window.setEditMode(false);
    EXPECT_TRUE(editor::IsInputBlocked());
    // Changes the open project's INI between two calls, so the answer has to be read afresh and
    // not kept from the call before.
    window.ProjectIni().writeBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false);
    EXPECT_FALSE(editor::IsInputBlocked());
    window.setProjectPath(QString(), QString(), QString());
    EXPECT_TRUE(editor::IsInputBlocked()) << "no project open";
}

TEST(PageRuntimeRoutines, HighlightFrameAndShadow)
{
    // The three objects differ in what they test: B1S1 has a click action and style 3, B2S1 a
    // click action and style 2, and B3S1 a style but no click action. The colour 65280 is
    // 0x00FF00, pure green.
    FakeMainWindow window(QStringLiteral("[Project]\nHLFrameColor=65280\n"
                                         "[B1S1]\nMusKlikVis=B2S1\nHighlightStyle=3\nleft=50\ntop=60\n"
                                         "[B2S1]\nMusKlikVis=B1S1\nHighlightStyle=2\n"
                                         "[B3S1]\nHighlightStyle=1\n"));
    // B2S1 has no place in the project text. Its run-time place is written here, and this is where
    // it must stand again after the mouse leaves.
    window.UserTempIni().writeInteger(QStringLiteral("B2S1"), QStringLiteral("left"), 300);
    window.UserTempIni().writeInteger(QStringLiteral("B2S1"), QStringLiteral("top"), 200);
    const QList<QWidget *> panels = highlightPanels(window);
    QWidget *top = panels[0], *bottom = panels[1], *left = panels[2], *right = panels[3];

    QWidget *framed = window.addObject(QStringLiteral("B1S1"));
    framed->setGeometry(50, 60, 100, 40);
    editor::ShowHighlightFrame(framed, false);
    EXPECT_EQ(framed->pos(), QPoint(50, 60)) << "style 3 does not move the object";
    // The bars are 2 pixels thick and lie just outside the object, which covers 100 x 40 from (50,
    // 60). Left starts at 50 - 2 = 48 and is 40 + 2 + 2 = 44 high; right starts at 50 + 100 = 150;
    // bottom starts at 60 + 40 = 100; top and bottom are 100 + 4 = 104 wide.
    EXPECT_EQ(left->geometry(), QRect(48, 58, 2, 44));
    EXPECT_EQ(top->geometry(), QRect(48, 58, 104, 2));
    EXPECT_EQ(bottom->geometry(), QRect(48, 100, 104, 2));
    EXPECT_EQ(right->geometry(), QRect(150, 58, 2, 44));
    for (QWidget *panel : panels) {
        EXPECT_FALSE(panel->isHidden());
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0, 255, 0));
    }
    // The second argument true is the mouse leaving; it has to take down the whole frame.
    editor::ShowHighlightFrame(framed, true);
    for (QWidget *panel : panels)
        EXPECT_TRUE(panel->isHidden());

    // Style 2 presses the object in from its run-time place and shades its right and lower sides.
    QWidget *shaded = window.addObject(QStringLiteral("B2S1"));
    shaded->setGeometry(300, 200, 80, 30);
    editor::ShowHighlightFrame(shaded, false);
    EXPECT_EQ(shaded->pos(), QPoint(302, 202));
    // Reckoned from the moved object: at (302, 202) with size 80 x 30 its lower edge is at 232 and
    // its right edge at 382. Both bars begin 2 pixels further along, at x 304 and y 204, which
    // gives the look of a shadow falling down and to the right.
    EXPECT_EQ(bottom->geometry(), QRect(304, 232, 80, 2));
    EXPECT_EQ(right->geometry(), QRect(382, 204, 2, 30));
    EXPECT_FALSE(bottom->isHidden());
    EXPECT_TRUE(top->isHidden());
    EXPECT_EQ(bottom->palette().color(QPalette::Window), QColor(Qt::black));
    editor::ShowHighlightFrame(shaded, true);
    EXPECT_EQ(shaded->pos(), QPoint(300, 200));

    // A shadow entered while a frame still stands (the frame's leave not come, as when an
    // object opens over another) shows no left or top bar of that frame.
    editor::ShowHighlightFrame(framed, false);
    editor::ShowHighlightFrame(shaded, false);
    EXPECT_TRUE(top->isHidden());
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(bottom->isHidden());
    // Takes the shadow down again; otherwise the bottom bar would still stand when the last check
    // expects it hidden.
    editor::ShowHighlightFrame(shaded, true);

    // Without a click action there is no highlight.
    QWidget *inert = window.addObject(QStringLiteral("B3S1"));
    inert->move(10, 10);
    editor::ShowHighlightFrame(inert, false);
    EXPECT_EQ(inert->pos(), QPoint(10, 10));
    EXPECT_TRUE(bottom->isHidden());
}

TEST(PageRuntimeRoutines, TheMouseOverReadsHighlightStyleByTheEffectWindowsTable)
{
    // Every stored value, the table's and stray ones, shows what the boxes it stands for say.
    for (const char *stored : {"0", "1", "2", "3", "4", "-1", "99", "tekst"}) {
        FakeMainWindow window(QStringLiteral("[B1S1]\nMusKlikVis=B2S1\nleft=50\ntop=60\nHighlightStyle=") + QLatin1String(stored)
                              + QLatin1Char('\n'));
        const QList<QWidget *> panels = highlightPanels(window);
        QWidget *top = panels[0], *bottom = panels[1];
        QWidget *object = window.addObject(QStringLiteral("B1S1"));
        object->setGeometry(50, 60, 100, 40);
        // The expected look is computed from the same INI value by the core table, so this test
        // holds the mouse-over to that table without repeating what each code means.
        const core::HighlightBoxes boxes =
            core::HighlightBoxesFromCode(window.ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("HighlightStyle"), -1));
        editor::ShowHighlightFrame(object, false);
        EXPECT_EQ(object->pos(), boxes.animate ? QPoint(52, 62) : QPoint(50, 60)) << stored;
        EXPECT_EQ(!top->isHidden(), boxes.frame) << stored;
        // The bottom bar serves both the frame and the shadow, while the top bar belongs to the
        // frame alone. That is why the two checks differ.
        EXPECT_EQ(!bottom->isHidden(), boxes.frame || boxes.shadow) << stored;
        editor::ShowHighlightFrame(object, true);
        EXPECT_EQ(object->pos(), QPoint(50, 60)) << stored;
    }
}

TEST(PageRuntimeRoutines, ShuffleBlendObjects)
{
    // The name Gone has no object in the window and must be passed over without disturbing the
    // swap of the other two. B3S1 has a place but is not in BLObjects, so its place must not be
    // handed out.
    const QString ini = QStringLiteral("[Side1]\nBLObjects=B1S1 Gone B2S1\n"
                                       "[B1S1]\nleft=10\ntop=20\n[B2S1]\nleft=300\ntop=400\n[B3S1]\nleft=5\ntop=6\n");
    // Several seeds, because the swap must come out whatever numbers are drawn: with two objects,
    // leaving both where they were is not an accepted result.
    for (quint32 seed : {1u, 2u, 3u, 99u}) {
        FakeMainWindow window(ini);
        window.setEditMode(false);
        QWidget *a = window.addObject(QStringLiteral("B1S1"));
        QWidget *b = window.addObject(QStringLiteral("B2S1"));
        SeededDraws draws(seed);
        editor::ShuffleBlendObjects();
        EXPECT_EQ(a->pos(), QPoint(300, 400)) << "two objects always swap; seed " << seed;
        EXPECT_EQ(b->pos(), QPoint(10, 20));
        // The new places must be stored as well as shown. B1S1 gets the left of B2S1, 300, and
        // B2S1 gets the top of B1S1, 20.
        EXPECT_EQ(window.UserTempIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("left"), 0), 300);
        EXPECT_EQ(window.UserTempIni().readInteger(QStringLiteral("B2S1"), QStringLiteral("top"), 0), 20);
    }

    // One object of the page alone stays; edit mode and DoBlend off shuffle nothing.
    struct Case
    {
        const char *what;
        const char *ini;
        bool editMode;
    };
    // In the first row B2S1 exists in the window but is not listed, so B1S1 has no partner. The
    // other two rows list both objects and differ from a working shuffle by a single setting.
    const Case cases[] = {
        {"one object", "[Side1]\nBLObjects=B1S1 Gone\n[B2S1]\nleft=300\n", false},
        {"edit mode", "[Side1]\nBLObjects=B1S1 B2S1\n[B2S1]\nleft=300\n", true},
        {"DoBlend off", "[Project]\nDoBlend=0\n[Side1]\nBLObjects=B1S1 B2S1\n[B2S1]\nleft=300\n", false},
    };
    for (const Case &c : cases) {
        FakeMainWindow window(QString::fromLatin1(c.ini));
        window.setEditMode(c.editMode);
        QWidget *a = window.addObject(QStringLiteral("B1S1"));
        window.addObject(QStringLiteral("B2S1"));
        // The place (1, 2) occurs nowhere in the INI text, so a move to a stored or a default
        // place would show.
        a->move(1, 2);
        editor::ShuffleBlendObjects();
        EXPECT_EQ(a->pos(), QPoint(1, 2)) << c.what;
        // Stricter than the position check: writing the unchanged place to the temporary INI would
        // fail here too.
        EXPECT_FALSE(window.UserTempIni().sectionExists(QStringLiteral("B1S1"))) << c.what;
    }
}

TEST(PageRuntimeRoutines, ShuffleOfThreeIsAPermutationReplayedBySeed)
{
    const QString ini = QStringLiteral("[Side1]\nBLObjects=B1S1 B2S1 B3S1\n"
                                       "[B1S1]\nleft=1\n[B2S1]\nleft=2\n[B3S1]\nleft=3\n");
    // Builds window, objects and generator anew on each call, so two calls with one seed start
    // from the same state. The result lists the left of B1S1, B2S1 and B3S1 in that order: {2, 3,
    // 1} would mean that B1S1 took the place of B2S1, and so on.
    auto shuffle = [&](quint32 seed) {
        FakeMainWindow window(ini);
        window.setEditMode(false);
        QList<QWidget *> objects{window.addObject(QStringLiteral("B1S1")), window.addObject(QStringLiteral("B2S1")),
                                 window.addObject(QStringLiteral("B3S1"))};
        SeededDraws draws(seed);
        editor::ShuffleBlendObjects();
        QList<int> lefts;
        for (QWidget *o : objects)
            lefts << o->x();
        return lefts;
    };
    for (quint32 seed = 0; seed < 8; ++seed) {
        QList<int> lefts = shuffle(seed);
        // Compared before the sort below, which throws away the order that the replay is about.
        EXPECT_EQ(lefts, shuffle(seed));
        std::sort(lefts.begin(), lefts.end());
        // The three lefts are distinct, so getting 1, 2 and 3 back means that no place was lost or
        // given to two objects.
        EXPECT_EQ(lefts, (QList<int>{1, 2, 3}));
    }
}

TEST(PageRuntimeRoutines, StartVideoFromEvents)
{
    FakeMainWindow window(QStringLiteral("[B1S1]\nStartVideoMusKlik=1\nStartVideoMusInd=0\nStartVideoMusUd=B2S1\n"
                                         "[TL1]\nTimelineInfo=V2S1\n"));
    window.setEditMode(false);
    QWidget *video = window.addObject(QStringLiteral("Video"));
    QWidget *second = window.addObject(QStringLiteral("V2S1"));
    window.addObject(QStringLiteral("B2S1"));
    // Both start hidden, so that being shown is an effect of the start and not the state they were
    // created in.
    video->hide();
    second->hide();

    editor::StartVideoFromTimeline(QStringLiteral("B1S1"), QStringLiteral("StartVideoMusInd"));
    EXPECT_EQ(window.SelectObject().Ctrl, nullptr) << "\"0\" starts nothing";
    editor::StartVideoFromTimeline(QStringLiteral("B1S1"), QStringLiteral("StartVideoMusKlik"));
    EXPECT_EQ(window.SelectObject().Ctrl, video) << "\"1\" is the object named Video";
    EXPECT_FALSE(video->isHidden());
    // For this event the video's name comes from TimelineInfo in the timeline's section; TL1 has
    // no key called etStartNewVideo.
    editor::StartVideoFromTimeline(QStringLiteral("TL1"), QStringLiteral("etStartNewVideo"));
    EXPECT_EQ(window.SelectObject().Ctrl, second);
    EXPECT_FALSE(second->isHidden());
    editor::StartVideoFromTimeline(QStringLiteral("B1S1"), QStringLiteral("StartVideoMusUd"));
    EXPECT_EQ(window.SelectObject().Ctrl->objectName(), QStringLiteral("B2S1")) << "selected, but not a video";
}

TEST(PageRuntimeRoutines, PlayVideoInWindow)
{
    // The start position stands in a section named after the video file, not in the object's, and
    // is written with a decimal comma. B2S1 lacks ExVideoIV, B3S1 climbs out of the folder with
    // "../..", and Side1 holds the page's own video.
    FakeMainWindow window(QStringLiteral("[B1S1]\nExVideoIV=1\nExeFile=film.mp4\n[film.mp4]\nwStartPos=2,5\n"
                                         "[B2S1]\nExeFile=film.mp4\n[B3S1]\nExVideoIV=1\nExeFile=../../film.mp4\n"
                                         "[Side1]\nExVideoIV=1\nExeFile=side.mp4\n"));
    PageRuntimeRoutinesNeighbours neighbours;
    window.Form()->setWindowTitle(QStringLiteral("Quorelle - Prove"));
    QWidget *object = window.addObject(QStringLiteral("B1S1"));
    EXPECT_TRUE(editor::PlayVideoInWindow(object));
    RecordingVideoWindow &video = neighbours.video;
    EXPECT_EQ(video.url, window.project().dataFolder() + QStringLiteral("billeder/film.mp4"));
    // The stored "2,5" must be read as two and a half; stopping at the comma would give 2.
    EXPECT_DOUBLE_EQ(video.position, 2.5);
    EXPECT_FALSE(video.muted);
    EXPECT_EQ(video.videoObject, nullptr);
    EXPECT_EQ(video.linkControl, object);
    EXPECT_EQ(video.normalSize, 1);
    EXPECT_EQ(video.window()->windowTitle(), QStringLiteral("Quorelle - Prove"));
    EXPECT_FALSE(video.window()->isHidden());
    EXPECT_EQ(window.closeMediaPlayerCalls, 1);
    EXPECT_EQ(neighbours.soundsDone, 1);

    EXPECT_FALSE(editor::PlayVideoInWindow(window.addObject(QStringLiteral("B2S1")))) << "no ExVideoIV";
    EXPECT_FALSE(editor::PlayVideoInWindow(window.addObject(QStringLiteral("B3S1"))))
        << "a linked name must stay inside billeder";
    EXPECT_TRUE(editor::PlayVideoInWindow(window.Form())) << "the main window stands for the page";
    EXPECT_TRUE(video.url.endsWith(QStringLiteral("billeder/side.mp4")));
}

TEST(PageRuntimeRoutines, ShowImageFullScreen)
{
    FakeMainWindow window;
    PageRuntimeRoutinesNeighbours neighbours;
    // The function reaches this window through the neighbours and is not handed the labels, so
    // they carry the object names Image1 and Label1. The window is their parent and deletes them.
    auto *image = new QLabel(&neighbours.imageWindow);
    image->setObjectName(QStringLiteral("Image1"));
    auto *label = new QLabel(&neighbours.imageWindow);
    label->setObjectName(QStringLiteral("Label1"));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Large pictures are limited to 90 per cent of the screen height. The limit is computed
    // because the test screen's size varies; a height of 1080 gives 972.
    const int fullHeight = int(std::lround(0.9 * screen.height()));

    window.project().writeDataFile(QStringLiteral("billeder/B1S1.png"), test::pngBytes(40, 30, Qt::blue));
    editor::ShowImageFullScreen(window.addObject(QStringLiteral("B1S1")));
    // Centred at its own size: on a 1920 x 1080 screen the 40 x 30 picture would stand at (940,
    // 525).
    EXPECT_EQ(image->geometry(), QRect((screen.width() - 40) / 2, (screen.height() - 30) / 2, 40, 30))
        << "a small picture is never enlarged";
    EXPECT_EQ(label->text(), QString());
    EXPECT_FALSE(neighbours.imageWindow.isHidden());

    auto *button = new controls::TZelbutton;
    button->setCaption(QStringLiteral("To~ord"));
    // Twice the limit wide and one and a half times the limit high, so the shape is 4:3 and too
    // tall. With a limit of 972 the picture is 1944 x 1458 and has to shrink to 1296 x 972.
    window.project().writeDataFile(QStringLiteral("billeder/K1S1.png"), test::pngBytes(fullHeight * 2, fullHeight * 3 / 2, Qt::blue));
    editor::ShowImageFullScreen(window.addObject(QStringLiteral("K1S1"), button));
    EXPECT_EQ(image->height(), fullHeight);
    EXPECT_EQ(image->width(), int(std::lround(fullHeight * 4.0 / 3.0)));
    // The pixmap itself must be scaled; a label resized around a full-size pixmap would pass the
    // two checks above.
    EXPECT_EQ(image->pixmap().size(), image->size());
    EXPECT_EQ(label->text(), QStringLiteral("Toord"));
    EXPECT_EQ(label->y(), image->y() + image->height() + 5);

    // A marker: showing a picture sets this text, to the caption or to nothing, so "old" surviving
    // proves that the call stopped before that.
    label->setText(QStringLiteral("old"));
    editor::ShowImageFullScreen(window.addObject(QStringLiteral("B9S1")));
    EXPECT_EQ(label->text(), QStringLiteral("old")) << "no picture, nothing shown";

    // A picture that is a link to a file of the user's shows nothing either.
    QTemporaryDir home;
    const QString secret = home.filePath(QStringLiteral("secret.png"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::pngBytes(50, 20, Qt::red));
    file.close();
    // An assertion, because without the link there would be no picture at all and the check below
    // would pass for the wrong reason.
    ASSERT_TRUE(QFile::link(secret, window.project().dataFolder() + QStringLiteral("billeder/K8S1.png")));
    auto *linked = new controls::TZelbutton;
    linked->setCaption(QStringLiteral("Hemmelig"));
    editor::ShowImageFullScreen(window.addObject(QStringLiteral("K8S1"), linked));
    EXPECT_EQ(label->text(), QStringLiteral("old")) << "a picture linked out of the project is not shown";
}

TEST(PageRuntimeRoutines, PageHasVideo)
{
    FakeMainWindow window;
    window.addObject(QStringLiteral("B1S1"));
    EXPECT_FALSE(editor::PageHasVideo());
    // Added in the same way as B1S1, with only the name differing, so the answer must follow from
    // the name.
    window.addObject(QStringLiteral("V1S1"));
    EXPECT_TRUE(editor::PageHasVideo());
}
