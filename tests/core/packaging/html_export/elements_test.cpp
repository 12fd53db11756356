/*
 * Checks the element writers of the web export by writing whole pages into temporary folders and
 * reading them back. A test loads the project's ini text, lays sources in the project's data
 * folder and media in the package's data folder, and then calls write, so everything has to be in
 * place before that call. Results are read in three places: the element lines of the page, the
 * keys that the writers add to the ini, and files such as link pages, scripts and renamed media.
 */
#include "core/packaging/html_export/elements.h"

#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "support/folder_files.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

// A file that cannot be opened gives a marker text, so a missing file is not taken for an empty
// one and the failed comparison is readable.
QByteArray elementsFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The macro has to be a string literal, as it is joined with the rest while compiling. The
// templates are those in the share folder of the source tree, so a change there can change the
// lines expected below.
const QString kElementsTemplates = QStringLiteral(QUORELLE_TEST_DATA "/../../share/quorelle/web/");

/// One project of a package on disk, written with the element writers of the program's
/// templates: the project's data folder F N, the package's data folder and the working copy.
class ElementsFixture : public testing::Test
{
protected:
    // The members are initialised before this body runs, so both temporary folders exist here. The
    // slashes at the end are needed because the paths below are made by plain joining.
    ElementsFixture()
    {
        projectFolder = work.path() + QStringLiteral("/");
        webOutputDir = out.path() + QStringLiteral("/");
        QDir().mkpath(dataOut());
        for (const char *folder : {"tekster", "billeder", "lyd"})
            QDir().mkpath(projectData() + QLatin1String(folder));
    }

    // Lets the tests write \n and gives the document Windows line ends. Text that already holds
    // \r\n would get a second \r.
    void project(const char *text) { webIni.loadFromBytes(QByteArray(text).replace("\n", "\r\n")); }
    QString projectData() const { return projectFolder + QStringLiteral("Dyr/"); }
    QString pagesFolder() const { return webOutputDir + QStringLiteral("Dyr/pages/"); }
    // Lies below the folder of the pages, which is why the links in them begin with data/.
    QString dataOut() const { return pagesFolder() + QStringLiteral("data/"); }
    void dataFile(const QString &name, const QByteArray &bytes = "x") { test::writeFile(dataOut() + name, bytes); }
    void projectFile(const QString &name, const QByteArray &bytes = "x") { test::writeFile(projectData() + name, bytes); }

    /// The page's element lines: those between the speaker and the arrows' table.
    QStringList write(const QString &page = QStringLiteral("2"))
    {
        // The writers add keys to webIni through this context; the tests read them with key after
        // the call, not before.
        WebPageContext context{webIni, webOutputDir, QStringLiteral("Dyr"), projectFolder, QStringLiteral("Dyr"),
                               pages, tables, projectFolder};
        EXPECT_TRUE(WriteHtmlPage(page, context, elements));
        const QStringList lines = readLines(webOutputDir + QStringLiteral("Dyr/") + WebPageFile(page, pages));
        // Stays -1 when the speaker's line is not found, the same value that indexOf gives for the
        // table.
        qsizetype from = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).startsWith(QLatin1String("<img id=\"speaker\"")))
                from = i;
        const qsizetype to = lines.indexOf(QStringLiteral("<table id=\"mytable\"><tr><td></td></tr></table>"));
        // Without both marks there is nothing to cut out, so a marker line comes back that matches
        // no expected element.
        if (from < 0 || to < 0)
            return {QStringLiteral("<missing>")};
        QStringList elementLines = lines.mid(from + 1, to - from - 1);
        // The page's arrows stand last, before the table.
        elementLines.removeIf([](const QString &line) {
            return line.startsWith(QLatin1String("<img id=\"right\"")) || line.startsWith(QLatin1String("<img id=\"left\""));
        });
        return elementLines;
    }
    // A file that cannot be opened gives an empty list and no failure of its own, so a test that
    // only looks for absent text has to make sure that the page is there.
    static QStringList readLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.readAll();
        // Every page written starts with its doctype: no byte-order mark before it.
        EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>\r\n")) << path.toStdString();
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        // A text that ends in a line break leaves an empty part behind the last one. The split
        // gives at least one part even for an empty text, so there is something to remove.
        lines.removeLast();
        return lines;
    }
    // The default tells a key that was not written from one written with an empty value.
    QString key(const QString &section, const char *name) { return webIni.readString(section, QLatin1String(name), QStringLiteral("<none>")); }

    // googletest makes a new fixture for each test, so each one starts with empty folders, and
    // these are removed with it.
    QTemporaryDir work;
    QTemporaryDir out;
    QString projectFolder;
    QString webOutputDir;
    // The page written by default is 2, so the tests list their objects under [Side2] and give
    // them names that end in S2.
    QStringList pages{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1000000")};
    CrossProjectTables tables;
    IniDocument webIni;
    WebObjectElements elements{kElementsTemplates};
};

} // namespace

