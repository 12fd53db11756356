#include "html_browser_fixture.h"

#include "core/play/play_arrow_areas.h"

#include <QJsonArray>

#include <cstdio>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

/// The project of tests/data/web_project in the browser.
class HtmlInBrowser : public test::HtmlPackBrowserFixture
{
protected:
    void SetUp() override { packFixture("web_project", QStringLiteral("Skole")); }
};

} // namespace

// The first page shows its visible pictures where the project places them, scaled to the
// window with the proportions kept, and keeps a hidden one hidden.
TEST_F(HtmlInBrowser, FirstPagePlacesItsObjects)
{
    openPage(index());
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("Skolen"));
    const Area a = area();
    const struct
    {
        const char *id;
        double left, top, width, height;
    } placed[] = {{"B1S1", 100, 50, 200, 150}, {"B3S1", 100, 300, 100, 100}, {"B4S1", 400, 300, 100, 100},
                  {"Q1S1", 600, 50, 100, 100}, {"B5S1", 250, 450, 80, 80}};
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
    EXPECT_EQ(visibility(QStringLiteral("B2S1")), QStringLiteral("hidden"));
    // The first page has a forward arrow only.
    EXPECT_EQ(visibility(QStringLiteral("right")), QStringLiteral("visible"));
    EXPECT_FALSE(browser.evaluate(QStringLiteral("document.getElementById('left') !== null")).toBool());

    // The page colour at the corner; the bitmap's red is see-through, its green square is not;
    // the hotspot draws nothing over the page.
    const QImage shot = browser.screenshot();
    ASSERT_EQ(shot.size(), QSize(800, 600));
    const QRgb page = qRgb(0x66, 0x33, 0x00);
    EXPECT_EQ(shot.pixel(1, 1), page);
    const QRectF bitmap = browser.elementBox(QStringLiteral("B4S1"));
    EXPECT_EQ(shot.pixel((bitmap.topLeft() + QPointF(3, 3)).toPoint()), page);
    const QRgb middle = shot.pixel(bitmap.center().toPoint());
    EXPECT_EQ(qRed(middle), 0);
    EXPECT_GT(qGreen(middle), 150);
    EXPECT_EQ(shot.pixel(browser.elementBox(QStringLiteral("Q1S1")).center().toPoint()), page);
}

