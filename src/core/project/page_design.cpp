/*
 * Turns a page's keys in the project document into a PageDesign, asking the page's own section
 * first, then the standard page's, then a built-in default. Reading leaves the document as it is;
 * only the conversion of the old direction keys changes it, and that has to run before the design
 * is read, or a direction stored in the old form goes unnoticed. Picture files are looked up only
 * for a page whose design uses bricks.
 */
#include "core/project/page_design.h"

#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"

namespace quorelle::core {

namespace {

const QString kStandardPage = QStringLiteral("StandardSiden");

// The standard page's value is handed on as the default of the page's own read. With no ForeColor
// in the page and 255 in StandardSiden the result is 255.
int pageOverStandardInt(const IniDocument &ini, const QString &page, const QString &key, int standard)
{
    return ini.readInteger(page, key, ini.readInteger(kStandardPage, key, standard));
}

bool pageOverStandardBool(const IniDocument &ini, const QString &page, const QString &key, bool standard)
{
    return ini.readBool(page, key, ini.readBool(kStandardPage, key, standard));
}

// A page's background of the project's own, never a file elsewhere that a link leads to.
QString existingPicture(const QString &dataFolder, const QString &base)
{
    const QString found = pictures::FindBmpOrPng(base);
    return found == QLatin1String("notfound") || !IsProjectDataFile(dataFolder, found) ? QString() : found;
}

} // namespace

int ReadPageFillDirection(const IniDocument &ini, int page)
{
    return pageOverStandardInt(ini, pageSection(page), QStringLiteral("GDFillDirection"), 1);
}

int ConvertOldFillDirectionKeys(IniDocument &ini, int page)
{
    // The position in this array is the direction code less one, so the order must not change.
    // Codes are written in rising order: with both Neden and Venstre true, 1 is written first and
    // then replaced by 3.
    static const char *const oldKeys[] = {"Neden", "Oven", "Venstre", "Højre"};
    for (const QString &section : {pageSection(page), QStringLiteral("StandardSiden")}) {
        for (int code = 1; code <= 4; ++code) {
            if (ini.readBool(section, QString::fromUtf8(oldKeys[code - 1]), false))
                ini.writeInteger(section, QStringLiteral("GDFillDirection"), code);
        }
    }
    for (const QString &section : {QStringLiteral("StandardSiden"), pageSection(page)}) {
        for (const char *key : oldKeys) {
            const QString name = QString::fromUtf8(key);
            if (ini.valueExists(section, name))
                ini.deleteKey(section, name);
        }
    }
    return ReadPageFillDirection(ini, page);
}

PageDesign ReadPageDesign(const IniDocument &ini, int page, const QString &dataFolder, WinColor standardColor,
                          int cursorMode)
{
    const QString section = pageSection(page);
    PageDesign d;
    d.foreColor = pageOverStandardInt(ini, section, QStringLiteral("ForeColor"), standardColor);
    if (page == kPickedPicturesPage)
        d.foreColor = kPickedPicturesColor;
    d.gradientColor = pageOverStandardInt(ini, section, QStringLiteral("GradientColor"), standardColor);

    const QString activeCursor =
        ini.readString(QStringLiteral("Projekt"), QStringLiteral("ActiveCursor"), QStringLiteral("Default"));
    d.cursorMode = cursorMode;
    // A missing key reads as "Default" and gives 0, so the caller's mode survives only when the
    // key holds some other word.
    if (activeCursor == QLatin1String("BigRed"))
        d.cursorMode = 1;
    else if (activeCursor == QLatin1String("Default"))
        d.cursorMode = 0;
    // Tested last so that it overrides the project's choice. In the page's section the key is a
    // Boolean, not a word, and it has no fallback on StandardSiden.
    if (ini.readBool(section, QStringLiteral("ActiveCursor"), false))
        d.cursorMode = 2;

    d.oneColor = pageOverStandardBool(ini, section, QStringLiteral("OneColor"), true);
    d.twoColor = pageOverStandardBool(ini, section, QStringLiteral("TwoColor"), false);
    d.bricks = pageOverStandardBool(ini, section, QStringLiteral("Bricks"), false);
    d.fillDirection = ReadPageFillDirection(ini, page);
    if (d.bricks) {
        const QString billeder = dataFolder + QStringLiteral("billeder/");
        d.ownPicture = existingPicture(dataFolder, billeder + QStringLiteral("backImage") + QString::number(page));
        d.standardPicture = existingPicture(dataFolder, billeder + QStringLiteral("StandardbackImage"));
    }
    return d;
}

} // namespace quorelle::core