TEST(WebElementTexts, ButtonCaptionsAndFontFamilies)
{
    // A tilde means a line break. A blank before it is dropped and one tilde at the end is
    // ignored, so "a~~" keeps a single break. The text is escaped but the breaks are not: in the
    // sixth case the typed tags are shown as text and <br> works as a tag.
    const struct
    {
        const char *caption;
        const char *html;
    } captions[] = {{"Ja~", "Ja"},
                    {"a ~b", "a<br>b"},
                    {"a~b", "a<br>b"},
                    {"a~~", "a<br>"},
                    {" ~b", "<br>b"},
                    {"<b>&</b>~x", "&lt;b&gt;&amp;&lt;/b&gt;<br>x"},
                    {"", ""}};
    for (const auto &c : captions)
        EXPECT_EQ(WebButtonCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.html)) << c.caption;

    // The misspelt name is corrected in either letter case. A font with a Liberation counterpart
    // gets that one first and the generic family after it.
    EXPECT_EQ(WebFontFamily(QStringLiteral("ariel")), QStringLiteral("'Arial', 'Liberation Sans', sans-serif"));
    EXPECT_EQ(WebFontFamily(QStringLiteral("Ariel")), QStringLiteral("'Arial', 'Liberation Sans', sans-serif"));
    // Every font has a generic family behind it, of its own kind.
    EXPECT_EQ(WebFontFamily(QStringLiteral("Comic Sans MS")), QStringLiteral("'Comic Sans MS', sans-serif"));
    EXPECT_EQ(WebFontFamily(QStringLiteral("Tahoma")), QStringLiteral("'Tahoma', sans-serif"));
    // The name keeps the letter case in which it was typed, although it is recognised without
    // regard to it.
    EXPECT_EQ(WebFontFamily(QStringLiteral("times new roman")), QStringLiteral("'times new roman', 'Liberation Serif', serif"));
    EXPECT_EQ(WebFontFamily(QStringLiteral("Courier New")), QStringLiteral("'Courier New', 'Liberation Mono', monospace"));
    // The name stands in a CSS string with single quotes, so a quote or a backslash in it gets a
    // backslash in front; a bare quote would end the string.
    EXPECT_EQ(WebFontFamily(QStringLiteral("a'b\\c")), QStringLiteral("'a\\'b\\\\c', sans-serif"));
}

