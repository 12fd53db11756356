#include "html_browser_fixture.h"

#include "controls/objects/zel_button.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_bubbles.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

using namespace quorelle;

namespace {

/// Makes a short video with the converter program; false when there is none.
bool makeTestVideo(const QString &file, const char *codec)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    QProcess run;
    run.start(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc=size=64x48:rate=10"), QStringLiteral("-t"), QStringLiteral("1"),
                       QStringLiteral("-c:v"), QLatin1String(codec), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), file});
    return run.waitForFinished(quorelle::test::untilHangMs()) && run.exitCode() == 0 && QFileInfo(file).size() > 0;
}

/// The project of tests/data/web_objects, with one object of every kind, in the browser.
/// Its videos are made by the converter program once for the suite (starting it and encoding
/// were most of each test's time) and copied in just before each pack.
class HtmlObjectsInBrowser : public test::HtmlPackBrowserFixture
{
protected:
    static void SetUpTestSuite()
    {
        videos = std::make_unique<QTemporaryDir>();
        webm = videos->filePath(QStringLiteral("V1S1.webm"));
        mp4 = videos->filePath(QStringLiteral("film.mp4"));
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            return;
        makeTestVideo(webm, "libvpx");
        makeTestVideo(mp4, "libx264");
    }
    static void TearDownTestSuite() { videos.reset(); }

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            GTEST_SKIP() << "no ffmpeg (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(QFileInfo(webm).size() > 0 && QFileInfo(mp4).size() > 0) << "ffmpeg made no test videos";
        // The video service's player is a page of our own server: nothing reaches the internet.
        videoService.route(QStringLiteral("/embed/abc123"), QByteArray("<html><body>klip</body></html>"));
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoEmbedAddress"),
                                        videoService.url("/embed/"));
        packFixture("web_objects", QStringLiteral("Lege"), [this](const QString &folder) {
            ASSERT_TRUE(QFile::copy(webm, folder + QStringLiteral("Lege/billeder/V1S1.webm")));
            ASSERT_TRUE(QFile::copy(mp4, folder + QStringLiteral("Lege/billeder/film.mp4")));
            if (prepareProject)
                prepareProject(folder);
        });
    }
    void TearDown() override
    {
        core::SettingsIni().deleteKey(QStringLiteral("Links"), QStringLiteral("VideoEmbedAddress"));
        HtmlPackBrowserFixture::TearDown();
    }
    QString text(const QString &id)
    {
        return browser.evaluate(QStringLiteral("document.getElementById('%1').textContent").arg(id)).toString();
    }
    QString innerHtml(const QString &id)
    {
        return browser.evaluate(QStringLiteral("document.getElementById('%1').innerHTML").arg(id)).toString();
    }
    /// A change of a test's own to the project before it is packed.
    std::function<void(const QString &)> prepareProject;
    test::TestHttpServer videoService;
    static inline std::unique_ptr<QTemporaryDir> videos;
    static inline QString webm;
    static inline QString mp4;
};

/// The box of the pixels of `ink` (within a small tolerance) inside `area` of `image`,
/// relative to the area's top-left corner.
QRect buttonInkBox(const QImage &image, const QRect &area, QRgb ink)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::abs(qRed(c) - qRed(ink)) < 60 && std::abs(qGreen(c) - qGreen(ink)) < 60 &&
                std::abs(qBlue(c) - qBlue(ink)) < 60)
                box |= QRect(x - area.left(), y - area.top(), 1, 1);
        }
    return box;
}

/// The Viewer showing page 1 of a project in an 800 x 600 window, as its page engine builds it.
class ViewerOnPage
{
public:
    explicit ViewerOnPage(const QString &folder, const QString &name)
    {
        viewer::resetViewerState();
        form = std::make_unique<viewer::TMainform>();
        viewer::viewerWindows().Mainform = form.get();
        pageList = std::make_unique<viewer::TfmSideliste>();
        viewer::viewerWindows().fmSideliste = pageList.get();
        viewer::PageDisplayTiming() = {0, 0, 0};
        form->resize(800, 600);
        viewer::InstallViewerPageEngine();
        viewer::InstallViewerBubbles();
        viewer::ViewerState &state = viewer::viewerState();
        state.ProjectFolder = folder;
        state.ProjectName = name;
        state.ProjectExt = QStringLiteral(".qtb");
        state.ProjectIni = core::IniDocument(folder + name + QStringLiteral(".qtb"));
        state.CurrentPage = 1;
        viewer::Sideskift();
    }
    ~ViewerOnPage()
    {
        viewer::ClearViewerPage();
        pageList.reset();
        form.reset();
        viewer::PageDisplayTiming() = {};
        viewer::resetViewerState();
    }
    controls::TZelbutton *button(const char *name) const
    {
        return form->findChild<controls::TZelbutton *>(QLatin1String(name));
    }

