#include "html_browser_fixture.h"

#include <QJsonDocument>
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
        if (!row.browser.startsWith(QLatin1String("read")) && !row.browser.startsWith(QLatin1String("played")))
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

namespace {

/// A played key of the table and how a change of its value shows: the page, the key changed
/// and its new value, what the learner does, and what the page is asked afterwards. Steps,
/// separated by ";": "press <id>" (a click), "advance <ms>" (the page's clock, which stands still
/// from the page's load on, moves on).
struct PlayedKey
{
    const char *key;
    const char *page;
    const char *section;
    const char *value;
    const char *steps;
    const char *probe;
};

const PlayedKey kPlayedKeys[] = {
    {"SendText", "pages/9.html", "K3S9", "0", "press K3S9", "document.getElementById('T1S9').value"},
    {"ClearText", "pages/9.html", "K4S9", "1", "press K3S9; press K4S9", "document.getElementById('T1S9').value"},
    {"AcceptOR", "pages/9.html", "T1S9", "0", "press K4S9", "document.getElementById('T1S9').value"},
    {"AddSpace", "pages/9.html", "T1S9", "1", "press K3S9; press K4S9", "document.getElementById('T1S9').value"},
    {"InsertFirst", "pages/9.html", "T1S9", "1", "press K3S9; press K4S9", "document.getElementById('T1S9').value"},
    {"AKey", "pages/9.html", "K3S9", "0", "", "document.getElementById('lbK3S9').textContent"},
    {"KB_Button", "pages/9.html", "K6S9", "", "press K6S9", "document.getElementById('lbK3S9').textContent"},
    {"BLObjects", "pages/9.html", "Side9", "", "",
     "['K3S9','K4S9','K5S9'].map(function (id) { return document.getElementById(id).style.left; }).join(' ')"},
    {"DoBlend", "pages/9.html", "Project", "0", "",
     "['K3S9','K4S9','K5S9'].map(function (id) { return document.getElementById(id).style.left; }).join(' ')"},
    {"ShowDeleteTextButton", "pages/5.html", "T1S5", "0", "",
     "getComputedStyle(document.getElementById('eraseText')).visibility"},
    {"size", "pages/9.html", "AB", "100", "", "document.getElementById('right').style.width"},
    {"PilFremWidth", "pages/9.html", "Siden", "100", "", "document.getElementById('right').style.width"},
    {"Objstr", "pages/9.html", "Side9", "K1S9 T1S9", "", "getComputedStyle(document.getElementById('K3S9')).visibility"},
    {"left", "pages/9.html", "K1S9", "100", "", "document.getElementById('K1S9').style.left"},
    {"top", "pages/9.html", "K1S9", "100", "", "document.getElementById('K1S9').style.top"},
    {"width", "pages/9.html", "K1S9", "100", "", "document.getElementById('K1S9').style.width"},
    {"height", "pages/9.html", "K1S9", "100", "", "document.getElementById('K1S9').style.height"},
    {"VisObjekt", "pages/9.html", "K2S9", "1", "", "getComputedStyle(document.getElementById('K2S9')).visibility"},
    {"WebShowLeft", "pages/9.html", "Side9", "0", "", "getComputedStyle(document.getElementById('left')).visibility"},
    {"WebShowRight", "pages/9.html", "Side9", "0", "", "getComputedStyle(document.getElementById('right')).visibility"},
    {"Name", "pages/9.html", "Side8", "Brikker", "", "document.getElementById('left').title"},
    {"Pages", "pages/9.html", "Project", " 1 2 3 4 5 6 7 8", "", "document.getElementById('left').title"},
    {"ClientWidth", "pages/9.html", "Project", "1600", "", "document.getElementById('K1S9').style.width"},
    {"ClientHeight", "pages/9.html", "Project", "1200", "", "document.getElementById('K1S9').style.width"},
    {"Left", "pages/9.html", "Arrows", "100", "", "document.getElementById('left').style.left"},
    {"Top", "pages/9.html", "Arrows", "300", "", "document.getElementById('right').style.top"},
    {"TopPlaced", "pages/9.html", "Arrows", "0", "", "document.getElementById('right').style.top"},
    {"Color", "pages/9.html", "K3S9", "FF0000", "", "getComputedStyle(document.getElementById('K3S9')).backgroundColor"},
    {"FontColor", "pages/9.html", "K3S9", "FF0000", "", "getComputedStyle(document.getElementById('lbK3S9')).color"},
    {"FontName", "pages/9.html", "K3S9", "Courier New", "", "document.getElementById('lbK3S9').style.fontFamily"},
    {"FontSize", "pages/9.html", "K3S9", "10", "", "document.getElementById('lbK3S9').style.fontSize"},
    {"TAlignV", "pages/9.html", "K3S9", "2", "", "document.getElementById('K3S9').style.justifyContent"},
    {"isButton", "pages/9.html", "K3S9", "0", "", "document.getElementById('lbK3S9').style.fontSize"},
    {"fsBold", "pages/9.html", "K3S9", "1", "", "document.getElementById('lbK3S9').style.fontWeight"},
    {"fsItalic", "pages/9.html", "K3S9", "1", "", "document.getElementById('lbK3S9').style.fontStyle"},
    {"fsUnderline", "pages/9.html", "K3S9", "1", "", "document.getElementById('lbK3S9').style.textDecoration"},
    {"fsStrikeOut", "pages/9.html", "K3S9", "1", "", "document.getElementById('lbK3S9').style.textDecoration"},
    {"WSCursor", "pages/7.html", "B1S7", "1", "", "document.getElementById('B1S7').style.cursor"},
    {"Caption", "pages/2.html", "K1S2", "P #", "", "document.getElementById('lbK1S2').textContent"},
    {"PDisplay", "pages/2.html", "K1S2", "0", "", "document.getElementById('lbK1S2').textContent"},
    {"PgDisplay", "pages/2.html", "K2S2", "0", "", "document.getElementById('lbK2S2').textContent"},
    {"MemoryOpenCards", "index.html", "Side1", "1", "", "getComputedStyle(document.getElementById('lbK1S1')).visibility"},
    {"BlendMemoryCards", "index.html", "Side1", "0", "", "document.getElementById('K1S1').style.left"},
    {"MemoryBack", "index.html", "Side1", "", "", "document.getElementById('imgK1S1').style.display"},
    {"MemValue", "index.html", "K1S1", "0", "", "getComputedStyle(document.getElementById('lbK1S1')).visibility"},
    // Rows whose steps let time pass come last.
    {"MemoryDelay", "index.html", "Side1", "3000", "press K1S1; press K3S1; advance 1100",
     "getComputedStyle(document.getElementById('lbK1S1')).visibility"},
};

/// The settings script with `readIni` answering `value` for one key, and chance fixed so that
/// a shuffle comes out the same in both runs.
QByteArray changedSettings(const QByteArray &script, const PlayedKey *changed)
{
    QByteArray text = script + "\r\nMath.random = function () { return 0; };\r\n";
    if (!changed)
        return text;
    const auto literal = [](const char *value) {
        return QJsonDocument(QJsonArray{QLatin1String(value)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    };
    return text + "(function () {\r\n    var stored = readIni;\r\n    readIni = function (type, section, key, value) {\r\n"
                  "        if (section === " + literal(changed->section) + " && key === " + literal(changed->key) +
           ") value = " + literal(changed->value) + "; else return stored(type, section, key, value);\r\n"
           "        if (type == \"str\") {return value};\r\n        if (type == \"int\") {return parseInt(value)};\r\n    };\r\n})();\r\n";
}

} // namespace

// Every key the table marks as played has a row here, and changing its value changes what the
// page does: the same steps on the packed page and on the page with the key changed give
// different answers. A key read and then ignored fails.
TEST_F(HtmlPackageKeys, PlayedKeysChangeWhatThePageDoes)
{
    QStringList played;
    for (const KeyRow &row : keyTable())
        if (row.browser.startsWith(QLatin1String("played")))
            played << row.patterns;
    ASSERT_FALSE(played.isEmpty()) << "no key of docs/html-package-keys.md is marked as played";
    for (const QString &key : played) {
        bool found = false;
        for (const PlayedKey &row : kPlayedKeys)
            found = found || key == QLatin1String(row.key);
        EXPECT_TRUE(found) << key.toStdString() << " is marked as played but has no behaviour row";
    }

    packFixture("web_games", QStringLiteral("Spil"));
    ASSERT_FALSE(HasFatalFailure());
    const QString settings = root + projectName + QStringLiteral("/pages/data/qrIniScript.js");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray packed = file.readAll();
    file.close();

    bool timed = false;
    const auto run = [&](const PlayedKey &row, bool change) -> QJsonValue {
        test::writeFile(settings, changedSettings(packed, change ? &row : nullptr));
        // A row whose steps let time pass runs on the page's stopped clock, and every row after
        // it too (a stopped clock cannot be set going again): those rows come last.
        const QString page = root + projectName + QLatin1Char('/') + QLatin1String(row.page);
        timed = timed || QLatin1String(row.steps).contains(QLatin1String("advance"));
        if (timed)
            EXPECT_TRUE(browser.openWithTimePaused(page)) << browser.error().toStdString();
        else
            openPage(page);
        for (const QString &step : QString::fromLatin1(row.steps).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList words = step.simplified().split(QLatin1Char(' '));
            if (words.at(0) == QLatin1String("press"))
                EXPECT_TRUE(browser.click(words.value(1))) << step.toStdString();
            else if (words.at(0) == QLatin1String("advance"))
                EXPECT_TRUE(browser.advanceTime(words.value(1).toInt()));
            else
                ADD_FAILURE() << "unknown step " << step.toStdString();
        }
        const QJsonValue seen = browser.evaluate(QLatin1String(row.probe));
        // What a run stored for the rest of the play (the letter keys' case) is not the next run's.
        browser.evaluate(QStringLiteral("sessionStorage.clear()"));
        return seen;
    };
    for (const PlayedKey &row : kPlayedKeys) {
        SCOPED_TRACE(row.key);
        const QJsonValue before = run(row, false);
        const QJsonValue after = run(row, true);
        EXPECT_FALSE(before.isUndefined()) << browser.error().toStdString();
        EXPECT_NE(before, after) << row.key << " = " << row.value << " changes nothing: "
                                 << QJsonDocument(QJsonArray{before}).toJson(QJsonDocument::Compact).toStdString();
    }
    test::writeFile(settings, packed);
}
