#include "core/packaging/html_export/ini_script.h"

#include "core/base/html_color.h"
#include "core/base/windows_color.h"
#include "core/files/save_file.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"


namespace quorelle::core {

namespace {

/// What the button face stands for in a browser: the light grey of the Windows default.
constexpr quint32 kButtonFaceRgb = 15000804; // $E4E4E4

bool isColourKey(const QString &key)
{
    static const QStringList keys{QStringLiteral("Color"), QStringLiteral("ForeColor"),
                                  QStringLiteral("MouseOverColor"), QStringLiteral("GradientColor"),
                                  QStringLiteral("FontColor")};
    return keys.contains(key);
}

} // namespace

namespace {

Status writeUtf8Lines(const QStringList &lines, const QString &file, const QByteArray &start)
{
    QByteArray bytes(start);
    qsizetype size = start.size();
    for (const QString &line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return SaveFile::writeFile(file, bytes);
}

} // namespace

Status WriteUtf8WithBom(const QStringList &lines, const QString &file)
{
    return writeUtf8Lines(lines, file, QByteArray("\xEF\xBB\xBF"));
}

Status WriteHtmlPageLines(const QStringList &lines, const QString &file)
{
    // A mark or a blank line before the doctype is text before it: browsers then may render
    // the page in quirks mode.
    return writeUtf8Lines(lines, file, QByteArray());
}

QString JavaScriptStringText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'"') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20 || u == 0x2028 || u == 0x2029) {
            // Line ends of any kind would end the literal before its closing quote.
            out += QString::asprintf("\\u%04X", unsigned(u));
        } else {
            out += c;
        }
    }
    return out;
}

QString WebColourHex(WinColor colour)
{
    return ColorToHtmlHex(colour == clBtnFace ? kButtonFaceRgb : quint32(colour));
}

void AddPageKeysForScript(IniDocument &webIni, const PageListFiles &pages)
{
    QString numbers;
    for (qsizetype i = 0; i + 1 < pages.numbers.size(); ++i) {
        const QString page = pages.numbers.at(i).trimmed();
        // The package has pages of the project's page numbers only (the pack names any other
        // line in the log).
        if (!IsPageNumberEntry(page) || !IsProjectPageNumber(webIni, page.toInt()))
            continue;
        numbers += QLatin1Char(' ') + page;
        webIni.writeString(QStringLiteral("Side") + page, QStringLiteral("Name"), pages.names.value(i));
    }
    webIni.writeString(QStringLiteral("Project"), QStringLiteral("Pages"), numbers);
}

QStringList IniScriptLines(const IniDocument &webIni, const std::function<void(int, int)> &progress)
{
    QStringList lines{QStringLiteral("var objArray = [];"),
                      QStringLiteral("var sidetal;"),
                      QStringLiteral("var projectScale;"),
                      QStringLiteral("var projectTop;"),
                      QStringLiteral("var projectLeft;"),
                      QStringLiteral("var projectHeight;"),
                      QStringLiteral("var projectWidth;"),
                      QStringLiteral("var pageArray = [];"),
                      QString(),
                      QStringLiteral("function readIni(type,section,key,value) {")};
    const QStringList sections = webIni.readSections();
    const int count = int(sections.size());
    for (int k = 0; k < count; ++k) {
        if (progress)
            progress(k + 1, count);
        const QString &section = sections.at(k);
        lines << QString() << QStringLiteral("    if (section == \"") + JavaScriptStringText(section) + QStringLiteral("\") {");
        for (const QString &line : webIni.readSectionValues(section)) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString key = equals < 0 ? line : line.left(equals);
            const QString value = equals < 0 ? QString() : line.mid(equals + 1);
            // A colour that is no number (a word, or empty) reads as the button face.
            const QString shown =
                isColourKey(key) ? WebColourHex(webIni.readInteger(section, key, clBtnFace)) : JavaScriptStringText(value);
            lines << QStringLiteral("        if (key == \"") + JavaScriptStringText(key) + QStringLiteral("\") value = \"") +
                         shown + QStringLiteral("\";");
        }
        lines << QStringLiteral("    }");
    }
    lines << QString() << QStringLiteral("    if (type == \"str\") {return value};")
          << QStringLiteral("    if (type == \"int\") {return parseInt(value)};") << QStringLiteral("};") << QString();
    return lines;
}

Status WriteIniScript(IniDocument &webIni, const QString &dataFolder, const QString &scriptFile,
                      const std::function<void(int, int)> &progress)
{
    // The numbers alone decide the pages; a missing names file leaves the names empty.
    const PageListFiles pages =
        ReadPageListFiles(dataFolder).value_or(PageListFiles{{}, ReadTextLines(PageNumbersFile(dataFolder))});
    AddPageKeysForScript(webIni, pages);
    return WriteUtf8WithBom(IniScriptLines(webIni, progress), scriptFile);
}

} // namespace quorelle::core
