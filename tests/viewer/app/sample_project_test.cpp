// The sample project of the README played through the Viewer's own start: the windows made
// as the program makes them, the first start after the window shows, and the page keys.

#include "viewer/viewer_fixture.h"

#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "media/logs/test_log.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"
#include "support/logged_warnings.h"
#include "support/special_files.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include "support/page_run_timer.h"
#include "viewer/pages/viewer_page_player.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

class SampleProject : public viewer::test::ViewerTest
{
protected:
    void TearDown() override
    {
        FreeViewerWindows();
        pageBehaviours() = PageBehaviours();
        PageDisplayTiming() = {};
        media::setSpeechVoice(nullptr);
        ViewerTest::TearDown();
    }

    static QString sampleFile() { return QStringLiteral(QUORELLE_SOURCE_DIR "/examples/Gaarden.qtb"); }

    /// A copy of the sample in a folder of the test's own, with `from` replaced by `to` in its
    /// project file; returns the copy's project file.
    QString changedSample(const QByteArray &from, const QByteArray &to)
    {
        const QString folder = copies.path() + QStringLiteral("/%1/").arg(++copiesMade);
        const QString source = QStringLiteral(QUORELLE_SOURCE_DIR "/examples/");
        for (const QString &file : {QStringLiteral("billeder/B0S1.png"), QStringLiteral("billeder/B0S2.png"),
                                    QStringLiteral("billeder/B1S1.png"), QStringLiteral("billeder/B1S2.png"),
                                    QStringLiteral("tekster/B1S1.txt"), QStringLiteral("tekster/B1S2.txt"),
                                    QStringLiteral("tekster/T0S1.txt"), QStringLiteral("tekster/T0S2.txt"),
                                    QStringLiteral("tekster/sn.qtt"), QStringLiteral("tekster/st.qtt")}) {
            QDir().mkpath(QFileInfo(folder + QStringLiteral("Gaarden/") + file).path());
            QFile::copy(source + QStringLiteral("Gaarden/") + file, folder + QStringLiteral("Gaarden/") + file);
        }
        QDir().mkpath(folder + QStringLiteral("Gaarden/lyd"));
        QFile original(sampleFile());
        EXPECT_TRUE(original.open(QIODevice::ReadOnly));
        QByteArray text = original.readAll();
        EXPECT_TRUE(text.contains(from)) << from.constData();
        text.replace(from, to);
        QFile copy(folder + QStringLiteral("Gaarden.qtb"));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        return copy.fileName();
    }

    /// The Viewer started on the sample, its window shown and active; none when it failed.
    TMainform *startOnSample(const QString &projectFile = sampleFile())
    {
        PageDisplayTiming() = {0, 0, 0};
        if (!CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {projectFile}))
            return nullptr;
        TMainform *w = viewerWindows().Mainform;
        if (!w)
            return nullptr;
        // The first start and the freeing of the arrows after a change come almost at once (a
        // timer of 0 ms never fires).
        w->timer(QStringLiteral("tiLaesInd"))->setInterval(1);
        PageDisplayTiming().arrowsWaitMs = 1;
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }

    /// Shown and ready for the next turn: a turn within the click delay counts for nothing.
    static bool shown(TMainform *w, int page)
    {
        const ViewerState &state = viewerState();
        return QTest::qWaitFor([&] {
            return state.StartupDone && w->LastSidetal == page && !state.PageChanging && w->Frem()->isEnabled()
                && !w->timer(QStringLiteral("tiClickDelay"))->isActive();
        }, 10000);
    }

    core::ScopedScriptedDialogs dialogs;
    QTemporaryDir copies;
    int copiesMade = 0;
};

} // namespace

TEST_F(SampleProject, PageKeysTurnToPageTwoAndBackWithTheArrowsInTheirPlaces)
{
    QFile sample(sampleFile());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray before = sample.readAll();
    sample.close();

    TMainform *w = startOnSample();
    ASSERT_TRUE(w);
    const ViewerState &state = viewerState();
    auto shown = [w](int page) { return SampleProject::shown(w, page); };
    ASSERT_TRUE(shown(1));
    EXPECT_EQ(state.CurrentPage, 1);
    ASSERT_EQ(w->size(), QSize(800, 600));
    // Arrows a fourteenth of the window wide, 20 px from the bottom and the sides.
    EXPECT_TRUE(w->Frem()->isVisible());
    EXPECT_FALSE(w->Tilbage()->isVisible());
    EXPECT_EQ(w->Frem()->geometry(), QRect(723, 523, 57, 57));
    EXPECT_FALSE(w->Frem()->pixmap().isNull());

    QTest::keyClick(w, Qt::Key_PageDown);
    ASSERT_TRUE(shown(2));
    EXPECT_EQ(state.CurrentPage, 2);
    EXPECT_TRUE(w->Frem()->isVisible());
    EXPECT_TRUE(w->Tilbage()->isVisible());
    EXPECT_EQ(w->Tilbage()->geometry(), QRect(20, 523, 57, 57));
    EXPECT_FALSE(w->Tilbage()->pixmap().isNull());

    QTest::keyClick(w, Qt::Key_PageUp);
    ASSERT_TRUE(shown(1));
    EXPECT_EQ(state.CurrentPage, 1);
    EXPECT_TRUE(w->Frem()->isVisible());
    EXPECT_FALSE(w->Tilbage()->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll(), before);
}

