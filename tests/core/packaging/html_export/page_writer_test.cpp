/*
 * Writes single web pages with WriteHtmlPage into a temporary package and checks three results:
 * the HTML lines, the keys the writer puts back into the project document, and the files it makes
 * or removes. A test loads the project text, places data files in the package, then writes the
 * page. That order matters, because sounds, brick pictures and converted bitmaps depend on the
 * files present at that moment. Tests that expect a failure call the writer directly, since the
 * shared write helper treats one as an error.
 */
#include "core/packaging/html_export/page_writer.h"

#include "core/pictures/picture_files.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/write_faults.h"
#include "support/folder_files.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

/// One project of a package on disk: the project folder F with its data folder F N, the
/// package's output below W, and the working copy of the project file.
class PageWriterFixture : public testing::Test
{
protected:
    // Project and package lie in two separate temporary folders, so output that lands in the wrong
    // one shows. The data folder of the package must exist first, since tests put files there
    // before a page is written.
    PageWriterFixture()
    {
        projectFolder = work.path() + QStringLiteral("/");
        webOutputDir = out.path() + QStringLiteral("/");
        QDir().mkpath(dataOut());
        for (const char *folder : {"tekster", "billeder", "lyd"})
            QDir().mkpath(projectData() + QLatin1String(folder));
    }

    // Takes text with bare line feeds and turns them into the CR LF of a project file. Tests that
    // load several projects in turn rely on a load replacing the document before it.
    void project(const char *text) { webIni.loadFromBytes(QByteArray(text).replace("\n", "\r\n")); }
    QString projectData() const { return projectFolder + QStringLiteral("Dyr/"); }
    QString packageFolder() const { return webOutputDir + QStringLiteral("Dyr/"); }
    QString dataOut() const { return packageFolder() + QStringLiteral("pages/data/"); }
    // The default content is a single byte, enough where only the existence of a file counts.
    // Tests that need a real picture save one themselves.
    void dataFile(const QString &name, const QByteArray &bytes = "x") { test::writeFile(dataOut() + name, bytes); }

    /// Writes the page and returns its lines.
    QStringList write(const QString &page)
    {
        // The context works on the fixture's own webIni, so the keys the writer stores can be read
        // there after this call.
        WebPageContext context{webIni, webOutputDir, QStringLiteral("Dyr"), projectFolder, QStringLiteral("Dyr"),
                               pages, tables, projectFolder};
        // No ready-made elements are handed in, so objects that need a writer of their own leave
        // nothing in the page.
        HtmlObjectElements none;
        EXPECT_TRUE(WriteHtmlPage(page, context, none));
        // WebPageFile gives the path relative to the package: index.html for the first page in the
        // list, pages/2.html for page 2.
        QFile file(packageFolder() + WebPageFile(page, pages));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QByteArray bytes = file.readAll();
        // Nothing before the doctype: no byte-order mark, no empty line.
        EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>\r\n")) << bytes.left(20).toHex().constData();
        EXPECT_TRUE(bytes.endsWith("</html>\r\n"));
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        // The final CR LF leaves an empty string after the split. Removing it makes "</html>" the
        // last line, which tests counting from the end depend on.
        lines.removeLast();
        return lines;
    }
    static QStringList between(const QStringList &lines, const QString &from, const QString &to)
    {
        const qsizetype a = lines.indexOf(from);
        const qsizetype b = lines.indexOf(to, a + 1);
        return a < 0 || b < 0 ? QStringList{QStringLiteral("<missing>")} : lines.mid(a + 1, b - a - 1);
    }
    // The lines inside the body, one element to a line: speaker, hotspots, pictures, arrows,
    // table.
    static QStringList elements(const QStringList &lines)
    {
        return between(lines, QStringLiteral("<body onresize=\"onResize()\" onload=\"pageOnLoad()\">"),
                       QStringLiteral("</body>"));
    }

    QTemporaryDir work;
    QTemporaryDir out;
    QString projectFolder;
    QString webOutputDir;
    // Page 1 stands first and so becomes index.html. The last entry, 1000000, is the closing page.
    QStringList pages{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1000000")};
    // Empty except in the test of links, which fills its two lists side by side.
    CrossProjectTables tables;
    IniDocument webIni;
};

// Fits the first page alone, because of the pages/ in its path. Tests of other pages spell out the
// shorter one.
const QString kSpeakerFirst = QStringLiteral(
    "<img id=\"speaker\" style=\"visibility:hidden; z-index:1;\" onclick=\"clickSpeaker()\" src=\"pages/data/speaker.png\" "
    "alt=\"Speaker\">");
const QString kTable = QStringLiteral("<table id=\"mytable\"><tr><td></td></tr></table>");

} // namespace

