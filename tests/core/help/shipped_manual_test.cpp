// The manual shipped with the programs: its pages in both languages, and every link and
// picture in them found where the browser looks for it.

#include "core/files/program_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// InstalledDataFolder() is joined without a separator, so it must end in a slash, and so does the
// result.
QString manualFolder()
{
    return InstalledDataFolder() + QStringLiteral("help/");
}

// A page that cannot be opened reads as empty text, so callers see it as a page without anchors or
// language mark.
QString readPage(const QString &file)
{
    QFile page(file);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// A set drops order and repeats, so pages compare equal when they offer the same anchors in any
// order. The word boundary keeps attributes such as "grid" from matching.
QSet<QString> anchorsOf(const QString &html)
{
    QSet<QString> ids;
    static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
    for (auto it = id.globalMatch(html); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

} // namespace

TEST(ShippedManual, BothLanguagesHaveTheSamePagesWithTheSameAnchors)
{
    const QStringList english = QDir(manualFolder() + QStringLiteral("en")).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    const QStringList danish = QDir(manualFolder() + QStringLiteral("da")).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // Two missing folders would give two equal empty lists, and the test would pass without
    // reading a page.
    ASSERT_FALSE(english.isEmpty()) << manualFolder().toStdString();
    EXPECT_EQ(english, danish);
    for (const QString &page : english) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(anchorsOf(readPage(manualFolder() + QStringLiteral("en/") + page)),
                  anchorsOf(readPage(manualFolder() + QStringLiteral("da/") + page)));
    }
}

TEST(ShippedManual, EveryLinkAndPictureIsThereAndThePicturesAreSmall)
{
    static const QRegularExpression reference(QStringLiteral("\\b(href|src)=\"([^\"]+)\""));
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("da")}) {
        const QString folder = manualFolder() + language + QLatin1Char('/');
        for (const QString &page : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
            const QString html = readPage(folder + page);
            // The mark must match the folder, which catches a page copied to the other language
            // untranslated in its head.
            EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"") + language + QLatin1Char('"'))) << page.toStdString();
            for (auto it = reference.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(2);
                SCOPED_TRACE((language + QLatin1Char('/') + page + QStringLiteral(" -> ") + target).toStdString());
                // The manual is read without a network: nothing of it lies elsewhere.
                ASSERT_FALSE(target.contains(QStringLiteral("://")));
                // Links are relative to the page's folder: from en/, "../x.png" becomes
                // help/x.png. A bare "#top" leaves the folder itself, which is no file, so links
                // within a page must name the page as well.
                const QString file = QDir::cleanPath(folder + target.section(QLatin1Char('#'), 0, 0));
                ASSERT_TRUE(QFileInfo(file).isFile());
                // Everything after the first '#' is the anchor, looked up in the target page,
                // which may be another one than the page being read.
                if (const QString anchor = target.section(QLatin1Char('#'), 1); !anchor.isEmpty())
                    EXPECT_TRUE(anchorsOf(readPage(file)).contains(anchor));
                if (file.endsWith(QStringLiteral(".png"))) {
                    EXPECT_FALSE(QImage(file).isNull());
                    // The limit is exclusive: a picture of 153600 bytes already fails.
                    EXPECT_LT(QFileInfo(file).size(), 150 * 1024);
                }
            }
        }
    }
}