namespace {

/// Pixels of two pictures of one size that differ clearly (the edges of drawn text may
/// differ by a shade between two renderings).
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const bool seen = p.alpha() > 127;
            if (seen != (q.alpha() > 127)
                || (seen && (std::abs(p.red() - q.red()) > 64 || std::abs(p.green() - q.green()) > 64
                             || std::abs(p.blue() - q.blue()) > 64)))
                ++count;
        }
    }
    return count;
}

} // namespace

// The editor shows a speech bubble's stored picture; the Viewer draws it anew from its text.
// The sample's stored bubbles were drawn otherwise (a tiny pixel font) and looked different
// in the two programs: what the author sees must be what learners see.
TEST_F(SampleProject, SpeechBubblesLookAsTheEditorShowsThem)
{
    TMainform *w = startOnSample();
    ASSERT_TRUE(w);
    const ViewerState &state = viewerState();
    for (const int page : {1, 2}) {
        if (page == 2)
            QTest::keyClick(w, Qt::Key_PageDown);
        ASSERT_TRUE(shown(w, page));
        const QString name = QStringLiteral("B1S%1").arg(page);
        TMyObject *node = FindViewerObject(name);
        ASSERT_TRUE(node && node->AObject) << qPrintable(name);
        auto *bubble = qobject_cast<controls::TImage2 *>(node->AObject);
        ASSERT_NE(bubble, nullptr);
        const QImage drawn = bubble->picture().convertToFormat(QImage::Format_ARGB32);
        // The editor's picture: the stored one, its magenta see-through, at the stored size.
        QImage shown(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/Gaarden/billeder/") + name + QStringLiteral(".png"));
        ASSERT_FALSE(shown.isNull());
        shown = shown.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == QColor(255, 0, 255))
                    shown.setPixelColor(x, y, Qt::transparent);
        const QSize storedSize(state.ProjectIni.readInteger(name, QStringLiteral("width"), 0),
                               state.ProjectIni.readInteger(name, QStringLiteral("height"), 0));
        EXPECT_EQ(shown.size(), storedSize) << qPrintable(name);
        ASSERT_EQ(drawn.size(), shown.size()) << qPrintable(name);
        EXPECT_LT(differingPixels(drawn, shown), drawn.width() * drawn.height() / 50) << qPrintable(name);
    }
}

// The Viewer makes the shared test log in its window order; its page changes write their
// trace lines there while it is shown, and its button empties it.
TEST_F(SampleProject, PageChangesWriteTheirLinesToTheSharedTestLog)
{
    TMainform *w = startOnSample();
    ASSERT_TRUE(w);
    ASSERT_TRUE(shown(w, 1));
    media::TfmTestLog *log = viewerWindows().fmTest;
    ASSERT_TRUE(log);
    EXPECT_EQ(log->objectName(), QStringLiteral("fmTest"));
    EXPECT_EQ(viewerWindows().testLogMemo, log->Memo1);

    log->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_PageDown);
    ASSERT_TRUE(shown(w, 2));
    EXPECT_TRUE(log->Memo1->toPlainText().startsWith(QLatin1String("Side"))) << qPrintable(log->Memo1->toPlainText());

    QTest::mouseClick(log->Button1, Qt::LeftButton);
    EXPECT_TRUE(log->Memo1->toPlainText().isEmpty());
    // Hidden, it collects nothing.
    log->hide();
    QTest::keyClick(w, Qt::Key_PageUp);
    ASSERT_TRUE(shown(w, 1));
    EXPECT_TRUE(log->Memo1->toPlainText().isEmpty());
}

// A size in a copied or hostile project once crashed the Viewer on a null picture (the largest
// int as the window's width) or kept it filling gigabytes (a million, or an arrow of 60000):
// each starts, shows its first page and draws arrows that fit the window.
struct SizeChange
{
    const char *from;
    const char *to;
};

class AbsurdSizes : public SampleProject, public testing::WithParamInterface<SizeChange>
{
};