// The first page is index.html beside "pages", so its data is reached through "pages/data/";
// the other pages lie in "pages" themselves.
TEST_F(PageWriterFixture, FirstPageIsTheIndexAndReachesTheDataThroughPages)
{
    project("[Project]\nTitel=Dyr i skoven\n[Side1]\nObjstr=\n[Side2]\nObjstr=\n");
    const QStringList first = write(QStringLiteral("1"));
    // The order of the scripts is part of the check: jQuery UI needs jQuery loaded before it, and
    // touch-punch needs jQuery UI. The project names no colour, so the body gets the default
    // #0080C0.
    const QStringList head{QStringLiteral("<!DOCTYPE html>"),
                           QStringLiteral("<html>"),
                           QStringLiteral("<head>"),
                           QStringLiteral("<title>Dyr i skoven</title>"),
                           QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"pages/data/qr-object-styles.css\">"),
                           QStringLiteral("<script src=\"pages/data/jquery.min.js\"></script>"),
                           QStringLiteral("<script src=\"pages/data/jquery-ui.min.js\"></script>"),
                           QStringLiteral("<script src=\"pages/data/jquery.ui.touch-punch.min.js\"></script>"),
                           QStringLiteral("<script src=\"pages/data/qrIniScript.js\"></script>"),
                           QStringLiteral("<script src=\"pages/data/cordova-2.2.0.js\"></script>"),
                           QStringLiteral("<script src=\"pages/data/qrscript.js\"></script>"),
                           QStringLiteral("<script src=\"pages/data/userscript.js\"></script>"),
                           QStringLiteral("<script>"),
                           QStringLiteral("function user_onload(){};"),
                           QStringLiteral("function user_onclick(id){};"),
                           QStringLiteral("function user_onenter(id){};"),
                           QStringLiteral("function user_onleave(id){};"),
                           QStringLiteral("function user_dragdrop(dragID,targetID){};"),
                           QStringLiteral("</script>"),
                           QStringLiteral("<meta charset=\"UTF-8\">"),
                           QStringLiteral("<style>"),
                           QStringLiteral("body {"),
                           QStringLiteral("touch-action: none;"),
                           QStringLiteral("background-color:#0080C0;"),
                           QStringLiteral("}"),
                           QStringLiteral("img{"),
                           QStringLiteral("touch-action: pan-x;"),
                           QStringLiteral("touch-action: pan-y;"),
                           QStringLiteral("}"),
                           QStringLiteral("video{border-radius: 2px;}"),
                           QStringLiteral("</style>"),
                           QStringLiteral("</head>"),
                           QStringLiteral("<body onresize=\"onResize()\" onload=\"pageOnLoad()\">"),
                           kSpeakerFirst};
    EXPECT_EQ(first.mid(0, head.size()), head);
    EXPECT_TRUE(QFileInfo::exists(packageFolder() + QStringLiteral("index.html")));

    const QStringList second = write(QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo::exists(packageFolder() + QStringLiteral("pages/2.html")));
    // The head has the same lines on both pages, so the fixed positions 4 and 11 find the style
    // sheet and the last script. Only the pages/ prefix differs.
    EXPECT_EQ(second.at(4), QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"data/qr-object-styles.css\">"));
    EXPECT_EQ(second.at(11), QStringLiteral("<script src=\"data/userscript.js\"></script>"));
    EXPECT_TRUE(second.contains(QStringLiteral(
        "<img id=\"speaker\" style=\"visibility:hidden; z-index:1;\" onclick=\"clickSpeaker()\" src=\"data/speaker.png\" "
        "alt=\"Speaker\">")));
    EXPECT_EQ(second.mid(second.size() - 3),
              (QStringList{kTable, QStringLiteral("</body>"), QStringLiteral("</html>")}));
}

