/*
 * Checks the rules behind the line reader: splitting text into lines, the wait before a sound, the
 * window width, the speed steps and the stored settings. Most tests call plain functions with
 * tables of numbers. The settings tests go through an in-memory project document, and the last
 * test also writes text files to a temporary folder.
 */
#include "core/access/line_reader_rules.h"
#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Puts the section header in front, so callers pass bare key lines; an empty string gives a
// project without any stored value.
IniDocument projectWith(const QString &section)
{
    IniDocument doc;
    doc.loadFromBytes((QStringLiteral("[SLineD]\n") + section).toUtf8());
    return doc;
}

} // namespace

TEST(LineReaderRules, BlocksOfMultiAndSingleLineMode)
{
    // A star breaks the line. A leading star adds no empty line, a trailing or doubled one does,
    // and spaces after a star are dropped. In single-line mode the stars vanish and the parts are
    // joined.
    const struct
    {
        const char *line;
        bool multi;
        QStringList shown;
    } cases[] = {
        {"a*b*", true, {"a", "b", ""}},
        {"a*b*", false, {"ab"}},
        {"*a", true, {"a"}},
        {"one*  two", true, {"one", "two"}},
        {"a**b", true, {"a", "", "b"}},
        {"plain", true, {"plain"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LineReaderBlock(QLatin1String(c.line), c.multi), c.shown) << c.line << c.multi;
    EXPECT_EQ(LineReaderTextLines({"a", "", "b", ""}), (QStringList{"a", "b"}));
}

TEST(LineReaderRules, SoundDelayRule)
{
    // The overrun is measured with the 100 ms already added: 4500 + 100 is 600 over 4000 and gives
    // 100, but 5000 + 100 is 1100 over and gives 4000 - 1000 = 3000.
    const struct
    {
        int delay;
        int interval;
        int wait;
    } cases[] = {
        {1000, 4000, 1100}, // default: delay + 100
        {3900, 4000, 4000}, // exactly the interval
        {4500, 4000, 100},  // at most 1000 ms over: 100
        {5000, 4000, 3000}, // more than 1000 ms over: interval − 1000
        {2000, 1000, 0},    // the case that gives 0: the caller starts the sound at once
        {0, 1000, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LineReaderSoundDelay(c.delay, c.interval), c.wait) << c.delay << " " << c.interval;
}

TEST(LineReaderRules, WidthFittingNeverBelow400)
{
    // The wanted width is the widest line plus 50, and the flag allows shrinking. Here 200 + 50 =
    // 250 is raised to 400; without the flag 800 stays. With no lines to measure the current width
    // is kept.
    EXPECT_EQ(FitLineReaderWidthTo(800, {100, 200}, true), 400);
    EXPECT_EQ(FitLineReaderWidthTo(800, {100, 200}, false), 800);
    EXPECT_EQ(FitLineReaderWidthTo(300, {100}, false), 400);
    EXPECT_EQ(FitLineReaderWidthTo(800, {900, 500}, false), 950);
    EXPECT_EQ(FitLineReaderWidthTo(800, {900, 500}, true), 950);
    EXPECT_EQ(FitLineReaderWidthTo(800, {}, true), 800);
}

TEST(LineReaderRules, SpeedStepsStopAtTheEnds)
{
    const struct
    {
        int interval;
        int up;
        // Steps are 1000 up to 10000 and 5000 above it, so 10000 goes up to 15000 but down to
        // 9000. A value beyond the top, such as 30000, stays put both ways.
        int down;
    } cases[] = {{20000, 20000, 15000}, {1000, 2000, 1000}, {10000, 15000, 9000}, {4000, 5000, 3000}, {30000, 30000, 30000}};
    for (const auto &c : cases) {
        EXPECT_EQ(StepLineReaderIntervalUp(c.interval), c.up) << c.interval;
        EXPECT_EQ(StepLineReaderIntervalDown(c.interval), c.down) << c.interval;
    }
}

TEST(LineReaderRules, SettingsDefaultsAndBadValues)
{
    const LineReaderSettings d = ReadLineReaderSettings(projectWith(QString()), 1000, 600);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.left, 100);
    EXPECT_EQ(d.top, 200);
    EXPECT_EQ(d.fontSize, 40);
    EXPECT_EQ(d.fontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(d.speed, 4);
    EXPECT_EQ(d.soundDelay, 1000);
    EXPECT_TRUE(d.automatic && d.playSound && d.pageChange && d.multiLine && d.toolbar && d.border && d.centerText);
    EXPECT_FALSE(d.playSpeech);

    const LineReaderSettings bad = ReadLineReaderSettings(
        projectWith(QStringLiteral("width=abc\nFontSize=-5\nSpeed=1000000000\nSoundDelay=-1\n")), 1000, 600);
    EXPECT_EQ(bad.width, 800);
    EXPECT_GE(bad.fontSize, 1);
    // Speed times 1000 must fit an int. The product is taken in 64 bits so that this check cannot
    // overflow itself.
    EXPECT_LE(qint64(bad.speed) * 1000, qint64(std::numeric_limits<int>::max()));
    EXPECT_EQ(bad.soundDelay, 0);
}

TEST(LineReaderRules, DefaultTrueFlagsAreStoredOnlyWhenFalse)
{
    IniDocument doc = projectWith(QString());
    WriteLineReaderFlag(doc, QStringLiteral("Auto"), false);
    EXPECT_EQ(doc.readString(QStringLiteral("SLineD"), QStringLiteral("Auto"), QStringLiteral("-")), QStringLiteral("0"));
    // Writing the default removes the key, which leaves the project as if the flag had never been
    // touched. PlayTTT is off by default, so there it is true that must be stored.
    WriteLineReaderFlag(doc, QStringLiteral("Auto"), true);
    EXPECT_FALSE(doc.valueExists(QStringLiteral("SLineD"), QStringLiteral("Auto")));
    WriteLineReaderFlag(doc, QStringLiteral("PlayTTT"), true);
    EXPECT_TRUE(doc.readBool(QStringLiteral("SLineD"), QStringLiteral("PlayTTT"), false));
}

TEST(LineReaderRules, WidthOverPagesReadsOnlyMarkedFieldsAndSkipsMissingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tekster")));
    QFile wide(dir.filePath(QStringLiteral("tekster/T1S1.txt")));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    wide.write(QByteArray(200, 'W') + "\nshort\n");
    wide.close();
    QFile unmarked(dir.filePath(QStringLiteral("tekster/T2S1.txt")));
    ASSERT_TRUE(unmarked.open(QIODevice::WriteOnly));
    unmarked.write(QByteArray(2000, 'W'));
    unmarked.close();
    IniDocument doc;
    // T2S1 has no SLD key, so its 2000 letters must not count. T3S1 is marked but has no file and
    // must be passed over.
    doc.loadFromBytes((QStringLiteral("[Side1]\nObjstr= T1S1 T2S1 T3S1\n[T1S1]\nSLD=1\n[T3S1]\nSLD=1\n")).toUtf8());
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(10);
    // Measured with the same font object, so the expected width holds whichever font the machine
    // puts in place of Sans.
    const int onlyMarked = QFontMetrics(font).horizontalAdvance(QString(200, QLatin1Char('W'))) + 50;
    EXPECT_EQ(FitLineReaderWidthOverPages(doc, dir.path(), {1}, font, 100, true), std::max(400, onlyMarked));
}
