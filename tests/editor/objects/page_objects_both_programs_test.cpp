// The page objects of one project built by the editor's test mode and by the Viewer, each
// started on the project as its program starts: what the learner meets on the page is the
// same in both programs.

#include "editor/events/page_display_fixture.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/video_overlay.h"
#include "core/base/random_source.h"
#include "core/pictures/picture_fixtures.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/tiny_video.h"
#include "support/waiting_clock_driver.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quorelle;

namespace {

const char *kScreen = "[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=1\n[Side1]\n";

/// A page object's control by its name, in the program that built the page.
using ObjectNamed = std::function<QWidget *(const char *)>;

/// Files a test writes into each program's copy of the project.
using DataFiles = std::function<void(const test::TestProject &)>;

class PageObjectsBothPrograms : public test::PageDisplay
{
protected:
    void TearDown() override
    {
        closeViewer();
        PageDisplay::TearDown();
    }

    /// The editor started on its own copy of the project, page 1 shown in test mode, and what
    /// `look` sees of the page's objects.
    template <typename Look>
    auto inEditor(const QByteArray &projectText, Look look, const DataFiles &files = {})
    {
        project = std::make_unique<test::TestProject>(QString::fromUtf8(projectText));
        writePageList(*project);
        if (files)
            files(*project);
        form = test::StartMainFormOn(project->projectFile());
        EXPECT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        form->setEditMode(false);
        show(1);
        pass(1000);
        const auto seen = look(ObjectNamed([this](const char *name) {
            return form->findChild<QWidget *>(QLatin1String(name));
        }));
        form.reset();
        waits.reset();
        clock.reset();
        return seen;
    }

    /// The Viewer started on another copy as its program starts, page 1 shown and the
    /// start's own waits passed, and what `look` sees of the page's objects.
    template <typename Look>
    auto inViewer(const QByteArray &projectText, Look look, const DataFiles &files = {})
    {
        viewerProject = std::make_unique<test::TestProject>(QString::fromUtf8(projectText));
        writePageList(*viewerProject);
        if (files)
            files(*viewerProject);
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        viewerOpen = true;
        EXPECT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {viewerProject->projectFile()}));
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::TMainform *window = viewer::viewerWindows().Mainform;
        if (window) {
            window->show();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            const viewer::ViewerState &state = viewer::viewerState();
            for (int waited = 0; waited < 5000 && !(state.StartupDone && window->LastSidetal == 1 && !state.PageChanging);
                 waited += 20)
                pass(20);
            EXPECT_EQ(window->LastSidetal, 1) << "the Viewer shows page 1";
            // The window is brought to the front half a second after the start.
            pass(1000);
        }
        const auto seen = look(ObjectNamed([](const char *name) -> QWidget * {
            viewer::TMyObject *node = viewer::FindViewerObject(QLatin1String(name));
            return node ? node->AObject.data() : nullptr;
        }));
        closeViewer();
        return seen;
    }

private:
    static void writePageList(const test::TestProject &copy)
    {
        copy.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nSlut\r\n");
        copy.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    }

    void closeViewer()
    {
        if (!viewerOpen)
            return;
        viewerOpen = false;
        viewer::FreeViewerWindows();
        viewer::viewerMouseHooks() = viewer::ViewerMouseHooks();
        viewer::pageBehaviours() = viewer::PageBehaviours();
        viewer::PageDisplayTiming() = {};
        viewer::resetViewerState();
        waits.reset();
        clock.reset();
    }

    std::unique_ptr<test::TestProject> viewerProject;
    bool viewerOpen = false;
};

/// The point size and italic of what the learner types after clicking into the field.
struct Typed
{
    double points = 0;
    bool italic = false;
};