// The page background by `TwoColor` and its direction; a page key wins over the standard page.
TEST_F(PageWriterFixture, BackgroundByDirection)
{
    // Colour numbers carry red in the lowest byte, so the bytes swap ends on the way to CSS:
    // 16711680, hex FF0000, becomes #0000FF, and 65280, hex 00FF00, reads the same both ways.
    const QString a = QStringLiteral("#0000FF"); // ForeColor (C1) $FF0000 red
    const QString b = QStringLiteral("#00FF00"); // GradientColor (C2) $00FF00
    // Builds the four lines of one gradient, one for each browser syntax. The colours x and y go
    // in the order given, behind a start text that may already hold a direction.
    const auto four = [](const QString &start1, const QString &start2, const QString &start3, const QString &start4,
                         const QString &x, const QString &y) {
        const QString pair = x + QLatin1Char(',') + y;
        return QStringList{start1 + pair + QStringLiteral("); /* For Safari 5.1 to 6.0 */"),
                           start2 + pair + QStringLiteral("); /* For Opera 11.1 to 12.0 */"),
                           start3 + pair + QStringLiteral("); /* For Firefox 3.6 to 15 */"),
                           start4 + pair + QStringLiteral("); /* Standard syntax */")};
    };
    const QString w = QStringLiteral("background: -webkit-linear-gradient(");
    const QString o = QStringLiteral("background: -o-linear-gradient(");
    const QString m = QStringLiteral("background: -moz-linear-gradient(");
    const QString s = QStringLiteral("background: linear-gradient(");
    // These lines must follow the gradient, and so must the fill colour: the CSS shorthand
    // "background" resets repeat, attachment and colour, and would undo them if it came later.
    const QStringList repeat{QStringLiteral("background-repeat: no-repeat;"), QStringLiteral("background-attachment: fixed;")};
    const QString fill = QStringLiteral("background-color:") + a + QLatin1Char(';');
    // Directions 1 and 2 differ only in the order of the colours, as do 3 and 4, which also name a
    // side. Direction 5 has no gradient but keeps the repeat lines and the fill.
    const struct
    {
        const char *direction;
        QStringList gradient;
    } cases[] = {
        {"1", four(w, o, m, s, b, a)},
        {"2", four(w, o, m, s, a, b)},
        {"3", four(w + QStringLiteral("left,"), o + QStringLiteral("right,"), m + QStringLiteral("right,"),
                   s + QStringLiteral("to right,"), a, b)},
        {"4", four(w + QStringLiteral("left,"), o + QStringLiteral("right,"), m + QStringLiteral("right,"),
                   s + QStringLiteral("to right,"), b, a)},
        {"5", {}},
        // Text where a number belongs reads as the default direction.
        {"skraat", four(w, o, m, s, b, a)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.direction);
        // The page sets only its own ForeColor and direction. TwoColor and GradientColor come from
        // the standard page, whose ForeColor of 0 must lose to the page's 16711680.
        project(QByteArray("[StandardSiden]\nForeColor=0\nGradientColor=65280\nTwoColor=1\n[Side2]\nForeColor=16711680\n"
                           "GDFillDirection=") +
                c.direction + "\nObjstr=\n");
        EXPECT_EQ(between(write(QStringLiteral("2")), QStringLiteral("touch-action: none;"), QStringLiteral("}")),
                  c.gradient + repeat + QStringList{fill});
    }
    // Neither a gradient nor a colour: no background lines.
    project("[Side2]\nOneColor=0\nObjstr=\n");
    // The cases' standard page is gone with the new load, and OneColor=0 turns off the fill, so
    // not even the default colour is written.
    EXPECT_TRUE(between(write(QStringLiteral("2")), QStringLiteral("touch-action: none;"), QStringLiteral("}")).isEmpty());
}

TEST_F(PageWriterFixture, BrickPictureOnlyWhenItWasMade)
{
    // Three pages ask for bricks, but only pages 1 and 2 get a picture file below. Page 3 must
    // leave the line out rather than point to a file that is not there.
    project("[Side2]\nBricks=1\nOneColor=0\nObjstr=\n[Side3]\nBricks=1\nOneColor=0\nObjstr=\n[Side1]\nBricks=1\nOneColor=0\n");
    dataFile(QStringLiteral("backImage2.png"));
    dataFile(QStringLiteral("backImage1.png"));
    const QString bodyEnd = QStringLiteral("}");
    EXPECT_EQ(between(write(QStringLiteral("2")), QStringLiteral("touch-action: none;"), bodyEnd),
              QStringList{QStringLiteral("background-image: url(\"data/backImage2.png\");")});
    EXPECT_EQ(between(write(QStringLiteral("1")), QStringLiteral("touch-action: none;"), bodyEnd),
              QStringList{QStringLiteral("background-image: url(\"pages/data/backImage1.png\");")});
    EXPECT_TRUE(between(write(QStringLiteral("3")), QStringLiteral("touch-action: none;"), bodyEnd).isEmpty());
}