    std::unique_ptr<viewer::TMainform> form;
    std::unique_ptr<viewer::TfmSideliste> pageList;
};

} // namespace

// The text field's picture, the label's and the bubble's texts and the button's two lines
// stand where the project places them; a tag in a label's text is shown as characters.
TEST_F(HtmlObjectsInBrowser, EveryKindIsShownAtItsPlace)
{
    openPage(index());
    const Area a = area();
    const struct
    {
        const char *id;
        double left, top, width, height;
    } placed[] = {{"T1S1", 20, 20, 150, 40},  {"B1S1", 200, 20, 200, 60},   {"B2S1", 420, 20, 160, 60},
                  {"K1S1", 20, 100, 120, 80}, {"T2S1", 260, 100, 200, 60},  {"V1S1", 480, 100, 160, 120},
                  {"Q1S1", 660, 100, 100, 100}, {"B4S1", 20, 320, 80, 60}};
    for (const auto &p : placed) {
        SCOPED_TRACE(p.id);
        const QString id = QLatin1String(p.id);
        EXPECT_EQ(visibility(id), QStringLiteral("visible"));
        const QRectF box = browser.elementBox(id);
        EXPECT_NEAR(box.left(), a.left + p.left * a.scale, 1.0);
        EXPECT_NEAR(box.top(), a.top + p.top * a.scale, 1.0);
        EXPECT_NEAR(box.width(), p.width * a.scale, 1.0);
        EXPECT_NEAR(box.height(), p.height * a.scale, 1.0);
    }
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('T1S1').naturalWidth")).toInt(), 300);
    EXPECT_EQ(text(QStringLiteral("B1S1")), QStringLiteral("Se <b>her</b>"));
    EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('B1S1').querySelector('b')")).isNull());
    EXPECT_TRUE(browser.evaluate(QStringLiteral("document.getElementById('B2S1').classList.contains('bubbleright')")).toBool());

    EXPECT_EQ(innerHtml(QStringLiteral("lbK1S1")), QStringLiteral("Vis<br>billedet"));
    EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('lbK1S1')).fontWeight")).toString(),
              QStringLiteral("700"));
    EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('B1S1')).fontFamily")).toString(),
              QStringLiteral("Arial, \"Liberation Sans\", sans-serif"));

    // The drawings: the text field's box colour and its blue text; the shape's red ellipse.
    const QImage shot = browser.screenshot();
    const QRectF field = browser.elementBox(QStringLiteral("T1S1"));
    EXPECT_EQ(shot.pixel((field.bottomRight() - QPointF(3, 3)).toPoint()), qRgb(255, 255, 0));
    bool blue = false;
    for (int x = int(field.left()); x < int(field.right()) && !blue; ++x)
        for (int y = int(field.top()); y < int(field.bottom()) && !blue; ++y)
            blue = qBlue(shot.pixel(x, y)) > 200 && qRed(shot.pixel(x, y)) < 60 && qGreen(shot.pixel(x, y)) < 60;
    EXPECT_TRUE(blue);
    EXPECT_EQ(shot.pixel(browser.elementBox(QStringLiteral("Q1S1")).center().toPoint()), qRgb(255, 0, 0));

    // The video made by the converter plays in its element.
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('V1S1').duration > 0"), 15000));
}