// Every kind's element as the browser reads it, line by line.
TEST_F(ElementsFixture, ElementLinesOfEveryKind)
{
    // One object for each variant, in the order in which the elements are expected. Objstr decides
    // that order, and T1S2 is also named as the page's text target.
    project("[Side2]\n"
            "Objstr=K1S2 K2S2 V1S2 V2S2 B1S2 B2S2 B3S2 G1S2 T1S2\n"
            "TextTarget=T1S2\n"
            "[K1S2]\nCaption=Ja~\nFontStyle=5\n"
            "[K2S2]\nCaption=a ~<i>b\n"
            "[V1S2]\nShowControls=0\nAutostart=0\n"
            "[V2S2]\nShowControls=1\nAutostart=1\n"
            "[B1S2]\nBubbelStyle=1\nBubbleLeft=0\nLabelFontColor=255\nLabelBackColor=65280\n"
            "[B2S2]\nBoxStyle=1\nCopyBackgroundStyle=1\nLabelFontName=Times \"New\"\n"
            "[B3S2]\nfileext=.png\nPDisplay=1\nFontColor=16711680\n"
            "[G1S2]\n"
            "[T1S2]\n");
    // K1S2 has a picture and K2S2 has none, so the first button gets an img line and the second a
    // label alone. The source is a .bmp, but the page names data/K1S2.png.
    projectFile(QStringLiteral("billeder/K1S2.bmp"));
    dataFile(QStringLiteral("V1S2.mp4"));
    // V1S2 has one format and V2S2 all three. The page lists those present as ogv, webm and mp4,
    // not in the order in which they are made here.
    for (const char *ext : {".mp4", ".webm", ".ogv"})
        dataFile(QStringLiteral("V2S2") + QLatin1String(ext));
    // The \par between the lines becomes <br>, while the one at the end leaves nothing. The <b>
    // and the & in the text have to come out escaped.
    projectFile(QStringLiteral("tekster/B1S2.txt"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hej <b>du</b>\\par anden & linje\\par}");
    projectFile(QStringLiteral("tekster/B2S2.txt"), "bare tekst");
    const QStringList lines = write();
    // Colour numbers hold blue in the top byte and red in the lowest: 255 becomes #FF0000 and
    // 16711680 becomes #0000FF. Both videos keep controls although V1S2 has ShowControls=0,
    // whereas Autostart=0 does take autoplay away. The double quotes in the font name turn into
    // &quot; because the style is itself an attribute in double quotes. PDisplay=1 adds the label
    // line after B3S2.
    const QStringList expected = {
        QStringLiteral("<div id=\"K1S2\"  class=\"zelbutton\" style=\"visibility:hidden;\" >"),
        QStringLiteral("<img id=\"imgK1S2\" src=\"data/K1S2.png\" style=\"\" >"),
        QStringLiteral("<label id=\"lbK1S2\" class=\"button-text\">Ja</label>"),
        QStringLiteral("</div>"),
        QStringLiteral("<div id=\"K2S2\"  class=\"zelbutton\" style=\"visibility:hidden;\" >"),
        QStringLiteral("<label id=\"lbK2S2\" class=\"button-text\">a<br>&lt;i&gt;b</label>"),
        QStringLiteral("</div>"),
        QStringLiteral("<video id=\"V1S2\" controls style=\"visibility:hidden\"><source src=\"data/V1S2.mp4\" "
                       "type='video/mp4'></video>"),
        QStringLiteral("<video id=\"V2S2\" controls autoplay style=\"visibility:hidden\"><source src=\"data/V2S2.ogv\" "
                       "type='video/ogg; codecs=\"theora, vorbis\"'><source src=\"data/V2S2.webm\" type='video/webm'>"
                       "<source src=\"data/V2S2.mp4\" type='video/mp4'></video>"),
        QStringLiteral("<div id=\"B1S2\"  class=\"bubbleright\" style=\"visibility:hidden; color: #FF0000; font-family: "
                       "'Arial', 'Liberation Sans', sans-serif; background-color: #00FF00;\" >"
                       "<label>Hej &lt;b&gt;du&lt;/b&gt;<br>anden &amp; linje</label></div>"),
        QStringLiteral("<div id=\"B2S2\"  class=\"just-text\" style=\"visibility:hidden; color: #000000; font-family: "
                       "'Times &quot;New&quot;', sans-serif; background-color: transparent;\" ><label>bare tekst</label></div>"),
        QStringLiteral("<img id=\"B3S2\" alt=\"B3S2\" style=\"visibility:hidden\" src=\"data/B3S2.png\">"),
        QStringLiteral("<label id=\"B3S2label\" style=\"visibility:hidden; color:#0000FF; position: absolute; \">0</label>"),
        QStringLiteral("<img id=\"G1S2\" alt=\"G1S2\" style=\"visibility:hidden\" src=\"data/G1S2.gif\">"),
        QStringLiteral("<textarea id=\"T1S2\" name=\"textTarget\" style=\"visibility:hidden;\" ></textarea>"),
        QStringLiteral("<img id=\"eraseText\" alt=\"eraseText\" src=\"data/delete128.png\" style=\"visibility:hidden;\" >"),
    };
    // Joined into one text, so that googletest can show the lines that differ.
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(key(QStringLiteral("K1S2"), "isButton"), QStringLiteral("1"));
    // FontStyle=5 is a set of flags, 4 + 1, so two of the four styles are on. The keys of the
    // styles that are off are not written at all, rather than written as 0.
    EXPECT_EQ(key(QStringLiteral("K1S2"), "fsBold"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("K1S2"), "fsUnderline"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("K1S2"), "fsItalic"), QStringLiteral("<none>"));
    EXPECT_EQ(key(QStringLiteral("K1S2"), "fsStrikeOut"), QStringLiteral("<none>"));
    EXPECT_EQ(key(QStringLiteral("B1S2"), "isLabel"), QStringLiteral("1"));
}

// A video without any converted file gets ".avi" and no source line, whatever came before.
TEST_F(ElementsFixture, VideoWithoutConversionHasNoSource)
{
    project("[Side2]\nObjstr=V1S2 V2S2\n[V1S2]\n[V2S2]\n");
    dataFile(QStringLiteral("V1S2.webm"));
    const QStringList lines = write();
    ASSERT_EQ(lines.size(), 2);
    // V1S2 is written first and has a .webm; neither its source line nor its extension may carry
    // over to V2S2.
    EXPECT_EQ(lines.at(1), QStringLiteral("<video id=\"V2S2\" controls autoplay style=\"visibility:hidden\"></video>"));
    // The default is .avi as well, so this holds whether the key is absent or written as .avi, and
    // fails when the extension of V1S2 was kept.
    EXPECT_EQ(webIni.readString(QStringLiteral("V2S2"), QStringLiteral("fileext"), QStringLiteral(".avi")),
              QStringLiteral(".avi"));
}

TEST_F(ElementsFixture, LineReaderToolbarTextAndSounds)
{
    project("[Side2]\nObjstr=T1S2\n[T1S2]\nSLD=1\n");
    // The code \'f8 is ø, and each \par ends a line. The page's ini gets the three lines in one
    // key, joined with an asterisk.
    projectFile(QStringLiteral("tekster/T1S2.txt"), "{\\rtf1 F\\'f8rste linje\\par Anden\\par Tredje\\par}");
    // Sounds are numbered after the lines from 0. Number 1 is left out on purpose: its key must
    // stay unwritten and number 2 must keep its place. The .wav is entered under an .mp3 name.
    projectFile(QStringLiteral("lyd/2SLD0.wav"));
    projectFile(QStringLiteral("lyd/2SLD2.mp3"));
    const QStringList lines = write();
    const qsizetype start = lines.indexOf(QStringLiteral(
        "<div id=\"sldcontainer\" class=\"sldcontainer\" style=\"visibility: hidden;\">"));
    // Stops here when the container is missing, because mid would otherwise start from -1.
    ASSERT_GE(start, 0) << lines.join(QLatin1Char('\n')).toStdString();
    const QStringList block = lines.mid(start);
    // Index 0 to 8 runs up to the opening select, the 12 speeds fill 9 to 20, and two closing
    // lines stand at 21 and 22.
    ASSERT_EQ(block.size(), 23);
    EXPECT_EQ(block.at(2), QStringLiteral("<img id=\"sldSettings\" class=\"sldimg\" src=\"data/sldsettings.png\" "
                                          "style=\"left: 30px;\" onclick=\"sldSettingsClick()\" />"));
    EXPECT_EQ(block.at(8), QStringLiteral("<select id=\"sldSpeed\" class=\"sldspeed\" size=\"1\" "
                                          "onchange=\"loadSLineD('setspeed')\">"));
    QStringList options;
    // The speeds go up by one to 10 and then jump to 15 and 20.
    for (const char *v : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20"})
        options << QStringLiteral("<option value=\"%1\">%1</option>").arg(QLatin1String(v));
    EXPECT_EQ(block.mid(9, 12), options);
    EXPECT_EQ(block.at(21), QStringLiteral("</select>"));
    EXPECT_EQ(block.at(22), QStringLiteral("</div><label id=\"sldlabel\" class=\"sldlabel\"></label></div>"));
    EXPECT_EQ(key(QStringLiteral("Side2"), "SLDtext"), QStringLiteral("Første linje*Anden*Tredje"));
    EXPECT_EQ(key(QStringLiteral("Side2"), "SLDSound0"), QStringLiteral("2SLD0.mp3"));
    EXPECT_EQ(key(QStringLiteral("Side2"), "SLDSound1"), QStringLiteral("<none>"));
    EXPECT_EQ(key(QStringLiteral("Side2"), "SLDSound2"), QStringLiteral("2SLD2.mp3"));
}

// Texts that are not what they should be give an element all the same.
TEST_F(ElementsFixture, BadLabelTextsStillGiveElements)
{
    project("[Side2]\nObjstr=B1S2 B2S2\n[B1S2]\n[B2S2]\n");
    // A plain text of 100 KB in one line. The tag after it has to be there at the end, escaped and
    // behind a <br>, which shows that the text was not cut short.
    projectFile(QStringLiteral("tekster/B1S2.txt"), QByteArray(100 * 1024, 'x') + "\r\n<script>");
    // RTF counts font sizes in half points, so this asks for 50000 points; the text has to come
    // through regardless.
    projectFile(QStringLiteral("tekster/B2S2.txt"), "{\\rtf1\\fs100000 stor}");
    const QStringList lines = write();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("<br>&lt;script&gt;</label></div>")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("<label>stor</label></div>")));
}