// Sound keys name only sounds the package holds; the pointer marks objects a click acts on.
TEST_F(PageWriterFixture, SoundAndPointerKeysOnlyForWhatExists)
{
    // Besides the sounds, the text sets up the pointer: B1S2 has MusKlikVis, B3S2 has SkiftTil and
    // B2S2 has neither. B9S2 is a drop target without a sound file.
    project("[Side2]\nObjstr=B1S2 B2S2 B3S2\nMemoryPage=1\n[B1S2]\nMusKlikVis=B2S2\nDDTargets=B3S2 B9S2\n"
            "[B2S2]\n[B3S2]\nSkiftTil=3\n[Side3]\nObjstr=B1S3\n[B1S3]\n");
    // The file name decides the key. A bare page or object name gives SVSound or MKSound, the
    // endings PO, MR, MI and MU give the key with the same two letters, and a drop sound joins the
    // dragged object and its target with _DD_.
    for (const char *file : {"2.mp3", "2MR.mp3", "B1S2.mp3", "B2S2MI.mp3", "B3S2MU.mp3", "B1S2_DD_B3S2.mp3", "3PO.mp3"})
        dataFile(QLatin1String(file));
    write(QStringLiteral("2"));
    // Answers "-" for a key that was not written, so a missing key differs from an empty one.
    const auto key = [&](const char *section, const char *name) {
        return webIni.readString(QLatin1String(section), QLatin1String(name), QStringLiteral("-"));
    };
    EXPECT_EQ(key("Side2", "SVSound"), QStringLiteral("2.mp3"));
    EXPECT_EQ(key("Side2", "POSound"), QStringLiteral("-"));
    EXPECT_EQ(key("Side2", "MRSound"), QStringLiteral("2MR.mp3"));
    EXPECT_EQ(key("Side2", "MWSound"), QStringLiteral("-"));
    EXPECT_EQ(key("B1S2", "MKSound"), QStringLiteral("B1S2.mp3"));
    EXPECT_EQ(key("B2S2", "MKSound"), QStringLiteral("-"));
    EXPECT_EQ(key("B2S2", "MISound"), QStringLiteral("B2S2MI.mp3"));
    EXPECT_EQ(key("B3S2", "MUSound"), QStringLiteral("B3S2MU.mp3"));
    EXPECT_EQ(key("B1S2", "B1S2_DD_B3S2_Sound"), QStringLiteral("B1S2_DD_B3S2.mp3"));
    EXPECT_EQ(key("B1S2", "B1S2_DD_B9S2_Sound"), QStringLiteral("-"));
    // B1S2 shows an object, B3S2 turns the page; B2S2 does nothing when pressed.
    EXPECT_EQ(key("B1S2", "WSCursor"), QStringLiteral("1"));
    EXPECT_EQ(key("B3S2", "WSCursor"), QStringLiteral("1"));
    EXPECT_EQ(key("B2S2", "WSCursor"), QStringLiteral("-"));

    // Page 3 is written before its keys are read, as the writer fills them in for the page at
    // hand.
    write(QStringLiteral("3"));
    EXPECT_EQ(key("Side3", "SVSound"), QStringLiteral("-"));
    EXPECT_EQ(key("Side3", "POSound"), QStringLiteral("3PO.mp3"));
    // The thumbnail of the memory game does not travel.
    dataFile(QStringLiteral("3mb.png"));
    // Writing the page again, now with the thumbnail in the data folder, has to delete that file.
    write(QStringLiteral("3"));
    EXPECT_FALSE(QFileInfo::exists(dataOut() + QStringLiteral("3mb.png")));
}