// A button acts as a picture does; the entry field empties with its erase button; the
// points label counts the page's scoring object once.
TEST_F(HtmlObjectsInBrowser, ButtonsEntryFieldAndPoints)
{
    openPage(index());
    EXPECT_EQ(visibility(QStringLiteral("B3S1")), QStringLiteral("hidden"));
    ASSERT_TRUE(browser.click(QStringLiteral("K1S1")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("getComputedStyle(document.getElementById('B3S1')).visibility === 'visible'")));

    ASSERT_TRUE(browser.click(QStringLiteral("T2S1")));
    browser.evaluate(QStringLiteral("document.getElementById('T2S1').value = 'skrevet'"));
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('T2S1').value")).toString(), QStringLiteral("skrevet"));
    EXPECT_EQ(visibility(QStringLiteral("eraseText")), QStringLiteral("visible"));
    ASSERT_TRUE(browser.click(QStringLiteral("eraseText")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('T2S1').value === ''")));

    EXPECT_EQ(text(QStringLiteral("B4S1label")), QStringLiteral("0"));
    EXPECT_EQ(visibility(QStringLiteral("B4S1label")), QStringLiteral("visible"));
    browser.evaluate(QStringLiteral("qrCountPoint('B4S1'); qrCountPoint('B4S1'); qrCountPoint('B5S1');"));
    EXPECT_EQ(text(QStringLiteral("B4S1label")), QStringLiteral("1"));
}

TEST_F(HtmlObjectsInBrowser, LineReaderStepsItsLines)
{
    openPage(index());
    EXPECT_EQ(visibility(QStringLiteral("sldcontainer")), QStringLiteral("visible"));
    EXPECT_EQ(text(QStringLiteral("sldlabel")), QStringLiteral("Linje et"));
    ASSERT_TRUE(browser.click(QStringLiteral("sldNext")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('sldlabel').textContent === 'Linje to'")));
    ASSERT_TRUE(browser.click(QStringLiteral("sldBack")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('sldlabel').textContent === 'Linje et'")));
    // The settings show the speed, whose choice sets the seconds between lines.
    EXPECT_EQ(visibility(QStringLiteral("sldSpeed")), QStringLiteral("hidden"));
    ASSERT_TRUE(browser.click(QStringLiteral("sldSettings")));
    EXPECT_EQ(visibility(QStringLiteral("sldSpeed")), QStringLiteral("visible"));
    EXPECT_EQ(visibility(QStringLiteral("sldPlay")), QStringLiteral("visible"));
    browser.evaluate(QStringLiteral("var s = document.getElementById('sldSpeed'); s.value = '15'; "
                                    "s.dispatchEvent(new Event('change'));"));
    EXPECT_EQ(browser.evaluate(QStringLiteral("qrSldSeconds")).toInt(), 15);
}

// Presses on linked objects open their pages: the video, the folder of pictures (first
// picture, then the next with its caption), the document and the video service's page.
TEST_F(HtmlObjectsInBrowser, LinkedObjectsOpenTheirPages)
{
    openPage(index());
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("B4S1"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Lege/pages/B4S1_vlink.htm"))) << pageAddress().toStdString();
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('vlink').duration > 0"), 15000));
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("back"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Lege/index.html"))) << pageAddress().toStdString();

    openPage(index());
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("B6S1"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Lege/pages/B6S1_fvlink.htm"))) << pageAddress().toStdString();
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('fvPicture').complete && "
                                               "/\\/Ferie\\/a\\.png$/.test(document.getElementById('fvPicture').src)")));
    EXPECT_EQ(text(QStringLiteral("fvCaption")), QString());
    ASSERT_TRUE(browser.click(QStringLiteral("fvNext")));
    // The picture drawn is asked for once it has loaded, not only once it was named.
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('fvPicture').complete && "
                                               "/\\/Ferie\\/b\\.png$/.test(document.getElementById('fvPicture').src)")));
    EXPECT_EQ(text(QStringLiteral("fvCaption")), QStringLiteral("Stranden \"ved\" huset"));
    const QImage shot = browser.screenshot();
    EXPECT_EQ(shot.pixel(browser.elementBox(QStringLiteral("fvPicture")).center().toPoint()), qRgb(0, 0, 255));

    openPage(index());
    EXPECT_EQ(browser.evaluate(QStringLiteral("qrLinkPageUrl('B5S1')")).toString(), QStringLiteral("pages/data/bog.pdf"));
    EXPECT_TRUE(QFileInfo::exists(pageFile("data/bog.pdf")));
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("B7S1"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Lege/pages/B7S1_y2link.htm"))) << pageAddress().toStdString();
    EXPECT_EQ(browser.evaluate(QStringLiteral("youtubeId + ' ' + cols + 'x' + rows")).toString(), QStringLiteral("abc123 4x2"));
    // Online, the clip plays in the service's player reached by the embed address.
    EXPECT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('player') !== null")));
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('player').src")).toString(),
              videoService.url("/embed/abc123?autoplay=1"));
}

// A button looks in the browser as the Viewer draws it: its face and caption colours, its
// caption's font size and its place (in the middle, or at the top for TAlignV 2), both scaled
// to the page.
TEST_F(HtmlObjectsInBrowser, ButtonsLookAsTheViewerDrawsThem)
{
    openPage(index());
    const QImage shot = browser.screenshot();
    const Area a = area();
    const ViewerOnPage viewerPage(projectFolder, projectName);
    const struct
    {
        const char *id;
        QRgb face;
        QRgb ink;
    } buttons[] = {
        {"K1S1", qRgb(0x80, 0xFF, 0x80), qRgb(0xFF, 0, 0)},
        {"K5S1", qRgb(0xFF, 0xFF, 0), qRgb(0, 0, 0xFF)},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.id);
        const QRect web = browser.elementBox(QLatin1String(b.id)).toRect();
        controls::TZelbutton *drawn = viewerPage.button(b.id);
        ASSERT_NE(drawn, nullptr);
        const QImage grab = drawn->grab().toImage();
        const double viewerScale = viewer::viewerState().ProjectScale;

        const QPoint inside(6, web.height() - 6);
        EXPECT_EQ(QColor(shot.pixel(web.topLeft() + inside)).name().toStdString(), QColor(b.face).name().toStdString());
        EXPECT_EQ(QColor(grab.pixel(6, grab.height() - 6)).name().toStdString(), QColor(b.face).name().toStdString());

        // The caption's ink, in the page's own units, stands within a few pixels.
        const QRect webInk = buttonInkBox(shot, web.adjusted(2, 2, -2, -2), b.ink);
        const QRect viewerInk = buttonInkBox(grab, grab.rect().adjusted(2, 2, -2, -2), b.ink);
        ASSERT_FALSE(webInk.isEmpty());
        ASSERT_FALSE(viewerInk.isEmpty());
        const auto unscaled = [](const QRect &r, double scale) {
            return QRectF(r.left() / scale, r.top() / scale, r.width() / scale, r.height() / scale);
        };
        const QRectF w = unscaled(webInk, a.scale), v = unscaled(viewerInk, viewerScale);
        EXPECT_NEAR(w.center().x(), v.center().x(), 4.0) << "across";
        EXPECT_NEAR(w.center().y(), v.center().y(), 4.0) << "up and down";
        EXPECT_NEAR(w.height(), v.height(), 4.0) << "font size";
        EXPECT_NEAR(w.width(), v.width(), 8.0) << "font";
    }
}

namespace {

/// Compares labels as the browser and the Viewer draw page 1: size, drawn shape and lines.
class HtmlLabelsInBrowser : public HtmlObjectsInBrowser
{
protected:
    /// The pixels of the area that are not the page's colour: the drawn shape.
    static QRect drawn(const QImage &image, const QRect &area)
    {
        const QRgb page = image.pixel(area.topLeft() + QPoint(-3, -3));
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != page)
                    box |= QRect(x - area.left(), y - area.top(), 1, 1);
        return box;
    }
    void expectLabelsAsInTheViewer(std::initializer_list<const char *> ids)
    {
        openPage(index());
        const QImage shot = browser.screenshot();
        const Area a = area();
        const ViewerOnPage viewerPage(projectFolder, projectName);
        const double viewerScale = viewer::viewerState().ProjectScale;
        const QImage viewerShot = viewerPage.form->grab().toImage();
        const auto unscaled = [](const QRect &r, double scale) {
            return QRectF(r.left() / scale, r.top() / scale, r.width() / scale, r.height() / scale);
        };
        const auto expectNear = [](const QRectF &w, const QRectF &v, double tolerance, const char *what) {
            EXPECT_NEAR(w.left(), v.left(), tolerance) << what << " left";
            EXPECT_NEAR(w.top(), v.top(), tolerance) << what << " top";
            EXPECT_NEAR(w.width(), v.width(), tolerance) << what << " width";
            EXPECT_NEAR(w.height(), v.height(), tolerance) << what << " height";
        };
        for (const char *id : ids) {
            SCOPED_TRACE(id);
            const QRect web = browser.elementBox(QLatin1String(id)).toRect();
            const QWidget *control = viewerPage.form->findChild<QWidget *>(QLatin1String(id));
            ASSERT_NE(control, nullptr);
            const QRect viewerBox(control->mapTo(viewerPage.form.get(), QPoint(0, 0)), control->size());
            expectNear(QRectF(0, 0, web.width() / a.scale, web.height() / a.scale),
                       QRectF(0, 0, viewerBox.width() / viewerScale, viewerBox.height() / viewerScale), 3.0, "size");
            expectNear(unscaled(drawn(shot, web), a.scale), unscaled(drawn(viewerShot, viewerBox), viewerScale), 3.0, "shape");
            // The text's ink in the middle fifth across, inside the frame.
            const auto ink = [](const QImage &image, const QRect &box) {
                const QRect middle(box.left() + box.width() * 2 / 5, box.top() + 6, box.width() / 5, box.height() - 12);
                return buttonInkBox(image, middle, qRgb(0, 0, 0));
            };
            const QRectF w = unscaled(ink(shot, web), a.scale), v = unscaled(ink(viewerShot, viewerBox), viewerScale);
            ASSERT_FALSE(w.isEmpty());
            EXPECT_NEAR(w.top(), v.top(), 4.0) << "first line";
            EXPECT_NEAR(w.height(), v.height(), 4.0) << "lines";
        }
    }
};

/// The same project whose bubble has no `BubbelStyle` key: a bubble by default, as in the programs.
class HtmlLabelWithoutStyleKey : public HtmlLabelsInBrowser
{
protected:
    void SetUp() override
    {
        prepareProject = [](const QString &folder) {
            QFile project(folder + QStringLiteral("Lege.qtb"));
            ASSERT_TRUE(project.open(QIODevice::ReadOnly));
            QByteArray text = project.readAll();
            project.close();
            const qsizetype at = text.indexOf("BubbelStyle=1");
            ASSERT_GE(at, 0);
            text.remove(at, text.indexOf('\n', at) + 1 - at);
            ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(project.write(text), text.size());
        };
        HtmlObjectsInBrowser::SetUp();
    }
};

} // namespace

// A box label and a centred two-line bubble with its tail at the lower right look in the
// browser as the Viewer draws them: a picture of their text's size stretched over their box,
// the same drawn shape with its tail, and the lines at the same height.
TEST_F(HtmlLabelsInBrowser, LabelsLookAsTheViewerDrawsThem)
{
    expectLabelsAsInTheViewer({"B1S1", "B2S1"});
    const QImage shot = browser.screenshot();
    // The bubble's tail reaches the lower right corner, in both.
    const QRect bubble = browser.elementBox(QStringLiteral("B2S1")).toRect();
    EXPECT_EQ(drawn(shot, bubble).bottomRight(), QPoint(bubble.width() - 1, bubble.height() - 1)) << "the tail";
    EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('B2S1')).fontFamily")).toString(),
              QStringLiteral("Tahoma, sans-serif"));
}