// Each page loads only files the package holds, and begins with its doctype: nothing
// before it (a byte-order mark or an empty line would put the browser in quirks mode).
TEST_F(HtmlInBrowser, PagesLoadOnlyWhatIsWrittenAndBeginWithTheirDoctype)
{
    for (const QString &page : {index(), pageFile("2.html")}) {
        SCOPED_TRACE(page.toStdString());
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("<!DOCTYPE html>\r\n"));
        openPage(page);
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.compatMode")).toString(), QStringLiteral("CSS1Compat"));
        const QJsonArray loaded = browser
                                      .evaluate(QStringLiteral("[...document.scripts].map(s => s.src).concat("
                                                               "[...document.querySelectorAll('link[href]')].map(l => l.href),"
                                                               "[...document.images].map(i => i.src))"
                                                               ".filter(u => u.startsWith('file:'))"))
                                      .toArray();
        // The seven scripts and the style sheet at least, the pictures besides.
        EXPECT_GT(loaded.size(), 8);
        for (const QJsonValue &url : loaded)
            EXPECT_TRUE(QFileInfo::exists(QUrl(url.toString()).toLocalFile())) << url.toString().toStdString();
    }
    EXPECT_TRUE(browser.consoleErrors().isEmpty()) << browser.consoleErrors().join(QLatin1Char('\n')).toStdString();

    // The console check sees a failed load: the same page without one of its scripts.
    QFile::remove(root + projectName + QStringLiteral("/pages/data/userscript.js"));
    test::HeadlessBrowser missing;
    ASSERT_TRUE(missing.start(800, 600)) << missing.error().toStdString();
    ASSERT_TRUE(missing.open(index())) << missing.error().toStdString();
    EXPECT_TRUE(missing.waitFor(QStringLiteral("typeof qrCurrentPage === 'string' && qrCurrentPage !== ''")));
    EXPECT_TRUE(missing.consoleErrors().join(QLatin1Char(' ')).contains(QLatin1String("userscript.js")))
        << missing.consoleErrors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(HtmlInBrowser, ArrowsTurnThePages)
{
    openPage(index());
    // The arrow's tip names the page it turns to.
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('right').title")).toString(), QStringLiteral("Side2"));
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("right"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Skole/pages/2.html"))) << pageAddress().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("qrCurrentPage === '2'")));
    EXPECT_EQ(visibility(QStringLiteral("B1S2")), QStringLiteral("visible"));
    EXPECT_EQ(visibility(QStringLiteral("left")), QStringLiteral("visible"));
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("left"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Skole/index.html"))) << pageAddress().toStdString();
}

// The browser sized its arrows from its whole window, wider than the page on a wide screen,
// where the Viewer sizes them from its own window, only as large as the drawn page: at
// 1920 x 1080 the browser's arrow covered a card the Viewer kept clear. At every window size
// both show the same arrow boxes in the page's units, the project placing its arrows (this
// project keeps their top at 530) or leaving them to the program.
TEST_F(HtmlInBrowser, ArrowBoxesAreTheViewersAtEveryWindowSize)
{
    const QSize sizes[] = {{1920, 1080}, {1366, 768}, {1280, 1024}, {768, 1024}, {1024, 768}};
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed by the project" : "placed by the program");
        core::IniDocument project = window.ProjectIni();
        if (!placed) {
            project.deleteKey(QStringLiteral("Arrows"), QStringLiteral("Top"));
            // The package as it is written for such a project.
            const QString script = root + projectName + QStringLiteral("/pages/data/qrIniScript.js");
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("\r\n(function () { var stored = readIni; readIni = function (type, section, key, value) {"
                       " if (section === 'Arrows' && key === 'TopPlaced') return type === 'int' ? 0 : '0';"
                       " return stored(type, section, key, value); }; })();\r\n");
        }
        for (const QSize &size : sizes) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
            ASSERT_TRUE(browser.resizeWindow(size.width(), size.height())) << browser.error().toStdString();
            openPage(pageFile("2.html"));
            const double scale = std::min(size.width() / 800.0, size.height() / 600.0);
            const double left = std::round((size.width() - 800 * scale) / 2), top = std::round((size.height() - 600 * scale) / 2);
            const QList<QRect> viewer = core::PlayArrowAreas(project, QSize(800, 600), size);
            ASSERT_EQ(viewer.size(), 2);
            const char *ids[] = {"left", "right"};
            for (int i = 0; i < 2; ++i) {
                const QRectF box = browser.elementBox(QLatin1String(ids[i]));
                ASSERT_FALSE(box.isEmpty()) << ids[i];
                const QRectF units((box.left() - left) / scale, (box.top() - top) / scale, box.width() / scale,
                                   box.height() / scale);
                // The Viewer's areas are widened to whole units.
                const QRectF expected = viewer.at(i);
                EXPECT_NEAR(units.left(), expected.left(), 1.0) << ids[i];
                EXPECT_NEAR(units.top(), expected.top(), 1.0) << ids[i];
                EXPECT_NEAR(units.right(), expected.right(), 1.0) << ids[i];
                EXPECT_NEAR(units.bottom(), expected.bottom(), 1.0) << ids[i];
                std::printf("%s %4d x %4d %-5s browser %6.1f,%6.1f %5.1f | Viewer %d,%d %d\n", placed ? "placed " : "default",
                            size.width(), size.height(), ids[i], units.left(), units.top(), units.width(), viewer.at(i).x(),
                            viewer.at(i).y(), viewer.at(i).width());
            }
        }
    }
}