TEST_F(PageWriterFixture, ArrowsByThePileAndThePage)
{
    // The rows fix which setting wins. HideAll beats ShowAll, and ShowAll=1 beats the page's own
    // hide keys but still gives the first page no left arrow. Otherwise the page's key decides,
    // and where it is missing the arrow shows unless ShowAllArrows is 0.
    const struct
    {
        const char *keys;
        const char *page;
        bool left;
        bool right;
    } cases[] = {
        {"", "2", true, true},                                            // every arrow by default
        {"", "1", false, true},                                           // never a left arrow on the first page
        {"[Side2]\nHideRight=1\n", "2", true, false},
        {"[SideskiftPile]\nShowAllArrows=0\n", "2", false, false},        // only the arrows a page asks for
        {"[SideskiftPile]\nShowAllArrows=0\n[Side2]\nHideLeft=0\n", "2", true, false},
        {"[SideskiftPile]\nHideAll=1\nShowAll=1\n", "2", false, false},
        {"[SideskiftPile]\nShowAll=1\n[Side2]\nHideRight=1\nHideLeft=1\n", "2", true, true},
        {"[SideskiftPile]\nShowAll=1\n", "1", false, true},
        {"[SideskiftPile]\nShowAll=0\n[Side2]\nHideLeft=1\n", "2", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " page " + c.page);
        // Where a case already opens [Side2], the header comes twice in the text, and the keys
        // under the first one still have to count.
        project(QByteArray(c.keys) + "\n[Side" + c.page + "]\nObjstr=\n");
        const QString page = QLatin1String(c.page);
        const QString prefix = page == QLatin1String("1") ? QStringLiteral("pages/") : QString();
        const QStringList lines = write(page);
        QStringList arrows;
        // The right arrow comes before the left one in the page.
        if (c.right)
            arrows << QStringLiteral("<img id=\"right\" style=\"visibility:hidden; z-index:1;\" src=\"") + prefix +
                          QStringLiteral("data/right.png\" alt=\"right\">");
        if (c.left)
            arrows << QStringLiteral("<img id=\"left\" style=\"visibility:hidden; z-index:1;\" src=\"") + prefix +
                          QStringLiteral("data/left.png\" alt=\"left\">");
        arrows << kTable;
        // The page has no objects, so past the speaker only the arrows and the table remain.
        EXPECT_EQ(elements(lines).mid(1), arrows);
        // The default is the opposite of what is expected, so a key that was not written fails the
        // check.
        EXPECT_EQ(webIni.readBool(QStringLiteral("Side") + page, QStringLiteral("WebShowLeft"), !c.left), c.left);
        EXPECT_EQ(webIni.readBool(QStringLiteral("Side") + page, QStringLiteral("WebShowRight"), !c.right), c.right);
    }
}

// A picture the page makes (a bitmap as PNG) that the drive refuses fails the page with that
// picture's name, so the packer tells it instead of a success over a package without it.
TEST_F(PageWriterFixture, APictureTheDriveRefusesFailsThePageWithItsName)
{
    // The transparent colour makes the writer turn the bitmap into a PNG, the file that is to
    // fail.
    project("[Side2]\nObjstr=B2S2\n[B2S2]\nTransperant=1\nTransperantColor=255\n");
    // Noise, so that its PNG is far larger than the page itself.
    QImage bitmap(128, 128, QImage::Format_RGB32);
    // The start value must not be zero, since shifts and exclusive-ors of zero stay zero. A fixed
    // start gives the same picture on each run.
    quint32 noise = 2463534242u;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Keeps 24 random bits for a pixel. The 16,384 pixels make 49,152 bytes that hardly
            // compress, well above the 16,384 bytes allowed below.
            bitmap.setPixel(x, y, noise & 0xFFFFFF);
        }
    // Saved before the limit starts, because the bitmap is itself larger than the limit.
    ASSERT_TRUE(bitmap.save(dataOut() + QStringLiteral("B2S2.bmp"), "BMP"));
    WebPageContext context{webIni, webOutputDir, QStringLiteral("Dyr"), projectFolder, QStringLiteral("Dyr"),
                           pages, tables, projectFolder};
    HtmlObjectElements none;
    // Starts as a success, so a failure seen at the end must come from the writer. It is declared
    // outside the block to outlive the limit.
    Status written = Status::success();
    {
        test::FileSizeLimit limit(16 * 1024);
        // Without a working limit the page would simply succeed, and the test would show nothing
        // about a refusing drive.
        ASSERT_TRUE(limit.active());
        written = WriteHtmlPage(QStringLiteral("2"), context, none);
    }
    EXPECT_FALSE(written);
    // The status has to name the PNG that could not be written, not the page or the bitmap it came
    // from.
    EXPECT_EQ(written.filePath(), dataOut() + QStringLiteral("B2S2.png"));
}

