/*
 * Checks that a path stored with Windows separators and arbitrary letter case is turned into the
 * spelling found on disk. Each test builds a small real tree in a temporary folder and compares
 * the resolver's answer with the full expected path. One resolver object serves all the look-ups
 * of a test, so listings it cached earlier can affect later answers, and one test changes the
 * folder between calls to probe that. The table of spellings is also run through the free
 * function, which must agree with the object.
 */
#include "core/files/path_resolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quorelle::core::PathResolver;
using quorelle::core::resolvePath;

namespace {

class PathResolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path();
        // The three Twins names differ only by case, so these tests need a case-sensitive file
        // system; elsewhere they would collapse into one file.
        for (const char *file : {"Billeder/B0S1.png", "Billeder/pgt/Side 1.png", "lyd/K1S1MI.WAV",
                                 "tekster/T1S1.rtf", "Twins/Twin.txt", "Twins/TWIN.txt",
                                 "Twins/twin.txt", "Æbler/Ærø.PNG"})
            touch(QString::fromUtf8(file));
    }

    // Makes missing parent folders too, so a test can name a new folder directly. A failed ASSERT
    // returns only from this helper, not from the test that called it.
    void touch(const QString &relative)
    {
        const QString path = base + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    QTemporaryDir dir;
    QString base;
    // A member rather than a local, so its cache lasts through one test; gtest builds a new
    // fixture for the next.
    PathResolver resolver;
};

} // namespace

TEST_F(PathResolverTest, FindsStoredPathsWhateverTheirCaseAndSeparators)
{
    struct Case { const char *stored; const char *expected; };
    const Case cases[] = {
        {"Billeder\\B0S1.png", "Billeder/B0S1.png"},
        {"Billeder\\B0S1.PNG", "Billeder/B0S1.png"},
        {"billeder/b0s1.png", "Billeder/B0S1.png"},
        {"BILLEDER\\PGT\\side 1.PNG", "Billeder/pgt/Side 1.png"},
        {"Lyd\\k1s1mi.wav", "lyd/K1S1MI.WAV"},
        {".\\Billeder\\\\B0S1.PNG", "Billeder/B0S1.png"},
        {"billeder/pgt/../b0s1.png", "Billeder/pgt/../B0S1.png"},
        {"æBLER\\ærø.png", "Æbler/Ærø.PNG"},
        // A folder keeps the trailing separator callers append names to.
        {"billeder\\", "Billeder/"},
        {"BILLEDER\\PGT\\", "Billeder/pgt/"},
        {"", ""},
        // Nothing found: the existing part is resolved, the rest kept as asked for.
        {"billeder\\Ny.png", "Billeder/Ny.png"},
        {"Mangler\\Under\\X.png", "Mangler/Under/X.png"},
        {"billeder\\b0s1.png\\inde", "Billeder/B0S1.png/inde"},
    };
    for (const Case &c : cases) {
        // An empty stored path must give the base without a trailing slash, even in the second
        // call below, which passes the base with one.
        QString expected = base;
        if (*c.expected)
            expected += QLatin1Char('/') + QString::fromUtf8(c.expected);
        EXPECT_EQ(resolver.resolve(base, QString::fromUtf8(c.stored)), expected) << c.stored;
        EXPECT_EQ(resolvePath(base + QLatin1Char('/'), QString::fromUtf8(c.stored)), expected) << c.stored;
    }
}

// Names that differ only by case: the exact one when it exists, else always the same one.
TEST_F(PathResolverTest, PrefersTheExactNameAndPicksCaseTwinsDeterministically)
{
    const QString twins = base + QStringLiteral("/Twins/");
    EXPECT_EQ(resolver.resolve(base, QStringLiteral("twins\\twin.txt")), twins + QStringLiteral("twin.txt"));
    EXPECT_EQ(resolver.resolve(base, QStringLiteral("twins\\Twin.txt")), twins + QStringLiteral("Twin.txt"));
    EXPECT_EQ(resolver.resolve(base, QStringLiteral("twins\\TWIN.txt")), twins + QStringLiteral("TWIN.txt"));
    // No exact match: the first in code-unit order.
    EXPECT_EQ(resolver.resolve(base, QStringLiteral("twins\\tWIN.TXT")), twins + QStringLiteral("TWIN.txt"));
}

TEST_F(PathResolverTest, RootedStoredPathIgnoresTheBase)
{
    const QString stored = base.toUpper() == base ? base.toLower() : base;
    // The stored path starts with a slash, so the base is not put in front of it, yet its last two
    // parts still get their case from disk.
    EXPECT_EQ(resolver.resolve(QStringLiteral("/nowhere"), stored + QStringLiteral("/billeder/b0s1.png")),
              base + QStringLiteral("/Billeder/B0S1.png"));
}

// A cached listing must not hide files that appear, change case or vanish between two
// look-ups, even when the folder's time does not move (same tick).
TEST_F(PathResolverTest, SeesFilesAddedRenamedAndRemovedAfterAListingWasCached)
{
    const QString pictures = base + QStringLiteral("/Billeder/");
    // Each round walks one name through its whole life. For i = 0 the answers are ny0.png as
    // asked, NY0.png once created, Ny0.PNG after the rename, and ny0.png again when it is gone.
    for (int i = 0; i < 3; ++i) {
        const QString stored = QStringLiteral("billeder\\ny%1.png").arg(i);
        EXPECT_EQ(resolver.resolve(base, stored), pictures + QStringLiteral("ny%1.png").arg(i));
        touch(QStringLiteral("Billeder/NY%1.png").arg(i));
        EXPECT_EQ(resolver.resolve(base, stored), pictures + QStringLiteral("NY%1.png").arg(i));
        ASSERT_TRUE(QFile::rename(pictures + QStringLiteral("NY%1.png").arg(i),
                                  pictures + QStringLiteral("Ny%1.PNG").arg(i)));
        EXPECT_EQ(resolver.resolve(base, stored), pictures + QStringLiteral("Ny%1.PNG").arg(i));
        ASSERT_TRUE(QFile::remove(pictures + QStringLiteral("Ny%1.PNG").arg(i)));
        EXPECT_EQ(resolver.resolve(base, stored), pictures + QStringLiteral("ny%1.png").arg(i));
    }
    // An exact name that appears beside a case twin already found wins at once.
    touch(QStringLiteral("Billeder/b0s1.PNG"));
    EXPECT_EQ(resolver.resolve(base, QStringLiteral("Billeder\\b0s1.PNG")), pictures + QStringLiteral("b0s1.PNG"));
}

TEST_F(PathResolverTest, ManyLookUpsInOneFolderAllResolve)
{
    // The files are all made before the first look-up, so one listing of the folder could answer
    // every query.
    for (int i = 0; i < 300; ++i)
        touch(QStringLiteral("Mange/Fil%1.PNG").arg(i));
    for (int i = 0; i < 300; ++i) {
        // ASSERT rather than EXPECT ends the test at the first miss instead of printing up to 300
        // failures.
        ASSERT_EQ(resolver.resolve(base, QStringLiteral("MANGE\\fil%1.png").arg(i)),
                  base + QStringLiteral("/Mange/Fil%1.PNG").arg(i));
    }
}