Typed learnerClicksAndTypes(const ObjectNamed &object)
{
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(object("T1S1"));
    Typed typed;
    if (!field) {
        ADD_FAILURE() << "the field was not built";
        return typed;
    }
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClicks(field, QStringLiteral("ab"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->toPlainText().toStdString(), "ab");
    QTextCursor cursor(field->document());
    cursor.setPosition(1);
    typed.points = cursor.charFormat().font().pointSizeF();
    typed.italic = cursor.charFormat().font().italic();
    return typed;
}

// Text typed into an empty field of an older project takes the font the older keys in its
// section gave, in the editor as in the Viewer, also after the click that put the cursor there.
TEST_F(PageObjectsBothPrograms, AnEmptyFieldOfAnOlderProjectTypesInItsStoredFont)
{
    const QByteArray text = QByteArray(kScreen)
        + "Objstr=T1S1\n[T1S1]\nleft=40\ntop=40\nwidth=300\nheight=80\nReadonly=0\nFontSize=30\nFontStyle=2\n";
    const Typed editor = inEditor(text, learnerClicksAndTypes);
    const Typed viewer = inViewer(text, learnerClicksAndTypes);
    EXPECT_DOUBLE_EQ(editor.points, 30.0);
    EXPECT_TRUE(editor.italic);
    EXPECT_DOUBLE_EQ(viewer.points, editor.points);
    EXPECT_EQ(viewer.italic, editor.italic);
}

// The keyboard is the writable field's once the page shows, also on the page a program starts
// with, unless the page's answer field came before it; an answer field has it in either order.
TEST_F(PageObjectsBothPrograms, AWritableFieldHasTheKeyboardWhenThePageShows)
{
    struct Case
    {
        const char *why;
        const char *page;    // the page's keys
        const char *focused; // the field that has the keyboard, "" for none
    };
    const Case cases[] = {
        {"a writable field alone", "Objstr=T1S1 T2S1\n", "T1S1"},
        {"the answer field comes first", "Objstr=T2S1 T1S1\nTextTarget=T2S1\n", "T2S1"},
        {"the answer field comes last", "Objstr=T1S1 T2S1\nTextTarget=T2S1\n", "T2S1"},
        {"a read-only field only", "Objstr=T2S1\n", ""},
    };
    const auto focusedField = [](const ObjectNamed &object) -> std::string {
        QWidget *any = object("T1S1");
        QWidget *focus = any ? any->window()->focusWidget() : nullptr;
        // A text field's viewport hands its focus to the field.
        while (focus && !qobject_cast<controls::TRichEditWithLinks *>(focus))
            focus = focus->parentWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray text = QByteArray(kScreen) + c.page
            + "[T1S1]\nleft=40\ntop=40\nwidth=300\nheight=80\nReadonly=0\n"
              "[T2S1]\nleft=40\ntop=200\nwidth=300\nheight=80\n";
        const std::string editor = inEditor(text, focusedField);
        const std::string viewer = inViewer(text, focusedField);
        EXPECT_EQ(editor, c.focused);
        EXPECT_EQ(viewer, editor);
    }
}

// A GIF or a movie whose file name differs from the object's name in letter case only, as
// projects made on a system that ignores the case have them, is found by both programs.
TEST_F(PageObjectsBothPrograms, ObjectFilesAreFoundWhateverTheirLetterCase)
{
    const QByteArray text = QByteArray(kScreen)
        + "Objstr=G1S1 F1S1\n[G1S1]\nleft=10\ntop=10\nwidth=40\nheight=20\n"
          "[F1S1]\nleft=100\ntop=10\nwidth=60\nheight=40\n";
    const DataFiles files = [](const test::TestProject &copy) {
        test::GifFrame frame;
        frame.width = 4;
        frame.height = 2;
        frame.indexes.assign(8, 1);
        frame.control = false;
        copy.writeDataFile(QStringLiteral("billeder/g1s1.GIF"),
                           test::gifBytes(4, 2, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                                          {frame}));
        copy.writeDataFile(QStringLiteral("billeder/f1s1.SWF"), "FWS not a real movie");
    };
    struct Built
    {
        bool gifLoaded = false;
        bool movieBuilt = false;
    };
    const auto built = [](const ObjectNamed &object) {
        auto *gif = qobject_cast<controls::TGif *>(object("G1S1"));
        return Built{gif && gif->hasAnimation(), qobject_cast<controls::TFlashPlayerControl2 *>(object("F1S1")) != nullptr};
    };
    const Built editor = inEditor(text, built, files);
    const Built viewer = inViewer(text, built, files);
    EXPECT_TRUE(editor.gifLoaded);
    EXPECT_TRUE(editor.movieBuilt);
    EXPECT_EQ(viewer.gifLoaded, editor.gifLoaded);
    EXPECT_EQ(viewer.movieBuilt, editor.movieBuilt);
}

/// A square picture with a picture on it, so that a resize shows in its pixels.
void writeSquarePicture(const test::TestProject &copy, const QString &name, int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, side / 2, side / 2, Qt::red);
    painter.fillRect(side / 2, side / 2, side / 2, side / 2, Qt::blue);
    painter.end();
    picture.save(copy.dataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".png"));
}