// Pictures in z-order after the hotspots; a bitmap becomes a PNG in its transparent colour;
// the text-entry picture and the kinds with writers of their own get no picture element. A
// hotspot that only takes drops lets presses through to what lies under it.
TEST_F(PageWriterFixture, PictureAndHotspotElements)
{
    // Mixes the kinds on purpose. B3S2 is the text-entry picture, Q2S2 has AShape, V1S2 is a video
    // and K1S2 a button, so these four get no line among those checked below. Bingen has no
    // section at all. Q1S2 acts on a click through MusKlikVis, while Q3S2 has only a position and
    // therefore must let presses through.
    project("[Side2]\nObjstr=B1S2 Q1S2 G1S2 B2S2 B3S2 T1S2 Q2S2 V1S2 Bingen K1S2 Q3S2\nTextTarget=B3S2\n"
            "[B1S2]\nfileext=.jpg\n[B2S2]\nTransperant=1\nTransperantColor=255\n[Q1S2]\nMusKlikVis=B1S2\n"
            "[Q2S2]\nAShape=1\n[V1S2]\n[K1S2]\n[Q3S2]\nleft=10\n");
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    // One blue pixel in a red picture. The colour 255 is pure red, so after conversion this pixel
    // must stay solid while its neighbours turn clear.
    bitmap.setPixel(1, 1, qRgb(0, 0, 255));
    ASSERT_TRUE(bitmap.save(dataOut() + QStringLiteral("B2S2.bmp"), "BMP"));
    bitmap.fill(Qt::green);
    ASSERT_TRUE(bitmap.save(dataOut() + QStringLiteral("K1S2.bmp"), "BMP"));
    // Two video files for one object, to see which extension the writer stores.
    dataFile(QStringLiteral("V1S2.avi"));
    dataFile(QStringLiteral("V1S2.mp4"));

    const QStringList body = elements(write(QStringLiteral("2")));
    const auto img = [](const char *id, const char *file) {
        return QStringLiteral("<img id=\"%1\" alt=\"%1\" style=\"visibility:hidden\" src=\"data/%2\">")
            .arg(QLatin1String(id), QLatin1String(file));
    };
    // Both hotspots come before the pictures although B1S2 stands first in Objstr. The jpg, gif
    // and text files were not made here, so those names come from the fileext key or the kind of
    // object and not from a search of the folder.
    EXPECT_EQ(body.mid(0, 10),
              (QStringList{QStringLiteral("<img id=\"speaker\" style=\"visibility:hidden; z-index:1;\" "
                                          "onclick=\"clickSpeaker()\" src=\"data/speaker.png\" alt=\"Speaker\">"),
                           QStringLiteral("<img id=\"Q1S2\" style=\"visibility:hidden; z-index:1; opacity:0.0\" "
                                          "src=\"data/left.png\" alt=\"hotspot\">"),
                           QStringLiteral("<img id=\"Q3S2\" style=\"visibility:hidden; z-index:1; opacity:0.0; "
                                          "pointer-events:none\" src=\"data/left.png\" alt=\"hotspot\">"),
                           img("B1S2", "B1S2.jpg"), img("G1S2", "G1S2.gif"), img("B2S2", "B2S2.png"),
                           img("T1S2", "T1S2.png"),
                           // An object without a section is a picture of the default file.
                           img("Bingen", "Bingen.bmp"),
                           QStringLiteral("<img id=\"right\" style=\"visibility:hidden; z-index:1;\" src=\"data/right.png\" "
                                          "alt=\"right\">"),
                           QStringLiteral("<img id=\"left\" style=\"visibility:hidden; z-index:1;\" src=\"data/left.png\" "
                                          "alt=\"left\">")}));
    // The writer stores the extension it settled on, so the document agrees with the page: .png
    // here because the bitmap was converted.
    EXPECT_EQ(webIni.readString(QStringLiteral("B2S2"), QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    EXPECT_EQ(webIni.readString(QStringLiteral("G1S2"), QStringLiteral("fileext"), QString()), QStringLiteral(".gif"));
    EXPECT_EQ(webIni.readString(QStringLiteral("T1S2"), QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    // The last converted video file found gives the extension.
    EXPECT_EQ(webIni.readString(QStringLiteral("V1S2"), QStringLiteral("fileext"), QString()), QStringLiteral(".mp4"));

    // The bitmap went, its PNG keeps the picture with red see-through.
    EXPECT_FALSE(QFileInfo::exists(dataOut() + QStringLiteral("B2S2.bmp")));
    const QImage png(dataOut() + QStringLiteral("B2S2.png"));
    // Fatal, since the pixel checks below need a picture that loaded.
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(png.pixel(1, 1), qRgba(0, 0, 255, 255));
    // A button's bitmap becomes a PNG too, without a `fileext` of its own.
    EXPECT_TRUE(QFileInfo::exists(dataOut() + QStringLiteral("K1S2.png")));
    EXPECT_FALSE(webIni.valueExists(QStringLiteral("K1S2"), QStringLiteral("fileext")));
}

// Names and the title are text in the page, never markup.
TEST_F(PageWriterFixture, TitleAndNamesCannotWriteMarkup)
{
    // Objstr is split at spaces, which gives seven names. Only B1S2 and B_2-a.S2 are acceptable;
    // the others hold a quote, an angle bracket or a slash and are dropped whole instead of being
    // escaped.
    project("[Project]\nTitel=<b>x</b> & \"y\"\n[Side2]\nObjstr=a\" onload=\"x B<1 B1S2 B_2-a.S2 ../B2 Q1S2\"\n[B1S2]\n");
    const QStringList lines = write(QStringLiteral("2"));
    EXPECT_EQ(lines.at(3), QStringLiteral("<title>&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;</title>"));
    QStringList ids;
    for (const QString &line : elements(lines))
        ids << line.section(QLatin1Char('"'), 1, 1);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("speaker"), QStringLiteral("B1S2"), QStringLiteral("B_2-a.S2"),
                                QStringLiteral("right"), QStringLiteral("left"), QStringLiteral("mytable")}));
    // A dot is allowed within a name, as in B_2-a.S2, but a name that is just a dot is refused,
    // and so is an empty one.
    for (const char *name : {"a\"", "onload=\"x", "B<1", "../B2", "Q1S2\"", "", "."})
        EXPECT_FALSE(IsWebSafeObjectName(QLatin1String(name))) << name;
}

// A link into another project becomes the address of its page in the package, and only a
// project inside the open project's folder is followed.
TEST_F(PageWriterFixture, LinksIntoOtherProjects)
{
    // Gives the linked project a page list of its own, with 7 as its first page. Mangler gets
    // none, which is why links to it stay as stored.
    test::writeFile(projectData() + QStringLiteral("Fisk/tekster/st.qtt"), "7\r\n8\r\n1000000\r\n");
    // The two lists are matched by position: a link to Dyr/Fisk.qtb leads to
    // ../Fisk/Dyr/index.html. Links are written with either kind of slash and still have to find
    // their entry.
    tables.source = {QStringLiteral("Dyr/Fisk.qtb"), QStringLiteral("../Dyr.qtb")};
    tables.web = {QStringLiteral("../Fisk/Dyr/index.html"), QStringLiteral("../../Dyr/index.html")};
    // The target page comes from a twin key. SideVisSkiftTil=7 is the first page of Fisk and gives
    // index.html, SkiftTil=8 gives pages/8.html, and TimelineInfo=-8 loses its sign and gives the
    // same page. The timeline is reached through TimelineStr and then Eventstr.
    const char *keys = "[Side%1]\nObjstr=B1S%1 B2S%1 B3S%1 B4S%1\nSideVis_2P=Dyr\\Fisk.qtb\nSideVisSkiftTil=7\n"
                       "TimelineStr=Tl\n[Tl]\nEventstr=E0\n[Tl_E0]\nTimelineInfo_2P=Dyr/Fisk.qtb\nTimelineInfo=-8\n"
                       "[B1S%1]\nMK_2P=Dyr\\Fisk.qtb\nSkiftTil=8\nDDTargets=B2S%1\nDD_B2S%1_2P=Dyr\\Fisk.qtb\n"
                       "[B2S%1]\nMusInd_2P=n/a\nMK_2P=..\\..\\..\\etc\\x.qtp\n"
                       "[B3S%1]\nMK_2P=Dyr\\Mangler.qtb\n[B4S%1]\nMK_2P=Dyr\\Fisk.qtb\n";
    const struct
    {
        const char *page;
        // Page 1 lies at the root of the package and the others one folder down, so their links
        // need one more step up.
        const char *up;
    } cases[] = {{"1", ""}, {"2", "../"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const QString n = QLatin1String(c.page);
        // Loaded afresh for each page, because writing a page replaces the stored links in the
        // document with web addresses.
        project(QString::fromLatin1(keys).arg(n).toUtf8());
        write(n);
        const auto key = [&](const QString &section, const QString &name) {
            return webIni.readString(section, name, QStringLiteral("-"));
        };
        const QString up = QLatin1String(c.up);
        // The index.html of the table entry is swapped for the page: page 1 gets
        // ../Fisk/Dyr/pages/8.html and page 2 gets ../../Fisk/Dyr/pages/8.html.
        EXPECT_EQ(key(QStringLiteral("B1S") + n, QStringLiteral("MK_2P")), up + QStringLiteral("../Fisk/Dyr/pages/8.html"));
        // Without a target page the page being written is taken: 1 or 2, not Fisk's first.
        EXPECT_EQ(key(QStringLiteral("B1S") + n, QStringLiteral("DD_B2S") + n + QStringLiteral("_2P")),
                  up + QStringLiteral("../Fisk/Dyr/pages/") + n + QStringLiteral(".html"));
        EXPECT_EQ(key(QStringLiteral("Side") + n, QStringLiteral("SideVis_2P")), up + QStringLiteral("../Fisk/Dyr/index.html"));
        EXPECT_EQ(key(QStringLiteral("Tl_E0"), QStringLiteral("TimelineInfo_2P")), up + QStringLiteral("../Fisk/Dyr/pages/8.html"));
        EXPECT_EQ(key(QStringLiteral("B2S") + n, QStringLiteral("MusInd_2P")), QStringLiteral("n/a"));
        // Out of the project folder, or a project without a page list: left as stored.
        EXPECT_EQ(key(QStringLiteral("B2S") + n, QStringLiteral("MK_2P")), QStringLiteral("..\\..\\..\\etc\\x.qtp"));
        EXPECT_EQ(key(QStringLiteral("B3S") + n, QStringLiteral("MK_2P")), QStringLiteral("Dyr\\Mangler.qtb"));
        // Without its twin key the page being written is the target page.
        EXPECT_EQ(key(QStringLiteral("B4S") + n, QStringLiteral("MK_2P")), up + QStringLiteral("../Fisk/Dyr/pages/") + n + QStringLiteral(".html"));
    }
}

// Damaged or huge pages are written without a stop.
TEST_F(PageWriterFixture, BadPagesAreWrittenWhole)
{
    QByteArray objstr;
    for (int i = 0; i < 10000; ++i)
        objstr += "B" + QByteArray::number(i) + "S2 ";
    // The two names with angle brackets are dropped by the name check and must not raise the count
    // below. TextTarget names no object, and the direction and the left position are not numbers.
    project("[Side2]\nObjstr=" + objstr + "<script> B<i>\nTextTarget=Ingen\nGDFillDirection=x\nTwoColor=1\n"
            "[B5S2]\nleft=abc\n");
    const QStringList body = elements(write(QStringLiteral("2")));
    // The speaker, 10,000 pictures, two arrows and the table.
    EXPECT_EQ(body.size(), 1 + 10000 + 3);
    EXPECT_FALSE(body.join(QString()).contains(QLatin1String("<script>")));

    // No page list at all: still a page.
    pages.clear();
    project("[Side4]\nObjstr=\n");
    EXPECT_EQ(WebPageFile(QStringLiteral("4"), pages), QStringLiteral("pages/4.html"));
    write(QStringLiteral("4"));
}

// A page's file is named by its page: a page that is no page number is never written, and
// makes no folder, inside the package or out of it.
TEST_F(PageWriterFixture, APageThatIsNoPageNumberWritesNothing)
{
    QTemporaryDir far;
    project("[Side1]\nObjstr=\n");
    // Enough steps to reach the root from the package folder. Further steps up stay at the root,
    // so the path then leads down into the second temporary folder.
    const QString ups = QStringLiteral("../").repeated(40);
    // The path loses its leading slash because it is joined behind the steps up. The other entries
    // try a shorter climb, an absolute path, a trailing letter, a minus sign and no name at all.
    for (const QString &page : {ups + far.path().mid(1) + QStringLiteral("/made/ESCAPED"), QStringLiteral("1/../../../x"),
                                QStringLiteral("/tmp/abs"), QStringLiteral("1a"), QStringLiteral("-1"), QString()}) {
        SCOPED_TRACE(page.toStdString());
        // The listing is taken before the call, so that a stray file in the package shows up as a
        // difference.
        const QStringList before = test::filesBelow(webOutputDir);
        WebPageContext context{webIni, webOutputDir, QStringLiteral("Dyr"), projectFolder, QStringLiteral("Dyr"),
                               pages, tables, projectFolder};
        HtmlObjectElements none;
        EXPECT_FALSE(WriteHtmlPage(page, context, none));
        EXPECT_EQ(test::filesBelow(webOutputDir), before);
        // A folder named "made" in here would mean that the writer created directories before it
        // checked the page.
        EXPECT_TRUE(QDir(far.path()).isEmpty());
    }
    // Spaces around a number are accepted, while ten digits are too many.
    EXPECT_TRUE(IsPageNumberEntry(QStringLiteral(" 12 ")));
    EXPECT_FALSE(IsPageNumberEntry(QStringLiteral("1234567890")));
}