TEST_F(ElementsFixture, VideoLinksOfTwoObjectsShareTheMovedMedia)
{
    // B1S2 and B2S2 name the same film, once with its folder and once without. Writing B1S2 moves
    // the file to B1S2Vlink, so B2S2 no longer finds film.mp4 and has to be led to the moved one.
    project("[Side2]\nObjstr=B1S2 B2S2 B3S2 B4S2\n"
            "[B1S2]\nExeFile=billeder\\film.mp4\n[B2S2]\nExeFile=film.mp4\n"
            "[B3S2]\nExeFile=klip.avi\n[B4S2]\nExeFile=..\\..\\film.mp4\n");
    dataFile(QStringLiteral("film.mp4"), "mp4");
    dataFile(QStringLiteral("film.webm"), "webm");
    dataFile(QStringLiteral("klip.mp4"), "mp4");
    // Two steps up from Dyr/pages/ is the output folder, so the link of B4S2 leads to a file that
    // does exist.
    test::writeFile(webOutputDir + QStringLiteral("film.mp4"), "outside");
    write();
    // The media are moved and not copied, together with the other format of the same film.
    EXPECT_FALSE(QFileInfo::exists(dataOut() + QStringLiteral("film.mp4")));
    EXPECT_TRUE(QFileInfo::exists(dataOut() + QStringLiteral("B1S2Vlink.mp4")));
    EXPECT_TRUE(QFileInfo::exists(dataOut() + QStringLiteral("B1S2Vlink.webm")));
    const QString sources = QStringLiteral("<source src=\"data/B1S2Vlink.webm\" type='video/webm'>"
                                           "<source src=\"data/B1S2Vlink.mp4\" type='video/mp4'>");
    for (const char *object : {"B1S2", "B2S2"}) {
        SCOPED_TRACE(object);
        const QStringList page = readLines(pagesFolder() + QLatin1String(object) + QStringLiteral("_vlink.htm"));
        EXPECT_TRUE(page.contains(sources)) << page.join(QLatin1Char('\n')).toStdString();
        // The mark in the template has to be replaced by the source lines and not left beside
        // them.
        EXPECT_FALSE(page.contains(QStringLiteral("#vidsource")));
        // Both objects end with the name made from the first one, while each has a link page of
        // its own.
        EXPECT_EQ(key(QLatin1String(object), "ExeFile"), QStringLiteral("B1S2Vlink.mp4"));
        EXPECT_EQ(key(QLatin1String(object), "WebLinkPage"), QLatin1String(object) + QStringLiteral("_vlink.htm"));
    }
    // The page shows the link as the project wrote it, folder included, although ExeFile has been
    // changed by then.
    EXPECT_TRUE(readLines(pagesFolder() + QStringLiteral("B1S2_vlink.htm")).contains(QStringLiteral("billeder\\film.mp4")));
    // An .avi link and a link out of the package get no page; the outside file stays.
    EXPECT_FALSE(QFileInfo::exists(pagesFolder() + QStringLiteral("B3S2_vlink.htm")));
    // The converted film keeps its name, because a link to an .avi starts no move.
    EXPECT_TRUE(QFileInfo::exists(dataOut() + QStringLiteral("klip.mp4")));
    EXPECT_FALSE(QFileInfo::exists(pagesFolder() + QStringLiteral("B4S2_vlink.htm")));
    EXPECT_EQ(elementsFileBytes(webOutputDir + QStringLiteral("film.mp4")), QByteArray("outside"));
}

