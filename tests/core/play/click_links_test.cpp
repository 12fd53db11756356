/*
 * Runs stored link texts through the core functions that classify them, resolve them to paths and
 * split them into ids, words and grid sizes. The tests are mostly tables of input and expected
 * result, so a new link form is covered by adding a row. Two of the tests build a temporary folder
 * tree. The others judge the answer from the text alone. No state passes from one test to the
 * next.
 */
#include "core/play/click_links.h"

#include "core/project/ini_document.h"
#include "support/folder_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle;
using core::LinkKind;

// The rows also fix which rule wins. The embed address with something after it is a video although
// it is a web address too, and the prefix and file extension are matched in either letter case. A
// leading blank does not hide "SHIF:". A file name whose extension belongs to no special kind,
// such as ".odt", ends as a document.
TEST(ClickLinks, EveryStoredLinkFormHasItsKind)
{
    const struct {
        const char *exeFile;
        LinkKind kind;
    } cases[] = {
        {"xyz", LinkKind::None},
        {"", LinkKind::None},
        {"play:Musik\\Jul", LinkKind::Jukebox},
        {" SHIF:ferie", LinkKind::PictureFolder},
        {"http://www.youtube.com/embed/dQw4w9WgXcQ", LinkKind::VideoEmbed},
        {"HTTP://WWW.YOUTUBE.COM/EMBED/x", LinkKind::VideoEmbed},
        // The address alone holds no video: an ordinary web address.
        {"http://www.youtube.com/embed", LinkKind::WebAddress},
        {"YTFavorite", LinkKind::VideoFavourites},
        {"searchYoutube:heste køer", LinkKind::VideoSearch},
        {"Sub.qtb", LinkKind::UnpackedProject},
        {"C:\\Projekter\\SUB.QTP", LinkKind::PackedProject},
        {"C:\\Programmer\\spil.EXE", LinkKind::Program},
        {"start.bat", LinkKind::Program},
        {"brev.pdf", LinkKind::Document},
        {"https://www.dr.dk/nyheder", LinkKind::WebAddress},
        {"www.dr.dk", LinkKind::WebAddress},
        {"mailto:a@b.dk", LinkKind::WebAddress},
        {"a $b \"c\".odt", LinkKind::Document},
    };
    // The table holds UTF-8 bytes, so the text is decoded as such. Read as Latin-1, the "ø" in the
    // search row would become two characters.
    for (const auto &c : cases)
        EXPECT_EQ(core::ClassifyExeFile(QString::fromUtf8(c.exeFile)), c.kind) << c.exeFile;
}