// A button without a stored margin keeps a twentieth of its width, a half going to the even
// neighbour, in both programs: the laid picture is as large and its pixels are the same.
TEST_F(PageObjectsBothPrograms, AButtonPictureKeepsTheSameMarginInBothPrograms)
{
    struct Case
    {
        int width;
        QSize laid; // a square picture on a square button: the width less the margin
    };
    const Case cases[] = {{50, {48, 48}}, {51, {48, 48}}, {70, {66, 66}}, {10, {10, 10}}};
    QByteArray text = QByteArray(kScreen) + "Objstr=K1S1 K2S1 K3S1 K4S1\n";
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("[K%1S1]\nleft=%2\ntop=40\nwidth=%3\nheight=%3\nCaption=\n")
                    .arg(i + 1)
                    .arg(20 + 100 * i)
                    .arg(cases[i].width)
                    .toUtf8();
    const DataFiles files = [](const test::TestProject &copy) {
        for (int i = 1; i <= 4; ++i)
            writeSquarePicture(copy, QStringLiteral("K%1S1").arg(i), 200);
    };
    const auto pictures = [](const ObjectNamed &object) {
        std::vector<QImage> laid;
        for (const char *name : {"K1S1", "K2S1", "K3S1", "K4S1"}) {
            auto *button = qobject_cast<controls::TZelbutton *>(object(name));
            laid.push_back(button ? button->buttonPng() : QImage());
        }
        return laid;
    };
    const std::vector<QImage> editor = inEditor(text, pictures, files);
    const std::vector<QImage> viewer = inViewer(text, pictures, files);
    ASSERT_EQ(editor.size(), viewer.size());
    for (size_t i = 0; i < editor.size(); ++i) {
        SCOPED_TRACE(cases[i].width);
        EXPECT_EQ(editor[i].size(), cases[i].laid);
        EXPECT_EQ(viewer[i].size(), editor[i].size());
        EXPECT_EQ(viewer[i].convertToFormat(QImage::Format_RGB32), editor[i].convertToFormat(QImage::Format_RGB32));
    }
}

// The page's shuffle set trades places in both programs, and each keeps the new places in
// its run-time file.
TEST_F(PageObjectsBothPrograms, TwoShuffledObjectsTradePlacesInBothPrograms)
{
    const QByteArray text = QByteArray(kScreen)
        + "Objstr=K1S1 K2S1\nBLObjects=K1S1 K2S1\n[K1S1]\nleft=40\ntop=60\nwidth=80\nheight=40\n"
          "[K2S1]\nleft=300\ntop=200\nwidth=80\nheight=40\n";
    // The highest draw allowed, the one a shuffle that may leave an entry in place would keep.
    core::RandomSource::setGenerator([](int bound) { return bound - 1; });
    const auto restore = qScopeGuard([] { core::RandomSource::setGenerator({}); });
    const auto places = [](const ObjectNamed &object) {
        std::vector<QPoint> seen;
        for (const char *name : {"K1S1", "K2S1"})
            seen.push_back(object(name) ? object(name)->pos() : QPoint(-1, -1));
        return seen;
    };
    const std::vector<QPoint> editor = inEditor(text, places);
    const std::vector<QPoint> viewer = inViewer(text, places);
    EXPECT_EQ(editor, (std::vector<QPoint>{{300, 200}, {40, 60}}));
    EXPECT_EQ(viewer, editor);
}

// A page with a film that starts itself takes the learner's keys at once in test mode, as
// in the Viewer: the page is built while the film still opens, not after it has.
TEST_F(PageObjectsBothPrograms, APageWithAFilmIsBuiltWhileTheFilmStillOpens)
{
    project = std::make_unique<test::TestProject>(QString::fromUtf8(
        QByteArray(kScreen) + "Objstr=V1S1\n[V1S1]\nleft=10\ntop=10\nwidth=160\nheight=120\nAutostart=1\n"));
    project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nSlut\r\n");
    project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    project->writeDataFile(QStringLiteral("billeder/V1S1.avi"), test::MjpegAviBytes(32, 24, 200));
    form = test::StartMainFormOn(project->projectFile());
    ASSERT_TRUE(form->ProjectIniOpen());
    clock = std::make_unique<test::ManualClockScope>(1000000);
    // Waits on the test clock pass at about its pace, so a build that waited for its film
    // would see the film open first.
    waits = std::make_unique<test::WaitingClockDriver>(1);
    form->setEditMode(false);
    show(1);
    auto *film = form->findChild<controls::TWindowsMediaPlayer2 *>(QStringLiteral("V1S1"));
    ASSERT_TRUE(film);
    EXPECT_EQ(film->playState(), controls::wmppsTransitioning) << "the page did not wait for the film to open";
    waits.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return film->playState() == controls::wmppsPlaying; }, 10000)) << "it plays";
    form.reset();
}