TEST_F(ElementsFixture, PdfLinksAreCopiedUnderCleanNames)
{
    project("[Side2]\nObjstr=B1S2 B2S2 B3S2\n"
            "[B1S2]\nExeFile=billeder\\Min Bog!.PDF\n[B2S2]\nExeFile=...pdf\n[B3S2]\nExeFile=..\\hemmelig.pdf\n");
    projectFile(QStringLiteral("billeder/Min Bog!.PDF"), "%PDF-1.4");
    // Lies one step above the project's data folder, just where the link of B3S2 leads, so the
    // refusal cannot come from a missing file.
    test::writeFile(projectFolder + QStringLiteral("hemmelig.pdf"), "%PDF secret");
    write();
    // The name is put in small letters, the blank becomes an underscore and the exclamation mark
    // is dropped: "Min Bog!.PDF" gives min_bog.pdf.
    EXPECT_EQ(key(QStringLiteral("B1S2"), "ExeFile"), QStringLiteral("min_bog.pdf"));
    EXPECT_EQ(elementsFileBytes(dataOut() + QStringLiteral("min_bog.pdf")), QByteArray("%PDF-1.4"));
    EXPECT_EQ(key(QStringLiteral("B1S2"), "WebLinkPage"), QStringLiteral("data/min_bog.pdf"));
    // Before its extension "...pdf" has nothing but dots, so it gets no link and the key stays
    // unwritten.
    EXPECT_EQ(key(QStringLiteral("B2S2"), "WebLinkPage"), QStringLiteral("<none>"));
    EXPECT_EQ(key(QStringLiteral("B3S2"), "WebLinkPage"), QStringLiteral("<none>"));
    EXPECT_FALSE(QFileInfo::exists(dataOut() + QStringLiteral("hemmelig.pdf")));
}

