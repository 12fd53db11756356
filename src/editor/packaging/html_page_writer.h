#pragma once

#include "core/html_export/web_package_paths.h"

#include <QString>
#include <QStringList>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::editor {

/// What the page writer of the HTML package gets for one project of the package.
struct WebPageContext
{
    /// The working copy of the project file: the writer reads the project's keys from it
    /// and adds its own, which the settings script then carries.
    core::IniDocument &webIni;
    /// W: the project's output folder; its files go below `webOutputDir + packageName + "/"`.
    QString webOutputDir;
    /// The open project's name (the folder name of every project of the package).
    QString packageName;
    /// F and N: the folder (with "/") and name of the project file being written.
    QString projectFolder;
    QString projectName;
    /// L: the project's page numbers in order, the closing page last.
    QStringList pageNumbers;
    /// The cross-project tables of the whole package.
    const core::CrossProjectTables &tables;
};

/// Writes one page of a project of the HTML package (`WriteHtmlPage`): `index.html` for the
/// first page, `pages/<n>.html` for the others.
class HtmlPageWriter
{
public:
    virtual ~HtmlPageWriter();
    virtual void WriteHtmlPage(const QString &page, WebPageContext &context);
};

/// The page writer the pack window uses.
HtmlPageWriter &htmlPageWriter();

} // namespace quorelle::editor
