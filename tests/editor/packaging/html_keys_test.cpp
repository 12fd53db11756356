#include "html_browser_fixture.h"

#include <QRegularExpression>

using namespace quorelle;

namespace {

/// One row of the key table of docs/html-package-keys.md: the key names (with parts such as
/// <object> standing for any text) and what the browser does with them.
struct KeyRow
{
    QStringList patterns;
    QString browser;
};

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QList<KeyRow> keyTable()
{
    QList<KeyRow> rows;
    static const QRegularExpression names(QStringLiteral("`([^`]+)`"));
    for (const QString &line : readText(QStringLiteral(QUORELLE_SOURCE_DIR "/docs/html-package-keys.md")).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("| `")))
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 6)
            continue;
        KeyRow row;
        for (auto it = names.globalMatch(cells.at(1)); it.hasNext();)
            row.patterns << it.next().captured(1);
        row.browser = cells.at(4).trimmed();
        rows << row;
    }
    return rows;
}

QRegularExpression keyPattern(const QString &pattern)
{
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QRegularExpression(QStringLiteral("\\\\<[a-z]+\\\\>")), QStringLiteral(".+"));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

/// The section and key pairs of an INI text or of the settings script made from one.
QSet<QString> iniKeys(const QString &text, const QRegularExpression &section, const QRegularExpression &key)
{
    QSet<QString> keys;
    QString current;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto s = section.match(line); s.hasMatch())
            current = s.captured(1);
        else if (const auto k = key.match(line); k.hasMatch())
            keys.insert(current + QLatin1Char('/') + k.captured(1));
    }
    return keys;
}

class HtmlPackageKeys : public test::HtmlPackBrowserFixture
{
};

} // namespace

// Every key the package writer adds for the browser is in the key table, and every key the
// table says the browser reads has a reader in the browser script.
TEST_F(HtmlPackageKeys, EveryKeyWrittenForTheBrowserHasAReader)
{
    const QList<KeyRow> table = keyTable();
    ASSERT_GT(table.size(), 40) << "the key table of docs/html-package-keys.md was not read";
    const QString script = readText(QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/web/qrscript.js"));
    ASSERT_FALSE(script.isEmpty());

    for (const KeyRow &row : table) {
        if (!row.browser.startsWith(QLatin1String("read")))
            continue;
        for (const QString &pattern : row.patterns) {
            // A whole name is read as that string; a name made of parts has each part as a
            // string of its own or within one.
            const QStringList pieces = pattern.split(QRegularExpression(QStringLiteral("<[a-z]+>")), Qt::SkipEmptyParts);
            for (const QString &piece : pieces) {
                const QString around = pieces.size() == 1 && piece == pattern ? QString() : QStringLiteral("[^\"\\n]*");
                const QRegularExpression quoted(QLatin1Char('"') + around + QRegularExpression::escape(piece) + around +
                                                QLatin1Char('"'));
                EXPECT_TRUE(quoted.match(script).hasMatch()) << pattern.toStdString() << ": no reader in qrscript.js";
            }
        }
    }

    const struct
    {
        const char *fixture;
        const char *name;
    } projects[] = {{"web_games", "Spil"}, {"web_objects", "Lege"}, {"web_project", "Skole"}};
    QStringList seen;
    for (const auto &project : projects) {
        SCOPED_TRACE(project.name);
        packFixture(project.fixture, QLatin1String(project.name), {}, false);
        ASSERT_FALSE(HasFatalFailure());
        const QSet<QString> stored =
            iniKeys(readText(projectFolder + QLatin1String(project.name) + QStringLiteral(".qtb")),
                    QRegularExpression(QStringLiteral("^\\[(.*)\\]\\s*$")), QRegularExpression(QStringLiteral("^([^=;\\[]+)=")));
        const QSet<QString> written =
            iniKeys(readText(root + projectName + QStringLiteral("/pages/data/qrIniScript.js")),
                    QRegularExpression(QStringLiteral("^    if \\(section == \"(.*)\"\\) \\{")),
                    QRegularExpression(QStringLiteral("^        if \\(key == \"(.*)\"\\) value")));
        ASSERT_FALSE(written.isEmpty());
        for (const QString &added : written - stored) {
            const QString key = added.section(QLatin1Char('/'), 1);
            bool listed = false;
            for (const KeyRow &row : table)
                for (const QString &pattern : row.patterns)
                    listed = listed || keyPattern(pattern).match(key).hasMatch();
            EXPECT_TRUE(listed) << added.toStdString() << " is written for the browser but not in the key table";
            seen << key;
        }
    }
    // The projects use the added keys of every kind, so the check above sees them.
    for (const char *kind : {"Pages", "Name", "WebShowRight", "MemoryBack", "WSCursor", "isButton", "isLabel", "SLDtext",
                             "WebLinkPage", "TimelineSound"})
        EXPECT_TRUE(seen.contains(QLatin1String(kind))) << kind;
}