TEST_F(ElementsFixture, VideoServicePages)
{
    // Five kinds of link: a clip with a layout, the favourites, a search, a clip whose id holds a
    // quote and script text, and a word that is no link of this kind.
    project("[Side2]\nObjstr=B1S2 B2S2 B3S2 B4S2 B5S2\n"
            "[B1S2]\nExeFile=https://www.youtube.com/embed/abc_-9\nKISLayout=4x2\nKIS=1\n"
            "[B2S2]\nExeFile=YTFavorite\nKISFav=1\n"
            "[B3S2]\nExeFile=searchYoutube:hunde \"</script>\nKISLayout=x\n"
            "[B4S2]\nExeFile=http://www.youtube.com/embed/x\";alert(1)//\n"
            "[B5S2]\nExeFile=xyz\n");
    write();
    // KISLayout gives columns by rows, so 4x2 means 4 columns and 2 rows. KIS switches on
    // simpleMode and leaves simpleModeFav alone.
    const QStringList clip = readLines(pagesFolder() + QStringLiteral("B1S2_y2link.htm"));
    for (const char *line : {"var cols = 4;", "var rows = 2;", "var simpleMode = true;", "var simpleModeFav = false;",
                             "var youtubeId = \"abc_-9\";", "var startWithFavorite = false;"})
        EXPECT_TRUE(clip.contains(QLatin1String(line))) << line;
    // Without a layout the page gets 3 columns and 5 rows. It starts with the favourites, so the
    // clip id is an empty string.
    const QStringList favourites = readLines(pagesFolder() + QStringLiteral("B2S2_y2link.htm"));
    for (const char *line : {"var cols = 3;", "var rows = 5;", "var simpleModeFav = true;", "var startWithFavorite = true;",
                             "var youtubeId = \"\";"})
        EXPECT_TRUE(favourites.contains(QLatin1String(line))) << line;
    const QStringList search = readLines(pagesFolder() + QStringLiteral("B3S2_y2link.htm"));
    EXPECT_TRUE(search.contains(QStringLiteral("var initKeywords = \"hunde \\\"\\u003C/script>\";")))
        << search.join(QLatin1Char('\n')).toStdString();
    // The layout "x" has no numbers, so the default of 3 columns applies.
    EXPECT_TRUE(search.contains(QStringLiteral("var cols = 3;")));
    // A clip id such as abc_-9 passes; one with a quote, a semicolon and brackets gives no page at
    // all instead of an escaped one.
    EXPECT_FALSE(QFileInfo::exists(pagesFolder() + QStringLiteral("B4S2_y2link.htm")));
    EXPECT_FALSE(QFileInfo::exists(pagesFolder() + QStringLiteral("B5S2_y2link.htm")));
}

