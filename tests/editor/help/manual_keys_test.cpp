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