// A label without the `BubbelStyle` key is a speech bubble, in the Viewer and in the browser
// alike: the same drawn shape with its tail, and the page writer's class says bubble too.
TEST_F(HtmlLabelWithoutStyleKey, LabelWithoutTheKeyIsABubbleInBoth)
{
    expectLabelsAsInTheViewer({"B2S1"});
    const QImage shot = browser.screenshot();
    const QRect bubble = browser.elementBox(QStringLiteral("B2S1")).toRect();
    EXPECT_EQ(drawn(shot, bubble).bottomRight(), QPoint(bubble.width() - 1, bubble.height() - 1)) << "the tail";
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('B2S1').className")).toString(),
              QStringLiteral("bubbleright qrlabel"));
}

namespace {

/// The project whose answer field has a right answer and a font of its own: 43-point bold red
/// Times New Roman, centred, in a field 90 high.
class HtmlAnswerFieldInBrowser : public HtmlObjectsInBrowser
{
protected:
    void SetUp() override
    {
        prepareProject = [](const QString &folder) {
            QFile project(folder + QStringLiteral("Lege.qtb"));
            ASSERT_TRUE(project.open(QIODevice::ReadOnly));
            QByteArray text = project.readAll();
            project.close();
            const qsizetype at = text.indexOf("[T2S1]\n");
            ASSERT_GE(at, 0);
            text.insert(at + 7, "RightText=Kat\nstFontSize=43\nstAlignment=taCenter\nstFontName=Times New Roman\n"
                                "stFontColor=255\nstFontStyle=1\n");
            // Tall enough for a line of the large letters, as the spelling template makes it.
            const qsizetype height = text.indexOf("height=60\n", at);
            ASSERT_GE(height, 0);
            text.replace(height, 10, "height=90\n");
            ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(project.write(text), text.size());
        };
        HtmlObjectsInBrowser::SetUp();
    }
};

} // namespace

