// The keys the manual tells the author to press are the keys the editor answers: every key
// named in the manual's pages about the editor, in both languages, is the short cut of one of
// the editor's commands.

#include "editor/open_main_form.h"
#include "editor/tools/tools2_window.h"
#include "editor/tools/tools_window.h"
#include "support/test_project.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorelle;

namespace {

/// A key the manual names, with the page it is named on.
struct NamedKey
{
    QString keys; // as written: "Ctrl+Shift+P"
    QString page;
};

/// The keys named in the manual's pages about the editor: every <kbd> group joined by "+".
/// The Viewer's page, and the sections about the Viewer on other pages, name the Viewer's keys.
QList<NamedKey> editorKeysOfManual(const QString &language)
{
    const QString folder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/help/") + language + QLatin1Char('/');
    const QRegularExpression heading(QStringLiteral("<h2[^>]*>(.*?)</h2>"));
    const QRegularExpression combo(QStringLiteral("(?:<kbd>[^<]+</kbd>\\+)*<kbd>[^<]+</kbd>(?:\\+arrow keys|\\+piletaster)?"));
    QList<NamedKey> named;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.html")})) {
        if (file == QLatin1String("viewer.html"))
            continue;
        QFile page(folder + file);
        if (!page.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(page.readAll());
        // The page split at its headings; a section about the Viewer is passed by.
        QList<qsizetype> cuts{0};
        for (auto it = heading.globalMatch(text); it.hasNext();)
            cuts << it.next().capturedStart();
        cuts << text.size();
        for (int s = 0; s + 1 < cuts.size(); ++s) {
            const QString section = text.mid(cuts[s], cuts[s + 1] - cuts[s]);
            const QRegularExpressionMatch title = heading.match(section);
            if (title.hasMatch() && title.captured(1).contains(QStringLiteral("Viewer")))
                continue;
            for (auto it = combo.globalMatch(section); it.hasNext();) {
                QString keys = it.next().captured(0);
                keys.remove(QStringLiteral("<kbd>")).remove(QStringLiteral("</kbd>"));
                named.append({keys, language + QLatin1Char('/') + file});
            }
        }
    }
    return named;
}

/// The key sequences a manual's text stands for: "Ctrl+arrow keys" is the four arrows.
QList<QKeySequence> sequencesOf(const QString &keys)
{
    QString written = keys;
    written.replace(QStringLiteral("Page Down"), QStringLiteral("PgDown")).replace(QStringLiteral("Page Up"), QStringLiteral("PgUp"));
    for (const char *arrows : {"+arrow keys", "+piletaster"}) {
        if (written.endsWith(QLatin1String(arrows))) {
            const QString held = written.left(written.size() - int(qstrlen(arrows)));
            QList<QKeySequence> four;
            for (const char *arrow : {"Left", "Right", "Up", "Down"})
                four << QKeySequence::fromString(held + QLatin1Char('+') + QLatin1String(arrow));
            return four;
        }
    }
    return {QKeySequence::fromString(written)};
}

class ManualKeys : public testing::Test
{
protected:
    ~ManualKeys() override { form.reset(); }

    quorelle::test::TestProject project{QStringLiteral("[Project]\nTitel=Dyr\n[Side1]\nObjstr=\n")};
    std::unique_ptr<editor::TMainForm> form = quorelle::test::StartMainFormOn(project.projectFile());
};

TEST_F(ManualKeys, EveryKeyTheManualNamesForTheEditorIsTheShortCutOfACommand)
{
    QSet<QKeySequence> commands;
    for (QObject *window : std::initializer_list<QObject *>{form.get(), editor::Tools1(), editor::Tools2()})
        for (const QAction *action : window->findChildren<QAction *>())
            for (const QKeySequence &keys : action->shortcuts())
                commands.insert(keys);
    ASSERT_FALSE(commands.isEmpty());

    int checked = 0;
    for (const char *language : {"en", "da"}) {
        for (const NamedKey &named : editorKeysOfManual(QLatin1String(language))) {
            // A modifier alone is held with a click ("Shift+click"), not a command.
            if (QStringList{QStringLiteral("Shift"), QStringLiteral("Ctrl"), QStringLiteral("Alt")}.contains(named.keys))
                continue;
            for (const QKeySequence &keys : sequencesOf(named.keys)) {
                EXPECT_FALSE(keys.isEmpty()) << named.page.toStdString() << ": " << named.keys.toStdString();
                EXPECT_TRUE(commands.contains(keys))
                    << named.page.toStdString() << " names " << named.keys.toStdString() << ", which no command of the editor has";
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 40) << "the manual's keys were read";
}

} // namespace

namespace {

/// The number a manual's word stands for ("six", "seks"), or 0.
int numberWord(const QString &word)
{
    static const QStringList english = {QString(), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                        QStringLiteral("four"), QStringLiteral("five"), QStringLiteral("six"),
                                        QStringLiteral("seven"), QStringLiteral("eight"), QStringLiteral("nine")};
    static const QStringList danish = {QString(), QStringLiteral("en"), QStringLiteral("to"), QStringLiteral("tre"),
                                       QStringLiteral("fire"), QStringLiteral("fem"), QStringLiteral("seks"),
                                       QStringLiteral("syv"), QStringLiteral("otte"), QStringLiteral("ni")};
    const QString w = word.toLower();
    return int(std::max(english.indexOf(w), danish.indexOf(w)));
}

QString manualPage(const char *language, const char *page)
{
    QFile file(QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/help/") + QLatin1String(language) + QLatin1Char('/') +
               QLatin1String(page));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The contents page, the walk-through's own opening and its steps count the same pages.
TEST(ManualPageCounts, TheContentsAndTheWalkThroughCountTheSamePages)
{
    const struct
    {
        const char *language;
        const char *link;   // the contents' line about the walk-through, before its count
        const char *page;   // the word of a step's heading before its page numbers
    } languages[] = {{"en", "Your first project</a>: ", "Page"}, {"da", "Dit første projekt</a>: ", "Side"}};
    for (const auto &l : languages) {
        SCOPED_TRACE(l.language);
        const QString walk = manualPage(l.language, "first-project.html");
        ASSERT_FALSE(walk.isEmpty());
        // The highest page number a step's heading names ("Page 6", "Pages 4 and 5").
        int steps = 0;
        const QRegularExpression heading(QStringLiteral("<h2[^>]*>") + QLatin1String(l.page) + QStringLiteral("[a-z]* ([0-9 a-z]+):"));
        for (auto it = heading.globalMatch(walk); it.hasNext();)
            for (const QString &number : it.next().captured(1).split(QLatin1Char(' ')))
                steps = std::max(steps, number.toInt());
        EXPECT_GE(steps, 5) << "the steps were read";
        const QRegularExpression opening(QStringLiteral("<h1[^>]*>.*?</h1>\\s*<p>(\\w+) "), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch own = opening.match(walk);
        ASSERT_TRUE(own.hasMatch());
        EXPECT_EQ(numberWord(own.captured(1)), steps) << "the walk-through's opening: " << own.captured(1).toStdString();
        const QString contents = manualPage(l.language, "index.html");
        const QString link = QString::fromUtf8(l.link);
        const qsizetype at = contents.indexOf(link);
        ASSERT_GE(at, 0);
        const QString word = contents.mid(at + link.size()).section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(numberWord(word), steps) << "the contents: " << word.toStdString();
    }
}