// Backslashes count as separators on every platform, so "dok\..\..\brev.pdf" enters dok, returns
// to Prove and then climbs out of it, and is refused. A drive letter or a leading slash is refused
// as well. The false passed here asks for this check, while the true in the last call skips it and
// just turns the separators round.
TEST(ClickLinks, AFileLinkBelowTheDataFolderNeverLeavesIt)
{
    QTemporaryDir dir;
    // The closing slash belongs to the prefix compared below. Without it a sibling folder such as
    // "Prove2" would also pass as inside.
    const QString data = dir.path() + QStringLiteral("/Prove/");
    // Just the folders are created. None of the linked files exists, so a path is expected even
    // for a file that is not there.
    QDir().mkpath(data + QStringLiteral("dok"));
    const struct {
        QString stored;
        bool inside;
    } cases[] = {
        {QStringLiteral("brev.pdf"), true},
        {QStringLiteral("dok\\a b $c \"d\".pdf"), true},
        {QStringLiteral("../Andet/brev.pdf"), false},
        {QStringLiteral("dok\\..\\..\\brev.pdf"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("C:\\Windows\\notepad.exe"), false},
        {QString(10240, QLatin1Char('a')) + QStringLiteral(".pdf"), true},
    };
    for (const auto &c : cases) {
        const std::optional<QString> path = core::ResolveLinkedFile(c.stored, false, data);
        // The longest row is 10244 characters, so the message is cut to the first 40.
        EXPECT_EQ(path.has_value(), c.inside) << qPrintable(c.stored.left(40));
        // A refused link holds no path, and reading an empty optional is undefined.
        if (path)
            EXPECT_TRUE(path->startsWith(data)) << qPrintable(*path);
    }
    // A link stored "as it stands" is the author's own path.
    EXPECT_EQ(core::ResolveLinkedFile(QStringLiteral("D:\\film\\a.avi"), true, data), QStringLiteral("D:/film/a.avi"));
}

// Blanks around the prefix and around the path are dropped. A link taken as it stands keeps its
// absolute path, and a relative one goes below "billeder" in the data folder. From there "..\..\x"
// would give /p/x, outside the project, so no folder comes back.
TEST(ClickLinks, PictureFolderLinksStayInsideTheProjectPictures)
{
    const QString data = QStringLiteral("/p/Prove/");
    EXPECT_EQ(core::PictureFolderOfLink(QStringLiteral("xyz"), false, data), std::nullopt);
    EXPECT_EQ(core::PictureFolderOfLink(QStringLiteral(" shif: /home/a/Ferie "), true, data),
              QStringLiteral("/home/a/Ferie"));
    EXPECT_EQ(core::PictureFolderOfLink(QStringLiteral("shif:Ferie"), false, data), data + QStringLiteral("billeder/Ferie"));
    EXPECT_EQ(core::PictureFolderOfLink(QStringLiteral("shif:..\\..\\x"), false, data), std::nullopt);
}

TEST(ClickLinks, VideoServiceLinksGiveTheirIdWordsAndGrid)
{
    EXPECT_EQ(core::VideoIdOfEmbedLink(QStringLiteral("http://www.youtube.com/embed/dQw4w9WgXcQ")),
              QStringLiteral("dQw4w9WgXcQ"));
    EXPECT_EQ(core::VideoSearchWords(QStringLiteral("searchYoutube:  heste køer ")), QStringLiteral("heste køer"));

    // A layout counts as a whole or not at all. "4x" has a usable column count, yet the result is
    // the default of 3 columns and 5 rows, not 4 and 5.
    const struct {
        const char *layout;
        int columns;
        int rows;
    } grids[] = {
        {"4x3", 4, 3}, {"3x5", 3, 5}, {"3x2", 3, 2}, {"", 3, 5}, {"ax3", 3, 5}, {"4x", 3, 5},
    };
    for (const auto &g : grids) {
        const core::VideoGrid grid = core::ParseVideoGrid(QLatin1String(g.layout));
        EXPECT_EQ(grid.columns, g.columns) << g.layout;
        EXPECT_EQ(grid.rows, g.rows) << g.layout;
    }
}

// Key and value must fit together: "crw:swap" is known under CRWButton but not under KB_Button.
// Values match in either letter case, and "WWButton:tobm" is found with an empty value because the
// code sits in the key.
TEST(ClickLinks, FunctionCodesRunInTheProgramsThatHaveThem)
{
    using core::ClickProgram;
    const struct {
        const char *key;
        const char *value;
        bool editor;
        bool viewer;
    } cases[] = {
        {"Function", "BLEND:NO", true, true},
        {"Function", "blend:yes", true, true},
        {"Function", "clipboard:paste", true, false},
        {"Function", "dropbox:paste", true, false},
        {"Function", "ttt:speak", true, true},
        {"Function", "log:show results", true, true},
        {"Function", "nonsense", false, false},
        {"SLDButton", "sld:font", true, false},
        {"SLDButton", "SLD:A/M", true, true},
        {"WWButton", "ww:pause", true, true},
        {"WWButton:tobm", "", true, false},
        {"CRWButton", "crw:swap", true, true},
        {"KB_Button", "key:swap", true, true},
        {"KB_Button", "crw:swap", false, false},
    };
    for (const auto &c : cases) {
        const QString key = QLatin1String(c.key);
        const QString value = QLatin1String(c.value);
        // Just the presence of an entry is compared, so what the entry contains is not covered
        // here.
        EXPECT_EQ(core::FindFunctionCode(key, value, ClickProgram::Editor) != nullptr, c.editor) << c.key << c.value;
        EXPECT_EQ(core::FindFunctionCode(key, value, ClickProgram::Viewer) != nullptr, c.viewer) << c.key << c.value;
    }
}

// The folders are tried in the order roaming, local, home, and the first file that exists decides.
// In the broken JSON row a good file waits in the local folder, but the answer is still
// "notfound".
TEST(ClickLinks, DropboxFolderComesFromTheFirstInfoFileFound)
{
    const QByteArray good = R"({"personal": {"path": "/home/a/Dropbox", "host": 1}})";
    const QByteArray other = R"({"personal": {"path": "/other"}})";
    const struct {
        const char *what;
        QByteArray appData;
        QByteArray local;
        QByteArray home;
        QString folder;
    } cases[] = {
        {"no installation", {}, {}, {}, QStringLiteral("notfound")},
        {"roaming first", good, other, other, QStringLiteral("/home/a/Dropbox")},
        {"local second", {}, good, other, QStringLiteral("/home/a/Dropbox")},
        {"Linux client", {}, {}, good, QStringLiteral("/home/a/Dropbox")},
        {"broken JSON", "{\"personal\": {\"path\": ", other, {}, QStringLiteral("notfound")},
        {"not an object", "[1,2]", {}, {}, QStringLiteral("notfound")},
        {"no personal path", R"({"business": {"path": "/b"}})", {}, {}, QStringLiteral("notfound")},
        {"path not text", R"({"personal": {"path": 7}})", {}, {}, QStringLiteral("notfound")},
    };
    for (const auto &c : cases) {
        // A new folder for each row keeps the info files of one row from being found by the next.
        QTemporaryDir dir;
        const QString appData = dir.path() + QStringLiteral("/roaming");
        const QString local = dir.path() + QStringLiteral("/local");
        const QString home = dir.path() + QStringLiteral("/home");
        // A null array means that no file is written. An empty array that is not null would write
        // an empty file, which is a different case.
        if (!c.appData.isNull())
            test::writeFile(appData + QStringLiteral("/Dropbox/info.json"), c.appData);
        if (!c.local.isNull())
            test::writeFile(local + QStringLiteral("/Dropbox/info.json"), c.local);
        if (!c.home.isNull())
            test::writeFile(home + QStringLiteral("/.dropbox/info.json"), c.home);
        EXPECT_EQ(core::GetDropboxFolder(appData, local, home), c.folder) << c.what;
    }
}