// A press shows what the object lists, the hotspot takes presses while it draws nothing,
// and the special target "next page" turns the page.
TEST_F(HtmlInBrowser, PressesShowHideAndTurn)
{
    openPage(index());
    EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('B3S1')).cursor")).toString(),
              QStringLiteral("pointer"));
    ASSERT_TRUE(browser.click(QStringLiteral("B3S1")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("getComputedStyle(document.getElementById('B2S1')).visibility === 'visible'")));
    EXPECT_EQ(browser.evaluate(QStringLiteral("getComputedStyle(document.getElementById('Q1S1')).opacity")).toString(),
              QStringLiteral("0"));
    ASSERT_TRUE(browser.click(QStringLiteral("Q1S1")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("getComputedStyle(document.getElementById('B1S1')).visibility === 'hidden'")));
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("B5S1"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Skole/pages/2.html"))) << pageAddress().toStdString();
}

// The link into the project below the data folder opens that project's page in the package.
TEST_F(HtmlInBrowser, LinkOpensTheLinkedProjectsPage)
{
    openPage(index());
    ASSERT_TRUE(browser.clickAndWaitForLoad(QStringLiteral("B6S1"))) << browser.error().toStdString();
    EXPECT_TRUE(pageAddress().endsWith(QLatin1String("/Andet/Skole/pages/6.html"))) << pageAddress().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("qrCurrentPage === '6'")));
    EXPECT_EQ(visibility(QStringLiteral("B1S6")), QStringLiteral("visible"));
}

// An author's userscript.js hears the presses, though the page declares empty hooks after it.
TEST_F(HtmlInBrowser, AuthorsHookHearsThePress)
{
    test::writeFile(root + QStringLiteral("Skole/pages/data/userscript.js"),
                    "var pressed = [];\n"
                    "function user_onclick(id) { pressed.push(id); }\n"
                    "function user_onload() { window.loadedByAuthor = true; }\n");
    openPage(index());
    EXPECT_TRUE(browser.waitFor(QStringLiteral("window.loadedByAuthor === true")));
    ASSERT_TRUE(browser.click(QStringLiteral("B3S1")));
    EXPECT_TRUE(browser.waitFor(QStringLiteral("pressed.length === 1")));
    EXPECT_EQ(browser.evaluate(QStringLiteral("pressed")).toArray(), QJsonArray{QStringLiteral("B3S1")});
}

// A page list that is empty leaves the arrows hidden, without an error in the page.
TEST_F(HtmlInBrowser, EmptyPageListHidesTheArrows)
{
    const QString script = root + QStringLiteral("Skole/pages/data/qrIniScript.js");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("if (key == \"Pages\") value = \" 1 2 3\";"));
    text.replace("if (key == \"Pages\") value = \" 1 2 3\";", "if (key == \"Pages\") value = \"\";");
    test::writeFile(script, text);
    ASSERT_TRUE(browser.open(pageFile("2.html"))) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(QStringLiteral("typeof qrCurrentPage === 'string' && qrCurrentPage === '2'")));
    EXPECT_EQ(visibility(QStringLiteral("left")), QStringLiteral("hidden"));
    EXPECT_EQ(visibility(QStringLiteral("right")), QStringLiteral("hidden"));
    EXPECT_EQ(visibility(QStringLiteral("B1S2")), QStringLiteral("visible"));
}

// Objects without places, or with text where a number belongs, stand where the programs put
// them (100 from the project's corner) in their default size; a flag that is no number keeps
// its default.
TEST_F(HtmlInBrowser, ObjectsWithoutPlacesStandWhereTheProgramsPutThem)
{
    openPage(pageFile("3.html"));
    const Area a = area();
    for (const char *id : {"B1S3", "B2S3"}) {
        SCOPED_TRACE(id);
        const QRectF box = browser.elementBox(QLatin1String(id));
        EXPECT_NEAR(box.left(), a.left + 100 * a.scale, 1.0);
        EXPECT_NEAR(box.top(), a.top + 100 * a.scale, 1.0);
        EXPECT_NEAR(box.width(), 100 * a.scale, 1.0);
        EXPECT_EQ(visibility(QLatin1String(id)), QStringLiteral("visible"));
    }
}
