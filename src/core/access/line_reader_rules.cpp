/*
 * Gathers the line reader's rules as free functions that share no state: reading and storing its
 * settings, cutting text into display lines, and working out heights, waits and widths. Values
 * from the project file are mostly clamped as they are read, so the later arithmetic starts from
 * bounded numbers. The fitting over pages only collects line widths and leaves the sizing to
 * FitLineReaderWidthTo. The settings hold the speed in seconds, whereas the interval functions
 * take milliseconds.
 */
#include "core/access/line_reader_rules.h"

#include "core/files/safe_names.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace quorelle::core {

namespace {

// Large enough for any screen, small enough that × 1000 or + 100 stays an int.
constexpr int MaxPixels = 32767;
constexpr int MaxSpeedSeconds = 3600;
constexpr int MaxDelayMs = 3600 * 1000;

// Must stay ascending and without duplicates: the step functions find an entry and take its
// neighbour.
const int SpeedSteps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20};

// The default passes through the clamp too, so a window of width 0 still gives the box a width of
// 1.
int readClamped(const IniDocument &project, const char *key, int defaultValue, int low, int high)
{
    return std::clamp(project.readInteger(LineReaderSection, QLatin1String(key), defaultValue), low, high);
}

bool readFlag(const IniDocument &project, const char *key, bool defaultValue)
{
    return project.readBool(LineReaderSection, QLatin1String(key), defaultValue);
}

} // namespace

