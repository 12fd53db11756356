#pragma once

#include <QString>
#include <QStringList>

class QFont;

namespace quorelle::core {

class IniDocument;

/// The project-wide settings of the line reader: section `SLineD` of the project file.
/// Both programs read them the same way; numbers out of any sensible range are brought
/// into one, so a damaged file cannot make an interval or a size overflow.
struct LineReaderSettings
{
    int width = 0;
    int left = 0;
    int top = 0;
    bool centerText = true;   // CenterT
    bool border = true;       // SBorder
    bool colorSet = false;    // Color present: without it each part keeps its own default
    int color = 0xFFFFFF;     // Color, a Windows colour (BGR)
    int fontColor = 0;        // FontColor
    int fontSize = 40;        // FontSize
    QString fontName = QStringLiteral("Tahoma");
    int fontCharset = 0;
    int fontStyle = 0;        // 1 bold, 2 italic, 4 underline, 8 strike-out
    bool toolbar = true;      // ToolS
    bool multiLine = true;    // MLines
    int speed = 4;            // Speed, seconds
    bool automatic = true;    // Auto
    bool playSound = true;    // PlayS
    bool playSpeech = false;  // PlayTTT
    bool pageChange = true;   // PageC
    int soundDelay = 1000;    // SoundDelay, milliseconds
    bool largeButtons = false; // LB: large toolbar buttons
};

/// The section and its keys.
inline const QString LineReaderSection = QStringLiteral("SLineD");

/// The smallest width the width fitting leaves the box.
constexpr int LineReaderMinWidth = 400;

/// Reads section `SLineD`; the box's default width and place come from the window's size.
LineReaderSettings ReadLineReaderSettings(const IniDocument &project, int windowWidth, int windowHeight);

/// Stores a yes/no key of the section. Keys whose default is true are stored only when
/// false (the key goes when set true again); `PlayTTT`, default false, is written as is.
void WriteLineReaderFlag(IniDocument &project, const QString &key, bool value);

/// The lines a field's text gives the reader: its empty lines are never shown or counted.
QStringList LineReaderTextLines(const QStringList &fieldLines);

/// What the box shows for one text line. Multi-line: the line cut at every "*" into display
/// lines, each without leading blanks; a trailing "*" ends with an empty display line, a
/// leading one adds none. Single-line: one display line, the line without its markers.
QStringList LineReaderBlock(const QString &line, bool multiLine);

/// The text's height for a block of `lineCount` display lines in a font whose line is
/// `lineHeight` pixels high: lineHeight × (count − 1) + round(lineHeight × 1.2).
int LineReaderBlockHeight(int lineHeight, int lineCount);

/// The wait between showing a line and starting its sound or speech: `SoundDelay` + 100,
/// but when that exceeds the reading interval, 100 if by at most 1000 ms, else the
/// interval − 1000. The result may be 0 (a 1 s interval with a delay of 2 s or more).
int LineReaderSoundDelay(int soundDelayMs, int readingIntervalMs);

/// The box width after measuring lines of `lineWidths` pixels in order, from `boxWidth`:
/// a line wider than the box makes it that width + 50; with `shrink` every narrower line
/// brings it to the widest line so far + 50; never below LineReaderMinWidth nor above 32767.
int FitLineReaderWidthTo(int boxWidth, const QList<int> &lineWidths, bool shrink);

/// FitLineReaderWidthTo over every line of every line-reader field (`SLD` true) of the
/// given pages, read from `tekster/<name>.txt` in the data folder and measured in `font`.
/// Missing or unreadable files are passed by.
int FitLineReaderWidthOverPages(const IniDocument &project, const QString &dataFolder, const QList<int> &pages,
                                const QFont &font, int boxWidth, bool shrink);

/// The reading interval one step up or down the list 1, 2, …, 10, 15, 20 seconds; the
/// ends stay, and an interval not in the list stays as it is.
int StepLineReaderIntervalUp(int intervalMs);
int StepLineReaderIntervalDown(int intervalMs);

/// The reader's commands of page buttons (`SLDButton`) in one show/hide group: "play",
/// "back", "pause", "speed", "auto", "font".
QStringList LineReaderButtonGroup(const QString &group);

} // namespace quorelle::core
