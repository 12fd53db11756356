#pragma once

#include "core/base/status.h"
#include "core/packaging/html_export/web_package_paths.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

/// What the page writer of the HTML package gets for one project of the package.
struct WebPageContext
{
    /// The working copy of the project file: the writer reads the project's keys from it
    /// and adds its own, which the settings script then carries.
    IniDocument &webIni;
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
    const CrossProjectTables &tables;
    /// The open project's folder: every project of the package lies below it, and a link
    /// into another project is followed only there.
    QString openProjectFolder;
};

/// One page while it is written: its lines and what the element writers need of it.
struct HtmlPageInProgress
{
    WebPageContext &context;
    /// n and its section "Side" + n.
    QString page;
    QString section;
    /// "pages/" on the first page, empty on the others: prefix + "data/" reaches `pages/data`.
    QString prefix;
    /// The package's `pages/data/` folder of the project, on disk (with "/").
    QString dataFolder;
    /// The project's own data folder F N "/" (its `billeder`, `lyd`, `tekster`).
    QString projectDataFolder;
    /// [Side n] `TextTarget`: the page's text-entry field.
    QString textTarget;
    /// The document's lines so far.
    QStringList lines;

    /// True when `pages/data/<file>` exists (from one listing per page, kept up to date by
    /// the writer's own changes).
    bool dataFileExists(const QString &file) const { return dataFiles.contains(file); }
    void dataFileAdded(const QString &file) { dataFiles.insert(file); }
    void dataFileRemoved(const QString &file) { dataFiles.remove(file); }
    QSet<QString> dataFiles;
    /// The first file of the package this page could not write: the page then fails with it,
    /// so the packer tells it and no success follows.
    Status writeFailure = Status::success();
    /// Keeps the first failure, told as a failed write of the package is told.
    void failedToWrite(const Status &failure, const QString &file);
};

/// The elements of the object kinds whose HTML is not the plain picture or hotspot: each
/// writer adds its lines to the page (and its keys to the working copy). The base writes
/// nothing, so a page carries those objects' keys without their elements.
class HtmlObjectElements
{
public:
    virtual ~HtmlObjectElements();
    /// Renders a text field (not the page's text-entry field) to `pages/data/<object>.png`.
    virtual void renderTextField(HtmlPageInProgress &page, const QString &object);
    /// The text-entry field the page's `TextTarget` names.
    virtual void writeTextEntry(HtmlPageInProgress &page, const QString &object);
    /// A picture with a text of its own in `tekster`: a label or speech bubble.
    virtual void writeLabel(HtmlPageInProgress &page, const QString &object);
    /// A video or Flash object, once its `fileext` is written.
    virtual void writeVideo(HtmlPageInProgress &page, const QString &object);
    /// The line-reader toolbar of an object with `SLD`.
    virtual void writeLineReader(HtmlPageInProgress &page, const QString &object);
    /// A button, once its `.bmp` picture became a `.png`.
    virtual void writeButton(HtmlPageInProgress &page, const QString &object);
    /// A shape: its drawing and its picture element.
    virtual void writeShape(HtmlPageInProgress &page, const QString &object);
    /// The pages of the object's links (video link, PDF, video service, folder viewer).
    virtual void writeLinkPages(HtmlPageInProgress &page, const QString &object);
};

/// An object name that may become an element id and a file name: letters, digits, "_",
/// "-" and "." (not first). Others would write markup into the page.
bool IsWebSafeObjectName(const QString &name);

/// The relative file of page `n` in the package: "index.html" for the first page of the
/// list, "pages/<n>.html" for the others.
QString WebPageFile(const QString &page, const QStringList &pageNumbers);

/// `WriteHtmlPage`: writes page n of the project as `index.html` (the first page of L) or
/// `pages/<n>.html` below W + the package name, with the keys the browser scripts read
/// added to the working copy. `elements` writes the elements of the kinds it covers.
Status WriteHtmlPage(const QString &page, WebPageContext &context, HtmlObjectElements &elements);

} // namespace quorelle::core
