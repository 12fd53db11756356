/*
 * Builds the HTML of one project page and, on the way, prepares the settings document that the
 * browser's script is made from. WriteHtmlPage sets up an HtmlPageInProgress that the helpers
 * share: they append to its lines, look files up in its listing of the data folder and write keys
 * into the context's webIni. What an object looks like is partly left to the HtmlObjectElements
 * passed in, while pictures, hotspots, sounds, links and arrows are handled here. The keys set
 * here reach the browser only if the settings script is written from the same webIni after the
 * pages. A failed picture write is remembered in the page state and makes WriteHtmlPage return
 * that failure in place of writing the page.
 */
#include "core/packaging/html_export/page_writer.h"

#include "core/base/html_color.h"
#include "core/files/folder_containment.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/packaging/html_export/ini_script.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/play/event_keys.h"
#include "core/play/object_click_action.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"
#include "core/project/page_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quorelle::core {

HtmlObjectElements::~HtmlObjectElements() = default;
// The base writers do nothing, so a subclass overrides just the kinds it can produce. An object
// whose writer is left at the base still gets its sound, pointer and file extension keys in the
// settings document, but no element from that writer.
void HtmlObjectElements::renderTextField(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeTextEntry(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeLabel(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeVideo(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeLineReader(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeButton(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeShape(HtmlPageInProgress &, const QString &) {}
void HtmlObjectElements::writeLinkPages(HtmlPageInProgress &, const QString &) {}

namespace {

/// The default page colour of both gradient ends: $C08000.
constexpr int kWebPageDefaultColour = 0xC08000;

// For values inside a quoted HTML attribute. The general escaping has to come first: done the
// other way round, it would escape the ampersand of the entity put in for the single quote, and
// the browser would show the entity's text.
QString webAttr(const QString &value)
{
    // toHtmlEscaped leaves the single quote, which would end a value quoted with it.
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// A stored colour number as a CSS colour. The settings script writes its colours without the
// leading "#", so the two forms are not interchangeable.
QString webHashColour(int colour)
{
    return QLatin1Char('#') + ColorToHtmlHex(quint32(colour));
}

/// A key of the page's background: [Side n] overrides [StandardSiden].
int pageDesignInteger(const IniDocument &ini, const QString &section, const QString &key, int def)
{
    // The test is whether the key exists, not what it holds: a page that stores 0 keeps its 0 and
    // does not fall through to the standard page.
    if (ini.valueExists(section, key))
        return ini.readInteger(section, key, def);
    return ini.readInteger(QStringLiteral("StandardSiden"), key, def);
}
// Reads the flag through the integer lookup, so the page-then-standard order is the same as for
// the numbers, and a stored number other than 0 counts as true.
bool pageDesignBool(const IniDocument &ini, const QString &section, const QString &key, bool def)
{
    return pageDesignInteger(ini, section, key, def ? 1 : 0) != 0;
}

// Writes declarations into the "body {" rule that writePageHead has opened, so nothing but CSS
// declarations may be added here. The order matters, because a later declaration overrides an
// earlier one: first the gradient, then the plain colour, then the picture. The three flags are
// independent and may all apply. A page without any of the keys gets just the plain background in
// the default colour.
void writePageBackground(HtmlPageInProgress &p)
{
    const IniDocument &ini = p.context.webIni;
    const QString c1 = webHashColour(pageDesignInteger(ini, p.section, QStringLiteral("ForeColor"), kWebPageDefaultColour));
    const QString c2 =
        webHashColour(pageDesignInteger(ini, p.section, QStringLiteral("GradientColor"), kWebPageDefaultColour));
    if (pageDesignBool(ini, p.section, QStringLiteral("TwoColor"), false)) {
        const int direction = pageDesignInteger(ini, p.section, QStringLiteral("GDFillDirection"), 1);
        // Entry i closes the declaration begun by entry i of `starts` below, so both lists must
        // keep the same order of browser prefixes. A browser drops the declarations it doesn't
        // understand, and the unprefixed one stands last so that it wins where it is known.
        const QString endings[] = {QStringLiteral("); /* For Safari 5.1 to 6.0 */"),
                                   QStringLiteral("); /* For Opera 11.1 to 12.0 */"),
                                   QStringLiteral("); /* For Firefox 3.6 to 15 */"),
                                   QStringLiteral("); /* Standard syntax */")};
        QStringList starts;
        QString first;
        QString second;
        // Vertical gradients. No side is named, so the standard syntax runs from top to bottom and
        // `first` is the top colour: direction 1 has GradientColor at the top and ForeColor at the
        // bottom, direction 2 the reverse.
        if (direction == 1 || direction == 2) {
            starts = {QStringLiteral("background: -webkit-linear-gradient("), QStringLiteral("background: -o-linear-gradient("),
                      QStringLiteral("background: -moz-linear-gradient("), QStringLiteral("background: linear-gradient(")};
            first = direction == 1 ? c2 : c1;
            second = direction == 1 ? c1 : c2;
        } else if (direction == 3 || direction == 4) {
            starts = {QStringLiteral("background: -webkit-linear-gradient(left,"),
                      QStringLiteral("background: -o-linear-gradient(right,"),
                      QStringLiteral("background: -moz-linear-gradient(right,"),
                      QStringLiteral("background: linear-gradient(to right,")};
            first = direction == 3 ? c1 : c2;
            second = direction == 3 ? c2 : c1;
        }
        // With a direction outside 1 to 4 `starts` is empty and no gradient is written. The loop
        // is bounded by `starts` and not by the four endings for this reason.
        for (int i = 0; i < starts.size(); ++i)
            p.lines << starts.at(i) + first + QLatin1Char(',') + second + endings[i];
        // These must follow the gradient lines: the "background" shorthand resets repeat and
        // attachment to their initial values, and would undo them if it came later.
        p.lines << QStringLiteral("background-repeat: no-repeat;") << QStringLiteral("background-attachment: fixed;");
    }
    // Also after the shorthand, which would otherwise reset the colour. Where a gradient is
    // written too, it is an image layer and is painted over this colour.
    if (pageDesignBool(ini, p.section, QStringLiteral("OneColor"), true))
        p.lines << QStringLiteral("background-color:") + c1 + QLatin1Char(';');
    if (pageDesignBool(ini, p.section, QStringLiteral("Bricks"), false)) {
        // For page 3 the file is "backImage3.png". It is named in the style only when the package
        // has it, since a background-image declaration replaces the gradient even if its file
        // can't be loaded.
        const QString brick = QStringLiteral("backImage") + p.page + QStringLiteral(".png");
        if (p.dataFileExists(brick))
            p.lines << QStringLiteral("background-image: url(\"") + p.prefix + QStringLiteral("data/") + brick +
                           QStringLiteral("\");");
    }
}

// Writes everything from the doctype to the end of the head. The doctype has to remain the first
// line added to the page. Addresses start with the page's prefix, which is "pages/" for the first
// page and empty for the others, because index.html lies one folder above the data folder's parent
// pages.
void writePageHead(HtmlPageInProgress &p)
{
    const IniDocument &ini = p.context.webIni;
    // Falls back to the project's name when no title is stored. The text is free project text and
    // so is escaped before it goes into the title element.
    const QString title = ini.readString(QStringLiteral("Project"), QStringLiteral("Titel"), p.context.projectName);
    p.lines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>")
            << QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>")
            << QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + p.prefix +
                   QStringLiteral("data/qr-object-styles.css\">");
    // Scripts load in this order, and jQuery has to precede jQuery UI and the touch add-on, which
    // both extend it.
    for (const char *script : {"jquery.min.js", "jquery-ui.min.js", "jquery.ui.touch-punch.min.js", "qrIniScript.js",
                               "cordova-2.2.0.js", "qrscript.js", "userscript.js"})
        p.lines << QStringLiteral("<script src=\"") + p.prefix + QStringLiteral("data/") + QLatin1String(script) +
                       QStringLiteral("\"></script>");
    p.lines << QStringLiteral("<script>") << QStringLiteral("function user_onload(){};")
            << QStringLiteral("function user_onclick(id){};") << QStringLiteral("function user_onenter(id){};")
            << QStringLiteral("function user_onleave(id){};") << QStringLiteral("function user_dragdrop(dragID,targetID){};")
            << QStringLiteral("</script>") << QStringLiteral("<meta charset=\"UTF-8\">");
    p.lines << QStringLiteral("<style>") << QStringLiteral("body {") << QStringLiteral("touch-action: none;");
    // Called between the opening and the closing line of the body rule, as it adds bare
    // declarations.
    writePageBackground(p);
    p.lines << QStringLiteral("}") << QStringLiteral("img{") << QStringLiteral("touch-action: pan-x;")
            << QStringLiteral("touch-action: pan-y;") << QStringLiteral("}") << QStringLiteral("video{border-radius: 2px;}")
            << QStringLiteral("</style>") << QStringLiteral("</head>");
}

// Tells the settings document which of the page's sound files exist. For page 4 the names tried
// are "4.mp3" and "4PO.mp3", and for a memory page also "4MR.mp3", "4MW.mp3" and "4MD.mp3". No
// element is written for them.
void writePageSounds(HtmlPageInProgress &p)
{
    IniDocument &ini = p.context.webIni;
    // Writes the key only for a file that is in the package. When there is none, a value already
    // stored under the key is left as it was.
    const auto fileKey = [&](const QString &key, const QString &file) {
        if (p.dataFileExists(file))
            ini.writeString(p.section, key, file);
    };
    fileKey(QStringLiteral("SVSound"), p.page + QStringLiteral(".mp3"));
    fileKey(QStringLiteral("POSound"), p.page + QStringLiteral("PO.mp3"));
    if (ini.readBool(p.section, QStringLiteral("MemoryPage"), false)) {
        for (const char *kind : {"MR", "MW", "MD"})
            fileKey(QLatin1String(kind) + QStringLiteral("Sound"), p.page + QLatin1String(kind) + QStringLiteral(".mp3"));
        // The browser turns the cards face down with the page's card back, which the Viewer
        // looks for as .bmp first.
        for (const char *ext : {".png", ".bmp"})
            fileKey(QStringLiteral("MemoryBack"), QStringLiteral("MemoryBack") + p.page + QLatin1String(ext));
    }
}

/// A sound step of a timeline plays the sound named by its event; the browser is told the
/// file, as it cannot look for one.
void writeTimelineSounds(HtmlPageInProgress &p)
{
    IniDocument &ini = p.context.webIni;
    for (const QString &timeline : ini.readString(p.section, QStringLiteral("TimelineStr"), QString())
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts))
        for (const QString &event : ini.readString(timeline, QStringLiteral("Eventstr"), QString())
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // An event's settings lie in a section named after both parts, and its sound file has
            // the same name: timeline "T1" with event "E2" gives [T1_E2] and "T1_E2.mp3".
            // rewritePageLinks builds the section name in the same way.
            const QString section = timeline + QLatin1Char('_') + event;
            const QString file = section + QStringLiteral(".mp3");
            if (ini.readString(section, QStringLiteral("EType"), QString()) == QLatin1String("etSound") &&
                p.dataFileExists(file))
                ini.writeString(section, QStringLiteral("TimelineSound"), file);
        }
}

/// The path a `_2P` value names, below the open project's folder; nothing when it leads
/// out of it (a link between projects never leaves the folder they all lie in).
std::optional<QString> otherProjectPageList(const WebPageContext &c, const QString &value)
{
    // The last four characters are cut off below, so a value of four or fewer would leave no path.
    if (value.size() <= 4)
        return std::nullopt;
    // "Sub\B.xyz" becomes "Sub/B", and the page list looked for is then "Sub/B/tekster/st.qtt"
    // below the project's folder. The project folder must end with "/", as the parts are simply
    // joined.
    QString relative = value.chopped(4);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A rooted path or one with a drive letter is no relative link. It is refused before joining,
    // because putting the project folder in front would turn it into some other path.
    if (relative.startsWith(QLatin1Char('/')) || startsWithDriveLetter(relative))
        return std::nullopt;
    // The path is cleaned first so that ".." parts are resolved before the containment check. The
    // link may climb out of this project's own folder, but the result is measured against the open
    // project's folder.
    const QString joined = QDir::cleanPath(c.projectFolder + relative + QStringLiteral("/tekster/st.qtt"));
    const QDir open(c.openProjectFolder);
    return resolveInsideFolder(open.absolutePath(), open.relativeFilePath(joined));
}

/// Rewrites one `_2P` key into the web address of the other project's page.
void rewriteOtherProjectKey(HtmlPageInProgress &p, const QString &section, const QString &key,
                            const QString &twinSection, const QString &twinKey)
{
    IniDocument &ini = p.context.webIni;
    if (!ini.valueExists(section, key))
        return;
    // An empty value and "n/a" both mean that there is no link, and the key stays untouched.
    const QString value = ini.readString(section, key, QStringLiteral("n/a"));
    if (value == QLatin1String("n/a") || value.isEmpty())
        return;
    // The twin key holds the page number to open in the other project. Without it the number of
    // the page being written is used.
    const int twin = ini.readInteger(twinSection, twinKey, p.page.toInt());
    // Only the size of the number counts: -7 and 7 both give "7". The negation is done in 64 bits
    // because the smallest int has no positive counterpart in 32 bits.
    const QString target = QString::number(twin < 0 ? -qint64(twin) : qint64(twin));
    const std::optional<QString> list = otherProjectPageList(p.context, value);
    if (!list) {
        qWarning("A link into another project leads out of the project folder; it is left as stored");
        return;
    }
    // Without a readable, non-empty page list the other project's first page is unknown, and the
    // choice between index.html and a numbered page can't be made. The stored value is then kept.
    if (!QFileInfo(*list).isFile())
        return;
    const QStringList pages = ReadTextLines(*list);
    if (pages.isEmpty())
        return;
    const QString first = pages.first().trimmed();
    QString stored = value;
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // `source` and `web` are parallel lists: the stored link is looked up in the first and the web
    // address taken from the same position in the second.
    const CrossProjectTables &tables = p.context.tables;
    qsizetype found = -1;
    // Both sides are compared with "/" as separator, so "Sub\B.xyz" matches "Sub/B.xyz". The
    // comparison is case-sensitive, and the loop doesn't stop at a match, so of several equal
    // entries the last one counts.
    for (qsizetype x = 0; x < tables.source.size(); ++x)
        if (QString(tables.source.at(x)).replace(QLatin1Char('\\'), QLatin1Char('/')) == stored)
            found = x;
    // Covers a link that is not in the table as well as a `web` list shorter than `source`.
    if (found < 0 || found >= tables.web.size())
        return;
    // With the table entry "B/index.html", first page 1 and target 5, the address becomes
    // "B/pages/5.html", and "../B/pages/5.html" when written for a page other than the first. With
    // target 1 the index.html stays.
    QString web = tables.web.at(found);
    if (target != first)
        web.replace(QStringLiteral("index.html"), QStringLiteral("pages/") + target + QStringLiteral(".html"));
    // The other pages lie one folder below the first.
    if (p.prefix.isEmpty())
        web.prepend(QStringLiteral("../"));
    ini.writeString(section, key, web);
}

void rewriteObjectLinks(HtmlPageInProgress &p, const QString &object)
{
    // Each pair is the link key and the key with the page number to open. The odd spellings are
    // the stored key names and must stay as they are, or the lookup finds nothing.
    static const std::pair<const char *, const char *> keys[] = {
        {"MK_2P", "SkiftTil"},
        {"MusInd_2P", "MusIndSkiftTil"},
        {"MusUd_2P", "MusUdSkiftTil"},
        {"GoToRigthTextPage_2P", "GoToRigthTextPage"},
        {"GoToWrongTextPage_2P", "GoToWrongTextPage"},
    };
    for (const auto &[key, twin] : keys)
        rewriteOtherProjectKey(p, object, QLatin1String(key), object, QLatin1String(twin));
}

// Drop targets have their keys built from the target's name: for target "B" the link is "DD_B_2P"
// and its page number "DD_B_Sideskift", both in the dragged object's section.
void rewriteDragTargetLinks(HtmlPageInProgress &p, const QString &object)
{
    for (const QString &target : readObjectList(p.context.webIni, object, keys::DDTargets))
        rewriteOtherProjectKey(p, object, QStringLiteral("DD_") + target + QStringLiteral("_2P"), object,
                               QStringLiteral("DD_") + target + QStringLiteral("_Sideskift"));
}

void rewritePageLinks(HtmlPageInProgress &p)
{
    static const std::pair<const char *, const char *> keys[] = {
        {"SideVis_2P", "SideVisSkiftTil"},
        {"OnScore_2P", "OnScorePage"},
        {"GoToMemoryPage_2P", "GoToMemoryPage"},
        {"GoToMemoryPageMW_2P", "GoToMemoryPageMW"},
        {"GoToMemoryPageMR_2P", "GoToMemoryPageMR"},
    };
    for (const auto &[key, twin] : keys)
        rewriteOtherProjectKey(p, p.section, QLatin1String(key), p.section, QLatin1String(twin));
    // The one page link whose number comes from another section: the link is in the page's
    // section, the number in [Project].
    rewriteOtherProjectKey(p, p.section, QStringLiteral("PageVisited_2P"), QStringLiteral("Project"),
                           QStringLiteral("PageVisited"));
    const IniDocument &ini = p.context.webIni;
    const QStringList timelines =
        ini.readString(p.section, QStringLiteral("TimelineStr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &timeline : timelines) {
        const QStringList events =
            ini.readString(timeline, QStringLiteral("Eventstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &event : events) {
            const QString section = timeline + QLatin1Char('_') + event;
            rewriteOtherProjectKey(p, section, QStringLiteral("TimelineInfo_2P"), section, QStringLiteral("TimelineInfo"));
        }
    }
}

// Dragged object "A" and target "B" give the file "A_DD_B.mp3", which is entered in [A] as
// "A_DD_B_Sound". Targets without a sound file get no key.
void writeDragSounds(HtmlPageInProgress &p, const QString &object)
{
    for (const QString &target : readObjectList(p.context.webIni, object, keys::DDTargets)) {
        const QString file = object + QStringLiteral("_DD_") + target + QStringLiteral(".mp3");
        if (p.dataFileExists(file))
            p.context.webIni.writeString(object, object + QStringLiteral("_DD_") + target + QStringLiteral("_Sound"), file);
    }
}

void writeObjectPointerAndSounds(HtmlPageInProgress &p, const QString &object, const ClickActionPlace &place,
                                 MediaListing &files)
{
    IniDocument &ini = p.context.webIni;
    // Written only when the object reacts to a click. The key is never set to false here, so a
    // value already in the document survives.
    if (ObjectHasClickAction(ini, place, object, QStringLiteral("All"), files))
        ini.writeBool(object, QStringLiteral("WSCursor"), true);
    // The first sound has no letters of its own: object "A" has "A.mp3", "AMI.mp3" and "AMU.mp3".
    const std::pair<const char *, const char *> sounds[] = {{"MKSound", ".mp3"}, {"MISound", "MI.mp3"}, {"MUSound", "MU.mp3"}};
    for (const auto &[key, suffix] : sounds) {
        const QString file = object + QLatin1String(suffix);
        if (p.dataFileExists(file))
            ini.writeString(object, QLatin1String(key), file);
    }
}

/// `pages/data/<object>.bmp` as a PNG, made transparent in [object] `TransperantColor` when
/// the object asks for it; the `.bmp` goes. True when the PNG was written.
bool convertBitmapToPng(HtmlPageInProgress &p, const QString &object)
{
    const QString bmp = object + QStringLiteral(".bmp");
    if (!p.dataFileExists(bmp))
        return false;
    pictures::PngPicture png;
    // An unreadable picture is only logged. The .bmp stays in the package and the page is still
    // written, whereas a failed write below is recorded and stops the page.
    if (const Status loaded = pictures::LoadPictureAsPng(p.dataFolder + bmp, png); !loaded) {
        qWarning("The picture %s could not be read: %s", qUtf8Printable(bmp), qUtf8Printable(loaded.details()));
        return false;
    }
    const IniDocument &ini = p.context.webIni;
    if (ini.readBool(object, QStringLiteral("Transperant"), false))
        pictures::SetPngTransparentColor(png, true,
                                         pictures::ColorRef(ini.readInteger(object, QStringLiteral("TransperantColor"),
                                                                            int(pictures::MagentaColorRef))),
                                         255);
    const QString target = object + QStringLiteral(".png");
    if (const Status saved = pictures::SavePngByExtension(png, p.dataFolder + target); !saved) {
        qWarning("The picture %s could not be written: %s", qUtf8Printable(target), qUtf8Printable(saved.details()));
        p.failedToWrite(saved, p.dataFolder + target);
        return false;
    }
    // The listing was read once for the page, so it has to be told of the new file, or later
    // lookups on this page would miss it.
    p.dataFileAdded(target);
    // The bitmap goes only after the PNG is saved, so a failure before this leaves the picture in
    // place. If it can't be deleted it stays in the listing, and the conversion still counts as
    // done.
    if (QFile::remove(p.dataFolder + bmp))
        p.dataFileRemoved(bmp);
    return true;
}

/// A picture copied as PNG keeps the project's transparent colour in the browser too.
void makePngTransparent(HtmlPageInProgress &p, const QString &object)
{
    const QString file = object + QStringLiteral(".png");
    const IniDocument &ini = p.context.webIni;
    // Leaves early unless the object asks for transparency, so other PNG files are neither decoded
    // nor saved again.
    if (!p.dataFileExists(file) || !ini.readBool(object, QStringLiteral("Transperant"), false))
        return;
    pictures::PngPicture png;
    if (!pictures::LoadPictureAsPng(p.dataFolder + file, png))
        return;
    pictures::SetPngTransparentColor(
        png, true,
        pictures::ColorRef(ini.readInteger(object, QStringLiteral("TransperantColor"), int(pictures::MagentaColorRef))),
        255);
    if (const Status saved = pictures::SavePngByExtension(png, p.dataFolder + file); !saved) {
        qWarning("The picture %s could not be written: %s", qUtf8Printable(file), qUtf8Printable(saved.details()));
        p.failedToWrite(saved, p.dataFolder + file);
    }
}

// `source` is the full address relative to the page. An object with `PDisplay` gets a label
// besides the picture, with the object's name plus "label" as its id, so that both elements can be
// found separately. It starts at 0 and takes the object's `FontColor`, or colour number 0 when
// none is stored.
void writePictureElement(HtmlPageInProgress &p, const QString &object, const QString &source)
{
    p.lines << QStringLiteral("<img id=\"") + webAttr(object) + QStringLiteral("\" alt=\"") + webAttr(object) +
                   QStringLiteral("\" style=\"visibility:hidden\" src=\"") + webAttr(source) + QStringLiteral("\">");
    if (p.context.webIni.readBool(object, QStringLiteral("PDisplay"), false))
        p.lines << QStringLiteral("<label id=\"") + webAttr(object) + QStringLiteral("label\" style=\"visibility:hidden; color:") +
                       webHashColour(p.context.webIni.readInteger(object, QStringLiteral("FontColor"), 0)) +
                       QStringLiteral("; position: absolute; \">0</label>");
}

/// A hotspot that only takes drops lets presses through to what lies under it, as in the Viewer:
/// it lies above every picture, and a press on the barn under a puzzle's targets must reach it.
void writeHotspotElement(HtmlPageInProgress &p, const QString &object, const ClickActionPlace &place,
                         MediaListing &files)
{
    const bool onlyDrops = HotspotOnlyTakesDrops(p.context.webIni, place, object, files);
    // The arrow picture serves only as something to take presses: at opacity 0 it can't be seen.
    // The z-index puts it above the objects although its element is written before theirs.
    p.lines << QStringLiteral("<img id=\"") + webAttr(object) + QStringLiteral("\" style=\"visibility:hidden; z-index:1; opacity:0.0") +
                   (onlyDrops ? QStringLiteral("; pointer-events:none") : QString()) + QStringLiteral("\" src=\"") +
                   p.prefix + QStringLiteral("data/left.png\" alt=\"hotspot\">");
}

/// The last of the converted video files that exists, in the order they are tried.
QString foundVideoExtension(const HtmlPageInProgress &p, const QString &object)
{
    // The search goes on after a hit, so a later entry beats an earlier one: with both .avi and
    // .mp4 present the result is ".mp4". Reordering the list changes which video is used. Empty
    // when there is no such file.
    QString found;
    for (const char *ext : {".avi", ".wmv", ".mpeg", ".mov", ".flv", ".mp4", ".mpg", ".ogv", ".mts", ".webm"})
        if (p.dataFileExists(object + QLatin1String(ext)))
            found = QLatin1String(ext);
    return found;
}

// Writes what one object needs in the page. The branches are not exclusive: line reader and link
// pages are decided apart from the kind, and a picture may end as a label. `fileext` in the
// object's section is how the steps tell each other, and the browser, which file to use, so it has
// to be set before an element is written from it.
void writeObject(HtmlPageInProgress &p, const QString &object, HtmlObjectElements &elements,
                 const ClickActionPlace &place, MediaListing &files)
{
    IniDocument &ini = p.context.webIni;
    const QString kind = ObjectKindFromName(object, ini);
    writeObjectPointerAndSounds(p, object, place, files);
    const bool isText = kind == QLatin1String("tekst");
    const bool isGif = kind == QLatin1String("gif");
    const bool isPicture = kind == QLatin1String("billede");
    if (isText) {
        ini.writeString(object, QStringLiteral("fileext"), QStringLiteral(".png"));
        // The page's text target is an entry field, written further down, and needs no drawn
        // picture. Other text fields are drawn now, before the picture steps below work on their
        // PNG.
        if (object != p.textTarget)
            elements.renderTextField(p, object);
    }
    if (isGif)
        ini.writeString(object, QStringLiteral("fileext"), QStringLiteral(".gif"));
    if (kind == QLatin1String("video") || kind == QLatin1String("flash")) {
        const QString ext = foundVideoExtension(p, object);
        if (!ext.isEmpty())
            ini.writeString(object, QStringLiteral("fileext"), ext);
        // Called even when no video file was found. The extension is stored first so that the
        // writer can read it.
        elements.writeVideo(p, object);
    }
    // A picture object with a text file of its own in the project is shown as a label and skips
    // the whole picture branch, conversion included.
    const bool ownText =
        isPicture && QFileInfo::exists(p.projectDataFolder + QStringLiteral("tekster/") + object + QStringLiteral(".txt"));
    if (ownText)
        elements.writeLabel(p, object);
    if ((isPicture && !ownText) || isGif || isText) {
        // Has to come before the conversion, which applies the transparent colour itself. The
        // other way round a converted picture would be loaded, changed and saved twice.
        makePngTransparent(p, object);
        // The extension changes only after a successful conversion, so the address keeps naming a
        // file that exists. Text and gif objects had theirs set above and keep it.
        if (convertBitmapToPng(p, object) && isPicture)
            ini.writeString(object, QStringLiteral("fileext"), QStringLiteral(".png"));
        if (object == p.textTarget)
            elements.writeTextEntry(p, object);
        else
            writePictureElement(p, object,
                                p.prefix + QStringLiteral("data/") + object +
                                    ini.readString(object, QStringLiteral("fileext"), QStringLiteral(".bmp")));
    }
    if (ini.readBool(object, QStringLiteral("SLD"), false))
        elements.writeLineReader(p, object);
    if (kind == QLatin1String("knap")) {
        // The outcome is not needed here, as writing the button is left to `elements`. The
        // conversion must still come first so that the PNG is there by then.
        convertBitmapToPng(p, object);
        elements.writeButton(p, object);
    }
    if (kind == QLatin1String("shape"))
        elements.writeShape(p, object);
    elements.writeLinkPages(p, object);
}

/// Which arrows the page shows.
std::pair<bool, bool> pageArrowsShown(const IniDocument &ini, const QString &section, bool firstPage)
{
    const QString pile = QStringLiteral("SideskiftPile");
    bool left = false;
    bool right = false;
    // The mere presence of either key selects this branch, even if both are stored as false.
    // ShowAllArrows is then not consulted, and a page shows both arrows except those it hides.
    // When both keys are true, HideAll wins.
    if (ini.valueExists(pile, QStringLiteral("HideAll")) || ini.valueExists(pile, QStringLiteral("ShowAll"))) {
        if (ini.readBool(pile, QStringLiteral("HideAll"), false)) {
            left = right = false;
        } else if (ini.readBool(pile, QStringLiteral("ShowAll"), false)) {
            left = right = true;
        } else {
            right = !ini.readBool(section, QStringLiteral("HideRight"), false);
            left = !ini.readBool(section, QStringLiteral("HideLeft"), false);
        }
    } else {
        // Without arrows for every page, a page shows only those it asks for.
        const bool defaultHidden = !ini.readBool(pile, QStringLiteral("ShowAllArrows"), true);
        // With ShowAllArrows stored as 0, a page holding only HideRight=0 shows the right arrow
        // and no left one. With it missing or true, the arrows show unless the page hides them.
        right = !ini.readBool(section, QStringLiteral("HideRight"), defaultHidden);
        left = !ini.readBool(section, QStringLiteral("HideLeft"), defaultHidden);
    }
    // There is no page before the first one, so this overrides whatever the settings say.
    if (firstPage)
        left = false;
    return {left, right};
}

void writePageArrows(HtmlPageInProgress &p, bool firstPage)
{
    IniDocument &ini = p.context.webIni;
    const auto [left, right] = pageArrowsShown(ini, p.section, firstPage);
    // Both results are stored, false ones too, so the settings script carries the decision already
    // made and the rules above needn't be repeated in the browser.
    ini.writeBool(p.section, QStringLiteral("WebShowLeft"), left);
    ini.writeBool(p.section, QStringLiteral("WebShowRight"), right);
    if (right)
        p.lines << QStringLiteral("<img id=\"right\" style=\"visibility:hidden; z-index:1;\" src=\"") + p.prefix +
                       QStringLiteral("data/right.png\" alt=\"right\">");
    if (left)
        p.lines << QStringLiteral("<img id=\"left\" style=\"visibility:hidden; z-index:1;\" src=\"") + p.prefix +
                       QStringLiteral("data/left.png\" alt=\"left\">");
    p.lines << QStringLiteral("<table id=\"mytable\"><tr><td></td></tr></table>");
}

// Hidden files are included, since a copied file may carry that attribute. A missing folder gives
// an empty set, and the page is then written as if it had no media.
QSet<QString> listDataFiles(const QString &folder)
{
    QSet<QString> names;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.reserve(entries.size());
    for (const QString &name : entries)
        names.insert(name);
    return names;
}

} // namespace

// Object names become element ids, parts of addresses and names of files that are written and
// deleted, hence both tests. Letters and digits of any script are allowed, with "_", "." and "-"
// inside, but not "." or "-" at the start: "Knap_1.a" passes, "-x" and "a'b" don't.
bool IsWebSafeObjectName(const QString &name)
{
    static const QRegularExpression safe(QStringLiteral("^[\\p{L}\\p{N}_][\\p{L}\\p{N}_.\\-]*$"));
    return isSafePathComponent(name) && safe.match(name).hasMatch();
}

// The first entry of the page list becomes index.html and the others "pages/<number>.html". List
// entries are trimmed before comparing but `page` is not, so callers pass it without blanks. With
// an empty list no page is the first.
QString WebPageFile(const QString &page, const QStringList &pageNumbers)
{
    const bool first = !pageNumbers.isEmpty() && pageNumbers.first().trimmed() == page;
    return first ? QStringLiteral("index.html") : QStringLiteral("pages/") + page + QStringLiteral(".html");
}

void HtmlPageInProgress::failedToWrite(const Status &failure, const QString &file)
{
    // Keeps the first failure and ignores later ones, so the caller hears of the picture that
    // failed first.
    if (!writeFailure.ok())
        return;
    writeFailure = Status::failure(WriteFailureReason(file, failure.details(), 1), failure.details());
    writeFailure.setFilePath(file);
}

// The order of the steps is part of the result. The context is shared between pages and its webIni
// is changed in place, so keys written here remain even when the page itself fails.
Status WriteHtmlPage(const QString &page, WebPageContext &context, HtmlObjectElements &elements)
{
    const QString out = context.webOutputDir + context.packageName + QLatin1Char('/');
    // The page's file is named by the page: only a page number may make it, and whatever the
    // name, the file stays inside the package.
    const QString file = out + WebPageFile(page, context.pageNumbers);
    // Checked before anything is read, converted or deleted, so a refused page leaves the package
    // and the settings document unchanged.
    if (!IsPageNumberEntry(page) || !isInsideFolder(file, out)) {
        qWarning("\"%s\" is no page number; no web page is written for it", qUtf8Printable(page.left(80)));
        return Status::failure(QStringLiteral("Siden kunne ikke skrives"), page.left(80));
    }
    const bool firstPage = !context.pageNumbers.isEmpty() && context.pageNumbers.first().trimmed() == page;
    // The values follow the order of the struct's members. The output folder and the project
    // folder must both end with "/", because paths are made by joining strings.
    HtmlPageInProgress p{context,
                         page,
                         QStringLiteral("Side") + page,
                         firstPage ? QStringLiteral("pages/") : QString(),
                         out + QStringLiteral("pages/data/"),
                         context.projectFolder + context.projectName + QLatin1Char('/'),
                         QString(),
                         {},
                         {}};
    // Must be filled before the first helper runs, as they decide by this listing which files the
    // package has. From then on it is kept up to date by hand wherever a file is added or removed.
    p.dataFiles = listDataFiles(p.dataFolder);
    IniDocument &ini = context.webIni;
    p.textTarget = ini.readString(p.section, QStringLiteral("TextTarget"), QString());

    // 1. Head, hooks, style, body, page sounds and the speaker.
    writePageHead(p);
    p.lines << QStringLiteral("<body onresize=\"onResize()\" onload=\"pageOnLoad()\">");
    writePageSounds(p);
    writeTimelineSounds(p);
    p.lines << QStringLiteral("<img id=\"speaker\" style=\"visibility:hidden; z-index:1;\" onclick=\"clickSpeaker()\" src=\"") +
                   p.prefix + QStringLiteral("data/speaker.png\" alt=\"Speaker\">");

    // The order of `Objstr` is kept, as it decides how the elements follow each other in the page.
    // Objects left out here are skipped by all later steps, links and sounds included.
    QStringList objects;
    for (const QString &name : ini.readString(p.section, QStringLiteral("Objstr"), QString())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (IsWebSafeObjectName(name))
            objects << name;
        else
            qWarning("Page %s: the object name \"%s\" cannot be written into a web page; the object is left out",
                     qUtf8Printable(page), qUtf8Printable(name.left(80)));
    }

    // 2. Links into other projects; the page's thumbnail of the memory game goes.
    for (const QString &object : objects)
        rewriteObjectLinks(p, object);
    for (const QString &object : objects)
        rewriteDragTargetLinks(p, object);
    // For page 4 this is "4mb.png". It leaves the listing only if it was really deleted.
    const QString thumb = page + QStringLiteral("mb.png");
    if (p.dataFileExists(thumb) && QFile::remove(p.dataFolder + thumb))
        p.dataFileRemoved(thumb);

    // 3, 4. Drag sounds; the hotspots before every other element.
    MediaListing files;
    // Made once for the page and shared by the hotspot and pointer steps, which ask the same
    // questions about clicks for many objects.
    const ClickActionPlace place{p.projectDataFolder, page.toInt(), StoredPointEvents(ini, page.toInt())};
    for (const QString &object : objects)
        writeDragSounds(p, object);
    for (const QString &object : objects)
        if (IsHotspotName(object, ini))
            writeHotspotElement(p, object, place, files);

    // 5. Every object in z-order.
    for (const QString &object : objects)
        writeObject(p, object, elements, place, files);

    // 6, 7.
    rewritePageLinks(p);
    writePageArrows(p, firstPage);
    p.lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A failure noted while pictures were being saved ends the page here, after all its objects
    // were handled. The HTML is not written, but converted pictures and changed keys stay.
    if (!p.writeFailure)
        return p.writeFailure;
    return WriteHtmlPageLines(p.lines, file);
}

} // namespace quorelle::core
