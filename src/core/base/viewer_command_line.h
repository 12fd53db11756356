#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

/// What a Viewer command line asks for. Every program that starts the Viewer (the editor's
/// test command, Run, desktop shortcuts, a project that opens another project) builds the
/// arguments with BuildViewerCommandLine(), and the Viewer reads them with
/// ParseViewerCommandLine(), so the two ends cannot drift apart.
struct ViewerCommandLine
{
    /// The project file as written (".qtp", ".qtb" or ".qtw"); empty when none is named.
    QString projectPath;
    /// Page to show first; -1 for the first page of the page list.
    int startPage = -1;
    /// Scale digit 1 (fit the screen), 2 (actual size) or 3 (three quarters); any other
    /// digit is kept as given; -1 when none was given.
    int scaleMode = -1;
    /// Docking side: -1 not docked, 0 left screen edge, 1 right screen edge.
    int customPosition = -1;
    /// Width of the docked strip in percent of the screen width, when the option named one
    /// of at least 6 (also for an unknown side letter, which then docks nowhere).
    std::optional<int> dockPercent;
    /// The projects that started this Viewer one from another, the first first (each
    /// "--linked-from=" argument); the project to open is not among them.
    QStringList linkedFrom;

    /// The strip width in pixels for a screen of the given width (rounded to the nearest).
    std::optional<int> dockSpacePixels(int screenWidth) const;
};

/// True when the text converts to an integer without error.
bool IsWholeNumber(const QString &text);

/// Reads the Viewer's arguments. They are joined with blanks into one text; the options
/// begin at a " /" followed by "#", "%" or "p" (outside a pair of quotes) after which no
/// piece looks like part of a path: so "/home/a b/x.qtp /#5#%1%" and "C:\x\y.qtp /#5#"
/// both parse, and a folder of a Linux path that happens to begin with "p" or "#" stays
/// part of the path. Of the option pieces only the first is used:
///   "#" page "#" ["%" digit "%"]   start page (one to four characters) and scale digit
///   "p" side percent               docked at the left ("l") or right ("r") edge
/// A page or digit that is not a number is ignored. Quotes around the path are removed.
/// Arguments "--linked-from=" + path name the projects that led to this one; they are
/// taken out before the rest is joined.
ViewerCommandLine ParseViewerCommandLine(const QStringList &arguments);

/// The arguments that make the Viewer open projectPath with the given options. The path is
/// one argument (in double quotes only when it holds a " /" that could be taken for the
/// options), the options another: "/#page#", "/#page#%digit%", or "/p" side percent.
/// A scale digit is sent only together with a page, as the grammar reads it only there.
/// `linkedFrom` (a project that opens another) goes first, one "--linked-from=" argument
/// per project.
QStringList BuildViewerCommandLine(const QString &projectPath, int startPage = -1, int scaleMode = -1,
                                   int customPosition = -1, int dockPercent = 0,
                                   const QStringList &linkedFrom = QStringList());

} // namespace quorelle::core
