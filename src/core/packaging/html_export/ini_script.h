#pragma once

#include "core/base/status.h"
#include "core/base/windows_color.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::core {

class IniDocument;
struct PageListFiles;

/// Writes lines as a text file the browser reads as UTF-8: the byte-order mark EF BB BF,
/// then every line ended by CR LF (the last one too). Written atomically.
Status WriteUtf8WithBom(const QStringList &lines, const QString &file);

/// Writes an HTML page: UTF-8 without a byte-order mark, so that its first line (the
/// doctype) is the file's first bytes, every line ended by CR LF. Written atomically.
Status WriteHtmlPageLines(const QStringList &lines, const QString &file);

/// A text as the inside of a JavaScript string literal in double quotes: backslash and
/// quote escaped, control characters, U+2028 and U+2029 as \uXXXX, so that no text read
/// from a project can end the literal, the line or the script element.
QString JavaScriptStringText(const QString &text);

/// A colour of the settings script: six hexadecimal digits red, green, blue of the stored
/// number, the button face written as "E4E4E4" (its light grey on Windows).
QString WebColourHex(WinColor colour);

/// Adds [Project] `Pages` (" 1 2 3": a blank before each page number, the closing page left
/// out) and [Side n] `Name` for each of those pages from the page lists.
void AddPageKeysForScript(IniDocument &webIni, const PageListFiles &pages);

/// The settings script's lines: the `var` lines, then `readIni(type,section,key,value)`
/// with one block per section of the document in file order. `progress` (when given) is
/// told the section number (from 1) and the number of sections.
QStringList IniScriptLines(const IniDocument &webIni, const std::function<void(int, int)> &progress = {});

/// `WriteIniScript`: adds the page keys from the page lists of `dataFolder` (the project's
/// `tekster/st.qtt` and `sn.qtt`) and writes the settings script into `scriptFile`.
Status WriteIniScript(IniDocument &webIni, const QString &dataFolder, const QString &scriptFile,
                      const std::function<void(int, int)> &progress = {});

} // namespace quorelle::core