// At scale 1 the page objects look the same to the learner in both programs: the pixels of
// each built picture, GIF, button with its caption, text field with its text, shape and
// waiting film (its first picture, its bar shown) are equal. Shapes and the film let the page
// show through, so the project has the standard page colour every new project is given (the
// two programs' colours for a project without one differ).
TEST_F(PageObjectsBothPrograms, EveryKindIsPixelEqualAtScaleOne)
{
    const QByteArray text = "[StandardSiden]\nForeColor=10638080\n" + QByteArray(kScreen)
        + "Objstr=B1S1 G1S1 K1S1 T1S1 Q1S1 Q2S1 Q3S1 V1S1\n"
          "[B1S1]\nleft=10\ntop=10\nwidth=80\nheight=60\nfileext=.png\n"
          "[G1S1]\nleft=100\ntop=10\nwidth=40\nheight=20\n"
          "[K1S1]\nleft=10\ntop=100\nwidth=120\nheight=60\nCaption=Videre\nColor=65280\n"
          "[T1S1]\nleft=200\ntop=100\nwidth=200\nheight=80\n"
          // An opaque ellipse, a see-through rounded square and a hotspot.
          "[Q1S1]\nleft=10\ntop=200\nwidth=90\nheight=50\nAShape=1\nSShape=3\nOLWidth=3\nPColor=255\nBRColor=65535\n"
          "[Q2S1]\nleft=120\ntop=200\nwidth=61\nheight=61\nAShape=1\nSShape=2\nSurfaceType=0\nOLWidth=2\n"
          "[Q3S1]\nleft=200\ntop=200\nwidth=40\nheight=40\n"
          "[V1S1]\nleft=300\ntop=300\nwidth=160\nheight=120\nAutostart=0\n";
    const DataFiles files = [](const test::TestProject &copy) {
        writeSquarePicture(copy, QStringLiteral("B1S1"), 120);
        writeSquarePicture(copy, QStringLiteral("K1S1"), 90);
        test::GifFrame frame;
        frame.width = 4;
        frame.height = 2;
        frame.indexes = {0, 1, 2, 3, 3, 2, 1, 0};
        frame.control = false;
        copy.writeDataFile(QStringLiteral("billeder/G1S1.gif"),
                           test::gifBytes(4, 2, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                                          {frame}));
        copy.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Hej}");
        copy.writeDataFile(QStringLiteral("billeder/V1S1.avi"), test::MjpegAviBytes(32, 24, 20));
    };
    const char *names[] = {"B1S1", "G1S1", "K1S1", "T1S1", "Q1S1", "Q2S1", "Q3S1", "V1S1"};
    const auto grabbed = [&names](const ObjectNamed &object) {
        std::vector<QImage> pictures;
        for (const char *name : names) {
            QWidget *control = object(name);
            // The command pictures on a film are each program's own: the Viewer's has one more,
            // to play it in the media player, and lays them in another order.
            if (auto *film = qobject_cast<controls::TWindowsMediaPlayer2 *>(control)) {
                controls::RemoveVideoOverlayPictures(control);
                // The film opens on threads of its own: grabbed once its first picture is
                // there, it looks the same in both programs however fast the machine is.
                EXPECT_TRUE(QTest::qWaitFor([film] { return !film->currentFrame().isNull(); }, 5000))
                    << "the waiting film shows its first picture";
                QApplication::processEvents();
            }
            pictures.push_back(control ? control->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage());
        }
        return pictures;
    };
    const std::vector<QImage> editor = inEditor(text, grabbed, files);
    const std::vector<QImage> viewer = inViewer(text, grabbed, files);
    ASSERT_EQ(editor.size(), viewer.size());
    for (size_t i = 0; i < editor.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_FALSE(editor[i].isNull());
        EXPECT_EQ(viewer[i].size(), editor[i].size());
        EXPECT_TRUE(viewer[i] == editor[i]) << "the pixels differ";
    }
}

} // namespace