TEST_P(AbsurdSizes, StartWithArrowsThatFitTheWindow)
{
    TMainform *w = startOnSample(changedSample(GetParam().from, GetParam().to));
    ASSERT_TRUE(w);
    ASSERT_TRUE(shown(w, 1));
    EXPECT_LE(w->width(), 16384);
    for (QLabel *arrow : {w->Frem(), w->Tilbage()}) {
        EXPECT_LE(arrow->width(), std::max(30, std::min(w->width(), w->height()) / 2));
        EXPECT_FALSE(arrow->pixmap().isNull());
        EXPECT_TRUE(w->rect().contains(arrow->geometry()));
    }
    TMyObject *picture = FindViewerObject(QStringLiteral("B0S1"));
    ASSERT_TRUE(picture && picture->AObject);
    EXPECT_LE(picture->AObject->width(), 16384);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SampleProject, AbsurdSizes,
                         testing::Values(SizeChange{"MainformWidth=800", "MainformWidth=2147483647"},
                                         SizeChange{"MainformWidth=800", "MainformWidth=1000000"},
                                         SizeChange{"MaxSidetal=2", "MaxSidetal=2\nPilFremWidth=60000"},
                                         SizeChange{"width=320", "width=2147483647"}));

// The sample copied from an old stick keeps its name in Latin-1 bytes, which reach the Viewer
// as U+FFFD: it said the file was missing or empty. It says the name cannot be read and
// shows the name as it reads.
TEST_F(SampleProject, AProjectWhoseNameIsNotUtf8IsToldAsUnreadable)
{
    const QString copy = changedSample("Titel=", "Titel=");
    const QString folder = QFileInfo(copy).absolutePath() + QLatin1Char('/');
    const quorelle::test::RawProjectName latin1(folder, QStringLiteral("Gaarden"), "G\xe5rden");
    ASSERT_TRUE(latin1.ok());
    EXPECT_EQ(startOnSample(latin1.given()), nullptr);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
              QStringList{QString::fromUtf8("Projektets navn kan ikke læses, fordi det er skrevet med et ældre tegnsæt. "
                                            "Omdøb projektfilen og mappen med samme navn, og åbn projektet igen:\n")
                          + folder + QString::fromUtf8("Gården.qtb")});
}

// A text field whose file held 20 MB of words kept the Viewer laying it out for most of a
// minute: the page shows at once with the file's first megabyte in the field.
TEST_F(SampleProject, AHugeTextFileShowsItsBeginningAtOnce)
{
    const QString copy = changedSample("Titel=", "Titel=");
    QFile text(QFileInfo(copy).absolutePath() + QStringLiteral("/Gaarden/tekster/T0S1.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray words = "hest ko gris f\xe5r h\xf8ne traktor mark lade stald hund ";
    text.write(words.repeated(20 * 1024 * 1024 / words.size()));
    text.close();

    TMainform *w = startOnSample(copy);
    ASSERT_TRUE(w);
    ASSERT_TRUE(shown(w, 1));
    TMyObject *node = FindViewerObject(QStringLiteral("T0S1"));
    ASSERT_TRUE(node && node->AObject);
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(node->AObject);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->toPlainText().startsWith(QLatin1String("hest ko gris")));
    EXPECT_LE(field->toPlainText().size(), 1024 * 1024);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the Viewer's user is not the author: the log says it";
}

// The desktop's session ends (the session manager's request to quit) while the drive refuses a
// write of the project: the Viewer ends without a question nobody would answer, and the log
// names what could not be saved.
TEST_F(SampleProject, TheSessionsEndWhileTheDriveRefusesAWriteAsksNothingAndLogsWhatIsLost)
{
    TMainform::closingLogoTiming() = {0, 0};
    core::ResetWriteFailures();
    const QString file = changedSample(QByteArrayLiteral("["), QByteArrayLiteral("["));
    TMainform *w = startOnSample(file);
    ASSERT_TRUE(w);
    ASSERT_TRUE(shown(w, 1));
    // The drive goes, and a change of the project is refused.
    const QString folder = QFileInfo(file).absolutePath();
    const QString away = folder + QStringLiteral("-ude");
    ASSERT_TRUE(QDir().rename(folder, away));
    viewerState().ProjectIni.writeString(QStringLiteral("Siden"), QStringLiteral("SoundKey"), QStringLiteral("123"));
    EXPECT_FALSE(core::ReportWrite(viewerState().ProjectIni.updateFile()));
    QCoreApplication::processEvents();
    dialogs.reset();

    quorelle::test::Warnings warnings;
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_TRUE(QTest::qWaitFor([] { return viewerState().Closing; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Question).isEmpty())
        << dialogs.texts(core::ScriptedDialogService::Kind::Question).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(warnings.texts.filter(QStringLiteral("Lost as the Viewer ends, not saved in ") + file).size(), 1)
        << warnings.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QDir().rename(away, folder));
    core::ResetWriteFailures();
    TMainform::closingLogoTiming() = {};
}