LineReaderSettings ReadLineReaderSettings(const IniDocument &project, int windowWidth, int windowHeight)
{
    LineReaderSettings s;
    const int defaultWidth = int(std::lround(windowWidth * 0.8));
    s.width = readClamped(project, "width", defaultWidth, 1, MaxPixels);
    // The width must be settled first, because the default place centres the clamped width: a
    // window of 1000 gives width 800 and left 100, while a stored width of 1200 gives left -100.
    s.left = readClamped(project, "left", (windowWidth - s.width) / 2, -MaxPixels, MaxPixels);
    s.top = readClamped(project, "top", windowHeight / 3, -MaxPixels, MaxPixels);
    s.centerText = readFlag(project, "CenterT", true);
    s.border = readFlag(project, "SBorder", true);
    // Presence is kept apart from the value, since a stored white and the default white are the
    // same number.
    s.colorSet = project.valueExists(LineReaderSection, QStringLiteral("Color"));
    s.color = project.readInteger(LineReaderSection, QStringLiteral("Color"), 0xFFFFFF);
    s.fontColor = project.readInteger(LineReaderSection, QStringLiteral("FontColor"), 0);
    s.fontSize = readClamped(project, "FontSize", 40, 1, 1000);
    s.fontName = project.readString(LineReaderSection, QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    s.fontCharset = project.readInteger(LineReaderSection, QStringLiteral("FontCharset"), 0);
    // Only the four style bits are kept: a stored 19 becomes 3, bold and italic.
    s.fontStyle = project.readInteger(LineReaderSection, QStringLiteral("FontStyle"), 0) & 15;
    s.toolbar = readFlag(project, "ToolS", true);
    s.multiLine = readFlag(project, "MLines", true);
    s.speed = readClamped(project, "Speed", 4, 1, MaxSpeedSeconds);
    s.automatic = readFlag(project, "Auto", true);
    s.playSound = readFlag(project, "PlayS", true);
    s.playSpeech = readFlag(project, "PlayTTT", false);
    s.pageChange = readFlag(project, "PageC", true);
    s.soundDelay = readClamped(project, "SoundDelay", 1000, 0, MaxDelayMs);
    s.largeButtons = readFlag(project, "LB", false);
    return s;
}

void WriteLineReaderFlag(IniDocument &project, const QString &key, bool value)
{
    // ReadLineReaderSettings takes a missing PlayTTT as false, so deleting the key for true, as is
    // done for the other flags, would lose the setting.
    if (key == QLatin1String("PlayTTT"))
        project.writeBool(LineReaderSection, key, value);
    else if (value)
        project.deleteKey(LineReaderSection, key);
    else
        project.writeBool(LineReaderSection, key, false);
}

QStringList LineReaderTextLines(const QStringList &fieldLines)
{
    QStringList lines;
    // A line holding only blanks is not empty and stays.
    for (const QString &line : fieldLines)
        if (!line.isEmpty())
            lines.append(line);
    return lines;
}

QStringList LineReaderBlock(const QString &line, bool multiLine)
{
    if (!multiLine)
        return {QString(line).remove(QLatin1Char('*'))};
    // "*one* two" splits into "", "one" and " two"; the first piece is dropped and the blank
    // trimmed, leaving "one" and "two". Just one leading piece goes, so "**one" still begins with
    // an empty display line.
    QStringList pieces = line.split(QLatin1Char('*'));
    if (line.startsWith(QLatin1Char('*')))
        pieces.removeFirst();
    for (QString &piece : pieces) {
        qsizetype blanks = 0;
        while (blanks < piece.size() && piece.at(blanks).isSpace())
            ++blanks;
        piece.remove(0, blanks);
    }
    return pieces;
}

int LineReaderBlockHeight(int lineHeight, int lineCount)
{
    // The last line gets the extra fifth: three lines of height 20 take 40 + 24 = 64 pixels. A
    // count of zero or less gives the height of one line.
    return lineHeight * std::max(0, lineCount - 1) + int(std::lround(lineHeight * 1.2));
}

int LineReaderSoundDelay(int soundDelayMs, int readingIntervalMs)
{
    // Widened before adding, so that a delay near the int limit cannot overflow.
    const qint64 delay = qint64(soundDelayMs) + 100;
    if (delay <= readingIntervalMs)
        return int(delay);
    // With an interval of 4000, a setting of 1000 waits 1100; 4500 makes 4600, which is 600 too
    // long, and waits 100; 6000 makes 6100, which is 2100 too long, and waits 3000.
    if (delay - readingIntervalMs <= 1000)
        return 100;
    return std::max(0, readingIntervalMs - 1000);
}

int FitLineReaderWidthTo(int boxWidth, const QList<int> &lineWidths, bool shrink)
{
    int widest = 0;
    // Each width is compared with the box as the earlier lines left it, so order counts without
    // shrink: from 600, widths 700 then 740 end at 750, but 740 then 700 end at 790. An empty list
    // returns the box as it came.
    for (int lineWidth : lineWidths) {
        widest = std::max(widest, lineWidth);
        if (lineWidth > boxWidth)
            boxWidth = lineWidth + 50;
        else if (shrink)
            boxWidth = widest + 50;
        // A line of many thousand characters must not make a box wider than a window can be.
        boxWidth = std::clamp(boxWidth, LineReaderMinWidth, MaxPixels);
    }
    return boxWidth;
}

int FitLineReaderWidthOverPages(const IniDocument &project, const QString &dataFolder, const QList<int> &pages,
                                const QFont &font, int boxWidth, bool shrink)
{
    const QFontMetrics metrics(font);
    QList<int> widths;
    QTextDocument doc;
    for (int page : pages) {
        // Objstr lists the page's object names separated by blanks, and each name is also the
        // section that holds the object's own keys.
        const QStringList names = project.readString(pageSection(page), QStringLiteral("Objstr"), QString())
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names) {
            if (!project.readBool(name, QStringLiteral("SLD"), false))
                continue;
            // Object names come from the file: only a plain name may pick a file.
            if (!isSafePathComponent(name))
                continue;
            const QString path = QDir(dataFolder).filePath(QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
            if (!QFile::exists(path))
                continue;
            // One document serves all the files, so it is emptied before each load.
            doc.clear();
            if (!loadRichTextFile(path, &doc))
                continue;
            for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
                widths.append(metrics.horizontalAdvance(block.text()));
        }
    }
    // The widths of all pages go in as one list, so with shrink the widest line of any page
    // decides, not that of the last page.
    return FitLineReaderWidthTo(boxWidth, widths, shrink);
}

int StepLineReaderIntervalUp(int intervalMs)
{
    const int *end = std::end(SpeedSteps);
    const int *at = std::find(std::begin(SpeedSteps), end, intervalMs / 1000);
    // The remainder is tested because the division drops it: 4500 would otherwise pass for 4
    // seconds. Testing for the end first keeps at[1] inside the table; 10000 goes to 15000, and
    // 20000 stays.
    if (intervalMs % 1000 != 0 || at == end || at + 1 == end)
        return intervalMs;
    return at[1] * 1000;
}

int StepLineReaderIntervalDown(int intervalMs)
{
    const int *begin = std::begin(SpeedSteps);
    const int *at = std::find(begin, std::end(SpeedSteps), intervalMs / 1000);
    // The first entry has no neighbour below, so 1000 stays; 15000 goes to 10000.
    if (intervalMs % 1000 != 0 || at == std::end(SpeedSteps) || at == begin)
        return intervalMs;
    return at[-1] * 1000;
}

QStringList LineReaderButtonGroup(const QString &group)
{
    // The speed group is the one with two commands, so both are shown or hidden together.
    if (group == QLatin1String("speed"))
        return {QStringLiteral("sld:su"), QStringLiteral("sld:sd")};
    if (group == QLatin1String("auto"))
        return {QStringLiteral("sld:a/m")};
    for (const char *one : {"play", "back", "pause", "font"})
        if (group == QLatin1String(one))
            return {QStringLiteral("sld:") + group};
    // An unknown group gives an empty list.
    return {};
}

} // namespace quorelle::core
