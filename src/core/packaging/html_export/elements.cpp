/*
 * Turns the objects of a project page into HTML elements and gives objects that link to a video, a
 * document, a video service or a picture folder a page or file of their own. Element writers
 * append lines to the page in progress; link writers read `ExeFile`, prepare the media in the data
 * folder and, except for documents, fill in a page template. Both kinds share the working copy of
 * the settings, so what one step writes there is seen by the next. A link that succeeds leaves its
 * address in `WebLinkPage`, set last.
 */
#include "core/packaging/html_export/elements.h"

#include "core/base/html_color.h"
#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/program_folders.h"
#include "core/files/safe_names.h"
#include "core/packaging/html_export/ini_script.h"
#include "core/pictures/picture_optimisation.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/play/click_links.h"
#include "core/play/link_rules.h"
#include "core/project/ini_document.h"
#include "core/project/project_name.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "core/video_service/video_service.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace quorelle::core {

namespace {

// Makes a value fit for an attribute in either kind of quotes. toHtmlEscaped leaves the single
// quote alone, and it is replaced afterwards so that the ampersand of `&#39;` is not escaped
// again.
QString elementsAttr(const QString &value)
{
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString elementsHashColour(const IniDocument &ini, const QString &section, const QString &key, int def)
{
    return QLatin1Char('#') + ColorToHtmlHex(quint32(ini.readInteger(section, key, def)));
}

/// A relative path of the package's data folder as an address inside an attribute.
QString elementsUrlPath(const QString &relative)
{
    // Each folder name is encoded by itself so that the slashes stay separators: "min mappe/a"
    // becomes "min%20mappe/a".
    QStringList parts = relative.split(QLatin1Char('/'));
    for (QString &part : parts)
        part = QString::fromLatin1(QUrl::toPercentEncoding(part));
    return parts.join(QLatin1Char('/'));
}

/// The object's own file `tekster/<object>.txt` of the open project, or empty.
QString elementsTextFile(const HtmlPageInProgress &p, const QString &object)
{
    const QString path = textFieldFilePath(p.projectDataFolder, object);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

/// Replaces every line that equals `searched` by `value`.
void replaceTemplateLine(QStringList &lines, const QString &searched, const QString &value)
{
    // The whole line must match, blanks included, and a placeholder that is not found passes
    // without notice. A line changed in a template therefore has to be changed in the matching
    // call too.
    for (QString &line : lines)
        if (line == searched)
            line = value;
}

/// The video link's stored path as a path of the package's data folder, without its
/// extension: the project's `billeder` lies there flat, so a leading "billeder/" goes. Nothing
/// when the path would lead out of that folder.
std::optional<QString> packagedVideoBase(const QString &exeFile)
{
    // For example "billeder\film\a.mp4" becomes "billeder/film/a.mp4", then "billeder/film/a"
    // without its extension, and "film/a" is returned.
    QString path = exeFile.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(path);
    // QFileInfo gives "." as the path of a bare file name, which must not end up in the result.
    // Only the last extension goes, so "a.b.mp4" keeps "a.b".
    QString base = info.path() == QLatin1String(".") ? info.completeBaseName()
                                                      : info.path() + QLatin1Char('/') + info.completeBaseName();
    if (base.startsWith(QLatin1String("billeder/"), Qt::CaseInsensitive))
        base = base.mid(9);
    // Tested after the leading folder has gone, because what remains may itself be absolute or
    // begin with a drive.
    if (base.isEmpty() || QDir::isAbsolutePath(base) || startsWithDriveLetter(base))
        return std::nullopt;
    // cleanPath resolves inner steps upward first, so "a/../../b" turns into "../b" and is refused
    // by the next test.
    const QString clean = QDir::cleanPath(base);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")) || clean == QLatin1String("."))
        return std::nullopt;
    return clean;
}

// The order matters: sources are written in this order, and a browser plays the first one it
// supports.
constexpr const char *kVideoLinkExtensions[] = {".ogv", ".webm", ".mp4"};

QString videoSourceLine(const QString &source, const char *ext)
{
    const QString e = QLatin1String(ext);
    if (e == QLatin1String(".ogv"))
        return QStringLiteral("<source src=\"") + source + e + QStringLiteral("\" type='video/ogg; codecs=\"theora, vorbis\"'>");
    if (e == QLatin1String(".webm"))
        return QStringLiteral("<source src=\"") + source + e + QStringLiteral("\" type='video/webm'>");
    return QStringLiteral("<source src=\"") + source + e + QStringLiteral("\" type='video/mp4'>");
}

// Sorts numbers inside names by value, so "2.jpg" comes before "10.jpg", as a reader of the folder
// expects. QDir itself would put them in plain text order.
QStringList sortedFolderFiles(const QString &folder, const QStringList &filters)
{
    QStringList files = QDir(folder).entryList(filters, QDir::Files);
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return files;
}

/// A JavaScript string of a script inside the page: nor can it end the script element.
QString inlineScriptString(const QString &text)
{
    // The replacement comes after the JavaScript escaping, so the backslash it adds is not escaped
    // in turn; the script still reads the sequence as "<".
    return JavaScriptStringText(text).replace(QLatin1Char('<'), QStringLiteral("\\u003C"));
}

QString removeAllCaseInsensitive(QString text, const QString &what)
{
    return text.replace(what, QString(), Qt::CaseInsensitive);
}

} // namespace

// A tilde in the stored caption is a line break, and one at the very end is dropped so that no
// empty line follows. "Ja ~Nej~" loses the last tilde, splits into "Ja " and "Nej" and comes out
// as "Ja<br>Nej". Each part is escaped before joining, which keeps the breaks as markup.
QString WebButtonCaption(const QString &caption)
{
    QString text = caption;
    if (text.endsWith(QLatin1Char('~')))
        text.chop(1);
    QStringList parts = text.split(QLatin1Char('~'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The blank the caption box writes before a break of an empty line goes with it.
        if (i + 1 < parts.size() && parts[i].endsWith(QLatin1Char(' ')))
            parts[i].chop(1);
        parts[i] = parts[i].toHtmlEscaped();
    }
    return parts.join(QStringLiteral("<br>"));
}

// Builds a CSS font list: the stored name in single quotes, then replacements of the same kind.
// The result is CSS text only; a caller that puts it into an attribute must still escape it, as
// writeLabel does.
QString WebFontFamily(const QString &storedName)
{
    QString name = storedName.trimmed();
    // "ariel" is the default writeLabel reads when no font is stored, so it has to lead to a real
    // font name here.
    if (name.isEmpty() || name.compare(QLatin1String("ariel"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("Arial");
    QString quoted = name;
    // Backslashes are doubled before the quotes receive theirs, or the new ones would be doubled
    // as well. Line breaks go because a CSS string may not contain them.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    quoted.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    QString family = QLatin1Char('\'') + quoted + QLatin1Char('\'');
    // A computer without the font draws the same kind of letters, never the browser's serif.
    static const std::pair<const char *, const char *> kinds[] = {
        {"arial", ", 'Liberation Sans', sans-serif"},
        {"times new roman", ", 'Liberation Serif', serif"},
        {"times", ", 'Liberation Serif', serif"},
        {"ms serif", ", 'Liberation Serif', serif"},
        {"georgia", ", 'DejaVu Serif', serif"},
        {"cambria", ", 'Liberation Serif', serif"},
        {"courier new", ", 'Liberation Mono', monospace"},
        {"courier", ", 'Liberation Mono', monospace"},
        {"consolas", ", 'Liberation Mono', monospace"},
        {"lucida console", ", 'DejaVu Sans Mono', monospace"},
    };
    // The complete name is compared without regard to case. "Arial Black" therefore does not count
    // as "arial" and gets the plain sans-serif ending below.
    for (const auto &[known, fallback] : kinds)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return family + QLatin1String(fallback);
    return family + QStringLiteral(", sans-serif");
}

// Loads the text as a rich text document and returns its lines without formatting. No path and a
// failed load both give an empty list, while a document without text gives one empty line. The
// lines are not HTML-escaped; that is left to the caller.
QStringList TextFileLinesAsPlainText(const QString &path)
{
    if (path.isEmpty())
        return {};
    QTextDocument document;
    if (const Status loaded = loadRichTextFile(path, &document); !loaded) {
        qWarning("The text %s could not be read: %s", qUtf8Printable(QFileInfo(path).fileName()),
                 qUtf8Printable(loaded.details()));
        return {};
    }
    QString text = document.toPlainText();
    // A soft break inside a paragraph counts as the end of a line too.
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Writes three JavaScript functions that answer for one folder: its file names joined by commas,
// the caption of a file, and whether a file has a sound. They compare `dir` as text, so the page
// must ask with exactly the same spelling; for another folder they return undefined.
QStringList FolderViewerScriptLines(const QString &dir, const QStringList &files, const QHash<QString, QString> &captions,
                                    const QStringList &withSound)
{
    const QString d = JavaScriptStringText(dir);
    QStringList lines;
    lines << QStringLiteral("function listFiles(dir){") << QStringLiteral("if (dir == \"") + d + QStringLiteral("\") {")
          << QStringLiteral("return \"") + JavaScriptStringText(files.join(QLatin1Char(','))) + QStringLiteral("\"")
          << QStringLiteral("};}") << QString() << QStringLiteral("function readCaption(dir,file){ ")
          << QStringLiteral("if (dir == \"") + d + QStringLiteral("\") {");
    // Walks the sorted file list instead of the hash, whose order is not fixed, so the script
    // keeps the order of the folder. A file without a caption falls through to the empty string.
    for (const QString &file : files)
        if (captions.contains(file))
            lines << QStringLiteral("if (file == \"") + JavaScriptStringText(file) + QStringLiteral("\") {return \"") +
                         JavaScriptStringText(captions.value(file)) + QStringLiteral("\";} ");
    lines << QStringLiteral("return \"\";}}") << QString() << QStringLiteral("function getSoundFile(dir,file){")
          << QStringLiteral("if (dir == \"") + d + QStringLiteral("\") {");
    for (const QString &file : withSound)
        lines << QStringLiteral("if (file == \"") + JavaScriptStringText(file) + QStringLiteral("\") {return true;}");
    lines << QStringLiteral("return false;}}");
    return lines;
}

WebObjectElements::WebObjectElements(QString templateFolder) : templateFolder_(std::move(templateFolder)) {}

// An empty template folder stands for the installed one. The name is appended directly, so a
// folder given to the constructor must end with a slash.
QString WebObjectElements::templateFile(const QString &name) const
{
    const QString folder = templateFolder_.isEmpty() ? InstalledDataFolder() + QStringLiteral("web/") : templateFolder_;
    return folder + name;
}

// Returns the template as separate lines, ready for replaceTemplateLine. An empty list means there
// is nothing to build on, whether the file is missing or empty, and the link writers then give up
// their page.
QStringList WebObjectElements::readTemplate(HtmlPageInProgress &, const QString &name) const
{
    QFile file(templateFile(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The page template %s is missing; its pages are not written", qUtf8Printable(name));
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    // A byte-order mark still in the text would count as part of the first line and keep it from
    // matching.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Placeholders are compared as complete lines, so a carriage return left at the end would stop
    // the match.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The newline that ends the file leaves an empty last piece, which is not a line of the
    // template.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The templates are written in Danish; a package made in English shows its pages' own
    // texts (titles, button tips, messages) in English.
    static const char16_t *const kTemplateTexts[] = {
        u"Billeder", u"Tilbage", u"Forrige", u"Næste", u"Der er ingen forbindelse til internettet.",
        u"Søg efter video: ", u"Favoritvideoer vises i programmet.", u"Videoen kan ikke vises.",
    };
    for (QString &line : lines) {
        for (const char16_t *danish : kTemplateTexts) {
            const QString text = QString::fromUtf16(danish);
            const QString shown = TranslateText(text);
            if (shown == text)
                continue;
            // Only a text that fills a whole quoted string or a whole element is replaced.
            // `>Tilbage<` changes, while the same word inside a longer sentence or a script name
            // stays.
            line.replace(QLatin1Char('"') + text + QLatin1Char('"'), QLatin1Char('"') + shown + QLatin1Char('"'));
            line.replace(QLatin1Char('>') + text + QLatin1Char('<'), QLatin1Char('>') + shown + QLatin1Char('<'));
        }
    }
    return lines;
}

void WebObjectElements::writeTextEntry(HtmlPageInProgress &p, const QString &object)
{
    p.lines << QStringLiteral("<textarea id=\"") + elementsAttr(object) +
                   QStringLiteral("\" name=\"textTarget\" style=\"visibility:hidden;\" ></textarea>")
            << QStringLiteral("<img id=\"eraseText\" alt=\"eraseText\" src=\"") + p.prefix +
                   QStringLiteral("data/delete128.png\" style=\"visibility:hidden;\" >");
}

// Marks the object as a label in the working copy, then writes its text file as one element with
// the lines joined by breaks. An object without a text file still gets its element, with an empty
// label.
void WebObjectElements::writeLabel(HtmlPageInProgress &p, const QString &object)
{
    IniDocument &ini = p.context.webIni;
    ini.writeBool(object, QStringLiteral("isLabel"), true);
    QStringList lines = TextFileLinesAsPlainText(elementsTextFile(p, object));
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    // Tested in this order, the last flag that is set gives the class.
    QString cssClass = QStringLiteral("textlabel");
    if (ini.readBool(object, QStringLiteral("BoxStyle"), false))
        cssClass = QStringLiteral("textlabel");
    // This flag counts as set when it is absent. An object that stores no style at all therefore
    // becomes "bubbleleft", and "textlabel" needs a stored false here.
    if (ini.readBool(object, QStringLiteral("BubbelStyle"), true))
        cssClass = ini.readBool(object, QStringLiteral("BubbleLeft"), true) ? QStringLiteral("bubbleleft")
                                                                             : QStringLiteral("bubbleright");
    if (ini.readBool(object, QStringLiteral("LabelStyle"), false))
        cssClass = QStringLiteral("solid-background");
    const bool justText = ini.readBool(object, QStringLiteral("CopyBackgroundStyle"), false);
    if (justText)
        cssClass = QStringLiteral("just-text");
    // The flag that chose "just-text" also overrules any stored background colour; without it an
    // absent colour means white.
    const QString background =
        justText ? QStringLiteral("transparent") : elementsHashColour(ini, object, QStringLiteral("LabelBackColor"), 0xFFFFFF);
    // The font list brings its own quotes into a double-quoted style attribute, hence the escaping
    // around it.
    p.lines << QStringLiteral("<div id=\"") + elementsAttr(object) + QStringLiteral("\"  class=\"") + cssClass +
                   QStringLiteral("\" style=\"visibility:hidden; color: ") +
                   elementsHashColour(ini, object, QStringLiteral("LabelFontColor"), 0) + QStringLiteral("; font-family: ") +
                   WebFontFamily(ini.readString(object, QStringLiteral("LabelFontName"), QStringLiteral("ariel"))).toHtmlEscaped() +
                   QStringLiteral("; background-color: ") + background + QStringLiteral(";\" ><label>") +
                   lines.join(QStringLiteral("<br>")) + QStringLiteral("</label></div>");
}

void WebObjectElements::writeVideo(HtmlPageInProgress &p, const QString &object)
{
    const IniDocument &ini = p.context.webIni;
    QString controls = ini.readBool(object, QStringLiteral("ShowControls"), true) ? QStringLiteral("controls ") : QString();
    const QString autoplay = ini.readBool(object, QStringLiteral("Autostart"), true) ? QStringLiteral("autoplay ") : QString();
    // With neither controls nor autoplay the visitor would have no means of starting the video, so
    // the controls are shown in spite of the setting.
    if (controls.isEmpty() && autoplay.isEmpty())
        controls = QStringLiteral("controls ");
    QString sources;
    // Asks the package's own list of data files, so the media must be entered there before this
    // runs. If none is listed, the element is written without sources.
    for (const char *ext : kVideoLinkExtensions)
        if (p.dataFileExists(object + QLatin1String(ext)))
            sources += videoSourceLine(p.prefix + QStringLiteral("data/") + elementsUrlPath(object), ext);
    p.lines << QStringLiteral("<video id=\"") + elementsAttr(object) + QStringLiteral("\" ") + controls + autoplay +
                   QStringLiteral("style=\"visibility:hidden\">") + sources + QStringLiteral("</video>");
}

// Writes the fixed toolbar and then stores the text and its sounds in the page's section of the
// working copy. The element ids and the keys do not depend on the object, so a second reader on
// the same page would repeat the ids and overwrite the text.
void WebObjectElements::writeLineReader(HtmlPageInProgress &p, const QString &object)
{
    const QString data = p.prefix + QStringLiteral("data/");
    p.lines << QStringLiteral("<div id=\"sldcontainer\" class=\"sldcontainer\" style=\"visibility: hidden;\">")
            << QStringLiteral("<div id=\"sldtoolbar\" class=\"sldtoolbar\">")
            << QStringLiteral("<img id=\"sldSettings\" class=\"sldimg\" src=\"") + data +
                   QStringLiteral("sldsettings.png\" style=\"left: 30px;\" onclick=\"sldSettingsClick()\" />")
            << QStringLiteral("<img id=\"sldNext\" class=\"sldimg\" src=\"") + data +
                   QStringLiteral("sldnext.png\" onclick=\"sldNextClick()\"/>")
            << QStringLiteral("<img id=\"sldPause\" class=\"sldimg\" src=\"") + data +
                   QStringLiteral("sldpause.png\" style=\"visibility: hidden;\"  onclick=\"sldPauseClick()\"/>")
            << QStringLiteral("<img id=\"sldPlay\" class=\"sldimg\" src=\"") + data +
                   QStringLiteral("sldplay.png\" style=\"visibility: hidden;\"  onclick=\"sldPlayClick()\"/>")
            << QStringLiteral("<img id=\"sldBack\" class=\"sldimg\" src=\"") + data +
                   QStringLiteral("sldback.png\" onclick=\"sldBackClick()\"/>")
            << QStringLiteral("<p id=\"lbSldspeed\" class=\"sldspeedlabel\" >Hastighed:</p>")
            << QStringLiteral("<select id=\"sldSpeed\" class=\"sldspeed\" size=\"1\" onchange=\"loadSLineD('setspeed')\">");
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20})
        p.lines << QStringLiteral("<option value=\"%1\">%1</option>").arg(v);
    p.lines << QStringLiteral("</select>")
            << QStringLiteral("</div><label id=\"sldlabel\" class=\"sldlabel\"></label></div>");

    // The markup is already in the page at this point; an object without a text file keeps its
    // toolbar but gets no text or sound entries.
    const QString file = elementsTextFile(p, object);
    if (file.isEmpty())
        return;
    IniDocument &ini = p.context.webIni;
    const QStringList lines = TextFileLinesAsPlainText(file);
    // The lines are stored in one value separated by "*", and their positions from 0 are the
    // numbers used for the sounds below.
    ini.writeString(p.section, QStringLiteral("SLDtext"), lines.join(QLatin1Char('*')));
    const QString lyd = resolvePath(p.projectDataFolder, QStringLiteral("lyd")) + QLatin1Char('/');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString sound = p.page + QStringLiteral("SLD") + QString::number(i);
        // The first extension found decides, and the entry names an .mp3 whichever it was. On page
        // "side1" the file "side1SLD0.wav" gives `SLDSound0` the value "side1SLD0.mp3".
        for (const char *ext : {".mp3", ".wav", ".wma"})
            if (QFileInfo::exists(lyd + sound + QLatin1String(ext))) {
                ini.writeString(p.section, QStringLiteral("SLDSound") + QString::number(i), sound + QStringLiteral(".mp3"));
                break;
            }
    }
}

// Translates the button's settings into keys of the working copy and writes a block with an
// optional picture and a caption. The ids of the picture and the label are the object's name with
// "img" or "lb" in front.
void WebObjectElements::writeButton(HtmlPageInProgress &p, const QString &object)
{
    IniDocument &ini = p.context.webIni;
    ini.writeBool(object, QStringLiteral("isButton"), true);
    const int style = ini.readInteger(object, QStringLiteral("FontStyle"), 0);
    const std::pair<int, const char *> bits[] = {{1, "fsBold"}, {2, "fsItalic"}, {4, "fsUnderline"}, {8, "fsStrikeOut"}};
    // The style is a sum of bits: 5 is 1 + 4 and sets `fsBold` and `fsUnderline`. A bit that is
    // not set leaves its key untouched rather than writing false.
    for (const auto &[bit, key] : bits)
        if (style & bit)
            ini.writeBool(object, QLatin1String(key), true);
    const QString billeder = resolvePath(p.projectDataFolder, QStringLiteral("billeder")) + QLatin1Char('/');
    // Looks in the project, not in the package. A .bmp counts as well, although the element below
    // refers to a .png.
    const bool hasPicture = QFileInfo::exists(billeder + object + QStringLiteral(".png")) ||
                            QFileInfo::exists(billeder + object + QStringLiteral(".bmp"));
    const QString id = elementsAttr(object);
    p.lines << QStringLiteral("<div id=\"") + id + QStringLiteral("\"  class=\"zelbutton\" style=\"visibility:hidden;\" >");
    // A button without a picture has no picture element: an empty source would be a broken
    // picture, and a request for the page itself in some browsers.
    if (hasPicture)
        p.lines << QStringLiteral("<img id=\"img") + id + QStringLiteral("\" src=\"") + p.prefix + QStringLiteral("data/") +
                       elementsUrlPath(object) + QStringLiteral(".png\" style=\"\" >");
    // WebButtonCaption has already escaped the text; escaping it again would show its line breaks
    // as letters.
    p.lines << QStringLiteral("<label id=\"lb") + id + QStringLiteral("\" class=\"button-text\">") +
                   WebButtonCaption(ini.readString(object, QStringLiteral("Caption"), QString())) +
                   QStringLiteral("</label>")
            << QStringLiteral("</div>");
}

void WebObjectElements::writeShape(HtmlPageInProgress &p, const QString &object)
{
    // The drawing step comes first because the element refers to a .png named after the object,
    // and nothing here checks that it exists.
    drawShape(p, object);
    p.lines << QStringLiteral("<img id=\"") + elementsAttr(object) + QStringLiteral("\" alt=\"") + elementsAttr(object) +
                   QStringLiteral("\" style=\"visibility:hidden\" src=\"") + p.prefix + QStringLiteral("data/") +
                   elementsUrlPath(object) + QStringLiteral(".png\">");
}

// Empty steps: with these bodies writeShape draws no picture, writeFolderLinkPage converts no
// videos, and no progress is shown.
void WebObjectElements::drawShape(HtmlPageInProgress &, const QString &) {}
void WebObjectElements::convertFolderVideos(HtmlPageInProgress &, const QString &, const QString &) {}
void WebObjectElements::folderProgress(const QString &, qsizetype, qsizetype) {}

// Tries all four kinds of link in turn; each recognises its own by `ExeFile` and otherwise returns
// false without changing anything. The results are not needed here, because success shows in
// `WebLinkPage`. Each writer reads `ExeFile` anew and so sees what an earlier one stored.
void WebObjectElements::writeLinkPages(HtmlPageInProgress &p, const QString &object)
{
    writeVideoLinkPage(p, object);
    writePdfLink(p, object);
    writeVideoServicePage(p, object);
    writeFolderLinkPage(p, object);
}

// Renames the linked video, in all the formats the package holds, after the object and writes a
// page that plays it. Object "film1" linking to "billeder\hav.mp4" turns "hav.webm" and "hav.mp4"
// into "film1Vlink.webm" and "film1Vlink.mp4". Returns true only when the page was written.
bool WebObjectElements::writeVideoLinkPage(HtmlPageInProgress &p, const QString &object)
{
    IniDocument &ini = p.context.webIni;
    const QString exe = ini.readString(object, QStringLiteral("ExeFile"), QString());
    const QString ext = QStringLiteral(".") + QFileInfo(exe.trimmed()).suffix().toLower();
    if (ext != QLatin1String(".mp4") && ext != QLatin1String(".ogv") && ext != QLatin1String(".webm"))
        return false;
    const std::optional<QString> base = packagedVideoBase(exe);
    // Both the text of the path and the resulting location must stay inside the data folder before
    // any file is renamed or deleted.
    if (!base || !isInsideFolder(p.dataFolder + *base + ext, p.dataFolder)) {
        qWarning("The video link of %s leads out of the project; it gets no page", qUtf8Printable(object));
        return false;
    }
    const QString own = object + QStringLiteral("Vlink");
    // The video's original place without its extension identifies it for later objects, whatever
    // its files are called by then.
    const QString key = QDir::cleanPath(p.dataFolder + *base);
    for (const char *e : kVideoLinkExtensions) {
        const QString from = *base + QLatin1String(e);
        const QString to = own + QLatin1String(e);
        // The comparison of the two names matters: if they were equal, the removal below would
        // delete the video itself.
        if (!QFileInfo(p.dataFolder + from).isFile() || from == to)
            continue;
        // QFile::rename does not overwrite, so a file left under the new name has to go first.
        QFile::remove(p.dataFolder + to);
        if (QFile::rename(p.dataFolder + from, p.dataFolder + to)) {
            // The list of data files and the memory of moved videos change only after the rename
            // succeeded, so they agree with the disk.
            p.dataFileRemoved(from);
            p.dataFileAdded(to);
            movedVideos_.insert(key, own);
        }
    }
    // A second object linking the same video plays the media the first one took.
    QString media = own;
    const auto hasMedia = [&](const QString &name) {
        for (const char *e : kVideoLinkExtensions)
            if (QFileInfo(p.dataFolder + name + QLatin1String(e)).isFile())
                return true;
        return false;
    };
    if (!hasMedia(media)) {
        // The original name is gone once the first object has taken the files, so the new name is
        // looked up in `movedVideos_`. This works only while the same WebObjectElements handles
        // both objects.
        media = movedVideos_.value(key);
        if (media.isEmpty() || !hasMedia(media))
            return false;
    }
    QStringList lines = readTemplate(p, QStringLiteral("vlinktemplate.htm"));
    if (lines.isEmpty())
        return false;
    QString sources;
    for (const char *e : kVideoLinkExtensions)
        if (QFileInfo(p.dataFolder + media + QLatin1String(e)).isFile())
            sources += videoSourceLine(QStringLiteral("data/") + elementsUrlPath(media), e);
    // The page is saved beside the data folder, so its sources begin with "data/" and do not use
    // the prefix of the page in progress.
    replaceTemplateLine(lines, QStringLiteral("#vidsource"), sources);
    replaceTemplateLine(lines, QStringLiteral("#videotitle"), exe.toHtmlEscaped());
    ini.writeString(object, QStringLiteral("ExeFile"), media + QStringLiteral(".mp4"));
    const QString page = object + QStringLiteral("_vlink.htm");
    if (const Status saved = WriteHtmlPageLines(lines, p.dataFolder + QStringLiteral("../") + page); !saved) {
        qWarning("The video page %s was not written: %s", qUtf8Printable(page), qUtf8Printable(saved.details()));
        return false;
    }
    // Entered after the save, so the link does not point to a page that could not be written.
    ini.writeString(object, QStringLiteral("WebLinkPage"), page);
    return true;
}

// Copies a linked PDF from the project into the data folder under a cleaned, lower-case name and
// links to the document directly, without a page around it.
bool WebObjectElements::writePdfLink(HtmlPageInProgress &p, const QString &object)
{
    IniDocument &ini = p.context.webIni;
    QString exe = ini.readString(object, QStringLiteral("ExeFile"), QString()).trimmed();
    if (QFileInfo(exe).suffix().toLower() != QLatin1String("pdf"))
        return false;
    // Stored links may use Windows separators, which QFileInfo does not split on other systems;
    // the file name could not be taken off without this.
    exe.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString cleaned = ValidateFilename(QFileInfo(exe).fileName()).toLower();
    const QString cleanedBase = QFileInfo(cleaned).completeBaseName();
    // Tested on the cleaned name, since cleaning may change what is left. A base made only of dots
    // is refused: "...pdf" has the base "..", two dots in two characters.
    if (!cleaned.endsWith(QLatin1String(".pdf")) || cleanedBase.isEmpty() ||
        cleanedBase.count(QLatin1Char('.')) == cleanedBase.size()) {
        qWarning("The document link of %s has no usable file name; it is left out", qUtf8Printable(object));
        return false;
    }
    const QDir projectData(p.projectDataFolder);
    // The source is resolved with the path as stored, because the cleaned name need not exist in
    // the project; it serves only for the copy.
    const std::optional<QString> source = resolveInsideFolder(projectData.absolutePath(), exe);
    if (!source) {
        qWarning("The document link of %s leads out of the project; it is left out", qUtf8Printable(object));
        return false;
    }
    // Any decision other than opening ends the link here, before a setting or a file is touched.
    if (DecideLinkTarget(LinkKind::Document, *source, p.projectDataFolder, LinkUse::Pack, object) != LinkAction::Open)
        return false;
    ini.writeString(object, QStringLiteral("ExeFile"), cleaned);
    // QFile::copy fails when the target exists, so an older copy is removed first.
    QFile::remove(p.dataFolder + cleaned);
    if (!QFile::copy(*source, p.dataFolder + cleaned)) {
        qWarning("The document %s could not be copied", qUtf8Printable(cleaned));
        return false;
    }
    p.dataFileAdded(cleaned);
    ini.writeString(object, QStringLiteral("WebLinkPage"), QStringLiteral("data/") + cleaned);
    return true;
}

// Builds one page for three kinds of link: a single clip, the favourites or a search. The kinds
// differ only in which script lines of the shared template are replaced; lines that are not
// replaced keep the template's own defaults.
bool WebObjectElements::writeVideoServicePage(HtmlPageInProgress &p, const QString &object)
{
    IniDocument &ini = p.context.webIni;
    // The default matches none of the three kinds, so an object without a link ends at the test
    // below.
    const QString exe = ini.readString(object, QStringLiteral("ExeFile"), QStringLiteral("xyz"));
    const QString plain = QString(kVideoServiceEmbedAddress);
    QString secure = plain;
    secure.replace(QStringLiteral("http://"), QStringLiteral("https://"));
    // Links may be stored with either http or https, so both forms of the address are looked for.
    const bool clip = exe.contains(plain, Qt::CaseInsensitive) || exe.contains(secure, Qt::CaseInsensitive);
    const bool favourites = exe == kVideoFavourites;
    const bool search = exe.contains(kVideoSearchPrefix, Qt::CaseInsensitive);
    if (!clip && !favourites && !search)
        return false;

    QString id;
    if (clip) {
        // The forms with a slash are removed before the bare ones; the other way round the slash
        // would remain in front of the id.
        id = removeAllCaseInsensitive(removeAllCaseInsensitive(exe, secure + QLatin1Char('/')), plain + QLatin1Char('/'));
        id = removeAllCaseInsensitive(removeAllCaseInsensitive(id, secure), plain).trimmed();
        // The id goes into the page's script, so anything that is not a valid one ends the link
        // before the template is read.
        if (!IsValidVideoId(id)) {
            qWarning("The video link of %s holds no valid video id; it gets no page", qUtf8Printable(object));
            return false;
        }
    }
    const QString layout = ini.readString(object, QStringLiteral("KISLayout"), QStringLiteral("3x5"));
    const VideoGrid grid = ParseVideoGrid(layout);
    // Only decides on the warning; the grid was already parsed above. The length is tested first,
    // so the third character is not read from a shorter text. "3x5" passes with its digits at
    // positions 0 and 2.
    if (layout.size() < 3 || !layout.at(0).isDigit() || !layout.at(2).isDigit())
        qWarning("The video layout \"%s\" of %s does not read; 3x5 is used", qUtf8Printable(layout.left(20)),
                 qUtf8Printable(object));
    QStringList lines = readTemplate(p, QStringLiteral("y2template2.htm"));
    if (lines.isEmpty())
        return false;
    replaceTemplateLine(lines, QStringLiteral("var rows = 4;"), QStringLiteral("var rows = %1;").arg(grid.rows));
    replaceTemplateLine(lines, QStringLiteral("var cols = 5;"), QStringLiteral("var cols = %1;").arg(grid.columns));
    if (ini.readBool(object, QStringLiteral("KIS"), false))
        replaceTemplateLine(lines, QStringLiteral("var simpleMode = false;"), QStringLiteral("var simpleMode = true;"));
    if (ini.readBool(object, QStringLiteral("KISFav"), false))
        replaceTemplateLine(lines, QStringLiteral("var simpleModeFav = false;"), QStringLiteral("var simpleModeFav = true;"));
    // Text that goes into the script passes through inlineScriptString, so quotes or tags in it
    // cannot end the string or the script element.
    replaceTemplateLine(lines, QStringLiteral("var embedAddress = \"\";"),
                        QStringLiteral("var embedAddress = \"") + inlineScriptString(VideoServiceEmbedAddress()) +
                            QStringLiteral("\";"));
    if (clip)
        replaceTemplateLine(lines, QStringLiteral("var youtubeId = \"\";"),
                            QStringLiteral("var youtubeId = \"") + inlineScriptString(id) + QStringLiteral("\";"));
    if (favourites)
        replaceTemplateLine(lines, QStringLiteral("var startWithFavorite = false;"),
                            QStringLiteral("var startWithFavorite = true;"));
    if (search)
        replaceTemplateLine(lines, QStringLiteral("var initKeywords = \"\";"),
                            QStringLiteral("var initKeywords = \"") + inlineScriptString(VideoSearchWords(exe)) +
                                QStringLiteral("\";"));
    // The three page writers use different endings, "_vlink", "_y2link" and "_fvlink", so their
    // pages for one object cannot overwrite each other.
    const QString page = object + QStringLiteral("_y2link.htm");
    if (const Status saved = WriteHtmlPageLines(lines, p.dataFolder + QStringLiteral("../") + page); !saved) {
        qWarning("The video page %s was not written: %s", qUtf8Printable(page), qUtf8Printable(saved.details()));
        return false;
    }
    ini.writeString(object, QStringLiteral("WebLinkPage"), page);
    return true;
}

// Prepares the packaged copy of a picture folder and writes the viewer page for it. The order of
// the numbered steps matters: the files are changed first, then listed, and the script and page
// rely on that list. A warning about captions does not stop the work, but an unwritten script or
// page does.
bool WebObjectElements::writeFolderLinkPage(HtmlPageInProgress &p, const QString &object)
{
    IniDocument &ini = p.context.webIni;
    const QString exe = ini.readString(object, QStringLiteral("ExeFile"), QStringLiteral("xyz"));
    // The prefix is five characters long, which is also what is cut off below to get the folder.
    if (exe.trimmed().left(5).toLower() != kPictureFolderPrefix)
        return false;
    QString dir = exe.trimmed().mid(5).trimmed();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    // Two folders are in play: `source` is the original in the project, needed for the video
    // conversion, and `folder` is its copy in the package, where files are changed.
    const std::optional<QString> source = PictureFolderOfLink(exe, false, p.projectDataFolder);
    const QString clean = QDir::cleanPath(dir);
    const QString folder = p.dataFolder + clean + QLatin1Char('/');
    // Turns down a link without a folder name, absolute paths and every name that begins with two
    // dots.
    if (!source || clean.isEmpty() || clean.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(clean)) {
        qWarning("The picture folder link of %s leads out of the project; it gets no page", qUtf8Printable(object));
        return false;
    }
    if (DecideLinkTarget(LinkKind::PictureFolder, folder, p.dataFolder, LinkUse::Pack, object) != LinkAction::Open)
        return false;
    // From here on the script and the page use this one spelling, because the script compares
    // folder names as text.
    dir = clean;

    // 1. Pictures no wider than a browser needs.
    const QStringList pictures = sortedFolderFiles(folder, {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.jpeg")});
    // The names were listed before the first picture is changed, so the loop and its total do not
    // shift while files are rewritten.
    for (qsizetype k = 0; k < pictures.size(); ++k) {
        folderProgress(QStringLiteral("Komprimerer billeder"), k + 1, pictures.size());
        pictures::ShrinkFolderPicture(pictures.at(k), folder);
    }
    // An empty text with zeros marks the end of the progress.
    folderProgress(QString(), 0, 0);

    // 2. Videos as the browser plays them.
    convertFolderVideos(p, folder, *source + QLatin1Char('/'));

    // 3. The folder viewer's script.
    const QStringList files = sortedFolderFiles(folder, {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.mp4")});
    const QString own = folder + QStringLiteral("Quorelle/");
    // Creates the parent folder along the way, which the script file needs as well.
    QDir().mkpath(own + QStringLiteral("thumbs"));
    IniDocument texts;
    if (QFileInfo(own + QStringLiteral("text.ini")).isFile()) {
        // The pictures are shown all the same, without captions.
        if (const Status read = texts.load(own + QStringLiteral("text.ini")); !read)
            qWarning("The captions of %s could not be read and are left out: %s", qUtf8Printable(object),
                     qUtf8Printable(read.details()));
    }
    QHash<QString, QString> captions;
    QStringList withSound;
    for (const QString &file : files) {
        // Only files with an entry go into the table, so the script gets no line for the others.
        if (texts.valueExists(QStringLiteral("Captions"), file))
            captions.insert(file, texts.readString(QStringLiteral("Captions"), file, QString()));
        // The sound carries the complete file name with its extension: "a.jpg" belongs to
        // "Sounds/a.jpg.mp3".
        if (QFileInfo::exists(own + QStringLiteral("Sounds/") + file + QStringLiteral(".mp3")))
            withSound << file;
    }
    if (const Status saved = WriteUtf8WithBom(FolderViewerScriptLines(dir, files, captions, withSound), own + QStringLiteral("fl.js"));
        !saved) {
        qWarning("The folder script of %s was not written: %s", qUtf8Printable(object), qUtf8Printable(saved.details()));
        return false;
    }

    // 4. Thumbnails of the videos; a video without one shows without.
    for (const QString &file : files) {
        if (!file.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
            continue;
        pictures::Bitmap thumb;
        // A success with an empty picture is passed over too, so no thumbnail file without content
        // is left. The thumbnail of "a.mp4" is called "a.mp4.png".
        if (pictures::ExtractShellThumbnail(thumb, folder + file, 400, 300) && thumb.image.width() > 0)
            thumb.image.save(own + QStringLiteral("thumbs/") + file + QStringLiteral(".png"), "PNG");
    }

    // 5. The page.
    QStringList lines = readTemplate(p, QStringLiteral("fvtemplate.htm"));
    if (lines.isEmpty())
        return false;
    // The folder appears in two forms: encoded as an address here and as plain text in the script
    // variable below. "min mappe" is loaded from "data/min%20mappe", but the script is asked for
    // "min mappe", as FolderViewerScriptLines wrote it.
    replaceTemplateLine(lines, QStringLiteral("<script src=\"data/*/Quorelle/fl.js\"></script>"),
                        QStringLiteral("<script src=\"data/") + elementsAttr(elementsUrlPath(dir)) +
                            QStringLiteral("/Quorelle/fl.js\"></script>"));
    replaceTemplateLine(lines, QStringLiteral("var directory = \"\";"),
                        QStringLiteral("var directory = \"") + inlineScriptString(dir) + QStringLiteral("\";"));
    if (ini.readBool(object, QStringLiteral("KIS"), false))
        replaceTemplateLine(lines, QStringLiteral("var simpleMode = false;"), QStringLiteral("var simpleMode = true;"));
    const QString page = object + QStringLiteral("_fvlink.htm");
    if (const Status saved = WriteHtmlPageLines(lines, p.dataFolder + QStringLiteral("../") + page); !saved) {
        qWarning("The folder page %s was not written: %s", qUtf8Printable(page), qUtf8Printable(saved.details()));
        return false;
    }
    // Reached only when both the script and the page are on disk.
    ini.writeString(object, QStringLiteral("WebLinkPage"), page);
    return true;
}

} // namespace quorelle::core