// The answer field shows what the learner types as the Viewer shows it: at the field's size,
// alignment, font and colour, scaled with the page; a letter typed stands where the Viewer's
// stands, as large.
TEST_F(HtmlAnswerFieldInBrowser, TypedLettersLookAsInTheViewer)
{
    openPage(index());
    const auto style = [&](const char *property) {
        return browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('T2S1')).%1").arg(QLatin1String(property)))
            .toString();
    };
    const Area a = area();
    EXPECT_EQ(style("textAlign"), QStringLiteral("center"));
    EXPECT_NEAR(style("fontSize").remove(QStringLiteral("px")).toDouble(), 43 * a.scale * 96 / 72, 0.5) << "43 points";
    EXPECT_TRUE(style("fontFamily").startsWith(QStringLiteral("\"Times New Roman\""))) << style("fontFamily").toStdString();
    EXPECT_EQ(style("fontWeight"), QStringLiteral("700"));
    EXPECT_EQ(style("color"), QStringLiteral("rgb(255, 0, 0)"));

    ASSERT_TRUE(browser.click(QStringLiteral("T2S1")));
    ASSERT_TRUE(browser.typeText(QStringLiteral("W")));
    ASSERT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('T2S1').value === 'W'")));
    // The caret blinks: it is taken away before the picture is taken.
    browser.evaluate(QStringLiteral("document.getElementById('T2S1').style.caretColor = 'transparent'"));
    const QImage shot = browser.screenshot();
    const QRect web = browser.elementBox(QStringLiteral("T2S1")).toRect();

    const ViewerOnPage viewerPage(projectFolder, projectName);
    auto *field = viewerPage.form->findChild<QTextEdit *>(QStringLiteral("T2S1"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("W"));
    ASSERT_EQ(field->toPlainText(), QStringLiteral("W"));
    field->setCursorWidth(0);
    const QImage grab = field->grab().toImage();
    const double viewerScale = viewer::viewerState().ProjectScale;
    // The field's frame is the Viewer's grey, not black.
    const QColor viewerFrame = grab.pixelColor(0, grab.height() / 2);
    EXPECT_NE(viewerFrame, QColor(Qt::white)) << "the Viewer frames the field";
    EXPECT_EQ(style("borderLeftColor"),
              QStringLiteral("rgb(%1, %2, %3)").arg(viewerFrame.red()).arg(viewerFrame.green()).arg(viewerFrame.blue()));

    const QRect webInk = buttonInkBox(shot, web.adjusted(2, 2, -2, -2), qRgb(255, 0, 0));
    const QRect viewerInk = buttonInkBox(grab, grab.rect().adjusted(2, 2, -2, -2), qRgb(255, 0, 0));
    ASSERT_FALSE(webInk.isEmpty());
    ASSERT_FALSE(viewerInk.isEmpty());
    const auto unscaled = [](const QRect &r, double scale) {
        return QRectF(r.left() / scale, r.top() / scale, r.width() / scale, r.height() / scale);
    };
    const QRectF w = unscaled(webInk, a.scale), v = unscaled(viewerInk, viewerScale);
    EXPECT_NEAR(w.center().x(), v.center().x(), 4.0) << "across: centred in both";
    EXPECT_NEAR(w.center().y(), v.center().y(), 6.0) << "up and down";
    EXPECT_NEAR(w.height(), v.height(), 3.0) << "font size";
    EXPECT_NEAR(w.width(), v.width(), 4.0) << "font";
}