TEST_F(ElementsFixture, FolderLinkScriptAndPage)
{
    // B1S2 links to a normal folder and B2S2 to one outside the project. B3S2 writes the prefix in
    // capitals with a blank after the colon and still has to find Tom.
    project("[Side2]\nObjstr=B1S2 B2S2 B3S2\n[B1S2]\nExeFile=shif:Ferie\nKIS=1\n[B2S2]\nExeFile=shif:../../x\n"
            "[B3S2]\nExeFile=SHIF: Tom\n");
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The linked folders are made on both sides, here in the project and below in the package's
    // data folder, where the script and the files it lists belong.
    for (const char *folder : {"billeder/Ferie", "billeder/Tom"})
        QDir().mkpath(projectData() + QLatin1String(folder));
    QDir().mkpath(dataOut() + QStringLiteral("Ferie/Quorelle/Sounds"));
    QDir().mkpath(dataOut() + QStringLiteral("Tom"));
    ASSERT_TRUE(picture.save(dataOut() + QStringLiteral("Ferie/a.jpg")));
    ASSERT_TRUE(picture.save(dataOut() + QStringLiteral("Ferie/b.png")));
    dataFile(QStringLiteral("Ferie/c.mp4"));
    // Neither a picture nor a film, so it must be missing from the list that the script gives.
    dataFile(QStringLiteral("Ferie/noter.txt"));
    // A picture's sound is named after the whole file name with .mp3 added, so this one belongs to
    // b.png and a.jpg has none.
    dataFile(QStringLiteral("Ferie/Quorelle/Sounds/b.png.mp3"));
    // The caption holds quotes and a backslash to show that the text survives being written into a
    // script. With no entry for b.png its caption is empty.
    test::writeFile(dataOut() + QStringLiteral("Ferie/Quorelle/text.ini"),
                    "[Captions]\r\na.jpg=Mor sagde \"hej\" \\ farvel\r\nc.mp4=Film\r\n");
    // Seen from Dyr/billeder/, the link ../../x of B2S2 leads to this folder.
    const QString outside = work.path() + QStringLiteral("/x");
    QDir().mkpath(outside);
    ASSERT_TRUE(picture.scaled(3000, 100).save(outside + QStringLiteral("/stor.jpg")));
    write();

    const QString script = dataOut() + QStringLiteral("Ferie/Quorelle/fl.js");
    ASSERT_TRUE(QFileInfo::exists(script));
    EXPECT_TRUE(QFileInfo(dataOut() + QStringLiteral("Ferie/Quorelle/thumbs")).isDir());
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Running the script needs Node.js, so this part is passed over where it is not installed; the
    // checks of files and pages are made in any case.
    if (!node.isEmpty()) {
        QProcess run;
        // With -e the first argument after the code is process.argv[1], here the script's path. A
        // byte-order mark at its start is taken off before the text is evaluated.
        run.start(node, {QStringLiteral("-e"),
                         QStringLiteral("const s = require('fs').readFileSync(process.argv[1], 'utf8').replace(/^\\uFEFF/, '');"
                                        "eval(s + ';console.log(JSON.stringify([listFiles(\"Ferie\"), readCaption(\"Ferie\",\"a.jpg\"),"
                                        "readCaption(\"Ferie\",\"b.png\"), getSoundFile(\"Ferie\",\"b.png\"),"
                                        "getSoundFile(\"Ferie\",\"a.jpg\"), listFiles(\"Andet\")]))');"),
                         script});
        ASSERT_TRUE(run.waitForFinished(quorelle::test::untilHangMs()));
        // The last call asks for a folder that the script does not describe. JSON.stringify writes
        // null there for a null and for an undefined value alike.
        EXPECT_EQ(run.readAllStandardOutput().trimmed(),
                  QByteArray("[\"a.jpg,b.png,c.mp4\",\"Mor sagde \\\"hej\\\" \\\\ farvel\",\"\",true,false,null]"))
            << run.readAllStandardError().toStdString();
    }
    const QStringList page = readLines(pagesFolder() + QStringLiteral("B1S2_fvlink.htm"));
    EXPECT_TRUE(page.contains(QStringLiteral("<script src=\"data/Ferie/Quorelle/fl.js\"></script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("var directory = \"Ferie\";")));
    EXPECT_TRUE(page.contains(QStringLiteral("var simpleMode = true;")));
    EXPECT_EQ(key(QStringLiteral("B1S2"), "WebLinkPage"), QStringLiteral("B1S2_fvlink.htm"));
    // A folder without videos still gets its script and page; one leading out gets nothing.
    EXPECT_TRUE(QFileInfo::exists(dataOut() + QStringLiteral("Tom/Quorelle/fl.js")));
    EXPECT_TRUE(QFileInfo::exists(pagesFolder() + QStringLiteral("B3S2_fvlink.htm")));
    EXPECT_FALSE(QFileInfo::exists(pagesFolder() + QStringLiteral("B2S2_fvlink.htm")));
    // The folder outside must be left as it was: the picture is not scaled down, and no Quorelle
    // folder appears beside it.
    EXPECT_EQ(QImage(outside + QStringLiteral("/stor.jpg")).width(), 3000);
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/Quorelle")));
}

