#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::test {

/// One page that the editor's test mode and the Viewer both read: the first of its two
/// marked fields feeds the reader, an empty line between its lines is passed over, and a
/// "*" breaks a line into display lines. Read automatically every 2 s without a page turn.
inline const char *const kSharedLineReaderProject = R"([Side1]
Objstr= T1S1 T2S1
[T1S1]
Left=10
Top=10
Width=300
Height=120
SLD=1
[T2S1]
Left=10
Top=300
Width=300
Height=40
SLD=1
[Side2]
Objstr=
[SLineD]
Speed=2
PageC=0
PlayS=0
)";

inline const char *const kSharedLineReaderText = "Hej * med * dig\n\nto\ntre*fire\n";
inline const char *const kSharedLineReaderOtherText = "other field\n";

/// What the box shows, and when (milliseconds after the page was shown), each time it
/// changes: the display lines joined by "|".
inline QStringList kSharedLineReaderSchedule()
{
    return {QStringLiteral("1000 Hej |med |dig"), QStringLiteral("3000 to"), QStringLiteral("5000 tre|fire")};
}

/// Steps the clock for `ms` in steps of 100 ms with `advance100`, noting each change of
/// what `shown` returns, as kSharedLineReaderSchedule writes it.
inline QStringList traceLineReader(int ms, const std::function<void()> &advance100,
                                   const std::function<QStringList()> &shown)
{
    QStringList trace;
    QStringList last;
    for (int at = 100; at <= ms; at += 100) {
        advance100();
        const QStringList now = shown();
        if (now != last)
            trace << QString::number(at) + QLatin1Char(' ') + now.join(QLatin1Char('|'));
        last = now;
    }
    return trace;
}

/// A reading field with no text lines, as both programs must meet it: keys of [SLineD], the
/// field's text file (none when empty) and what the case is.
struct LineReaderFieldWithoutLines
{
    const char *settings;
    std::optional<QByteArray> text;
    const char *what;
};

inline QList<LineReaderFieldWithoutLines> kLineReaderFieldsWithoutLines()
{
    return {
        {"Auto=0\n", std::nullopt, "by hand, no text file"},
        {"Speed=1\n", std::nullopt, "automatic, no text file"},
        {"Auto=0\n", QByteArray("\n\n"), "by hand, only empty lines"},
        {"Speed=1\n", QByteArray(""), "automatic, empty file"},
    };
}

} // namespace quorelle::test