TEST_F(ElementsFixture, ThePagesOwnTextsFollowTheLanguageOfThePackage)
{
    // Sets the language back in a destructor, so that it also happens when an ASSERT leaves the
    // test early. The setting would otherwise last into the tests that run after this one.
    struct LanguageBack
    {
        ~LanguageBack() { core::setUILanguage(core::Language::Danish); }
    } back;
    project("[Side2]\nObjstr=B1S2 B2S2 B3S2\n[B1S2]\nExeFile=shif:Ferie\n[B2S2]\nExeFile=YTFavorite\n"
            "[B3S2]\nExeFile=billeder\\film.mp4\n");
    QDir().mkpath(projectData() + QStringLiteral("billeder/Ferie"));
    QDir().mkpath(dataOut() + QStringLiteral("Ferie"));
    dataFile(QStringLiteral("film.mp4"), "mp4");
    // Has to come before write, because the texts are chosen while the pages are written.
    core::setUILanguage(core::Language::English);
    write();
    // Each entry gives a page, the Danish texts that may not remain in it and the English ones
    // that must be there instead.
    const struct
    {
        const char *page;
        QStringList danish;
        QStringList english;
    } pages[] = {
        {"B1S2_fvlink.htm", {"<title>Billeder</title>", "title=\"Tilbage\"", "title=\"Forrige\"", "title=\"Næste\""},
         {"<title>Pictures</title>", "title=\"Back\"", "title=\"Previous\"", "title=\"Next\""}},
        {"B2S2_y2link.htm", {"\"Der er ingen forbindelse til internettet.\"", "\"Søg efter video: \"", "\"Videoen kan ikke vises.\""},
         {"\"There is no connection to the internet.\"", "\"Search for video: \"", "\"The video cannot be shown.\""}},
        {"B3S2_vlink.htm", {"title=\"Tilbage\""}, {"title=\"Back\""}},
    };
    for (const auto &p : pages) {
        const QString page = readLines(pagesFolder() + QLatin1String(p.page)).join(QLatin1Char('\n'));
        // A missing page reads as empty text, in which no Danish would be found, so the absence
        // checks mean something only after this one.
        ASSERT_FALSE(page.isEmpty()) << p.page;
        for (const QString &danish : p.danish)
            EXPECT_FALSE(page.contains(danish)) << p.page << ": " << danish.toStdString();
        for (const QString &english : p.english)
            EXPECT_TRUE(page.contains(english)) << p.page << ": " << english.toStdString();
    }
}
