#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::editor {

class TfmPak;

/// How an HTML run ended.
struct HtmlPackOutcome
{
    /// The window was closed during the run: what came after the stop was not done.
    bool stopped = false;
    /// The project was not packed at all, the author told why (ProjectMayBePacked).
    bool refused = false;
    /// The output folder W of the project handled last (for "Åben projekt i browser").
    QString webOutputDir;
    /// Media files whose conversion failed (copied as they were).
    QStringList failedConversions;
    /// Files and folders left out because they are links leading out of their project (paths
    /// below its data folder).
    QStringList leftOut;
    /// Where the zip went; empty when none was made.
    QString zipFile;
    bool zipInDropbox = false;
    /// The first write that failed, as the finished package would have named it, and why
    /// (Danish, translated when shown): the run ended there and left no package behind.
    /// Empty when everything was written.
    QString failedFile;
    QString failureReason;
};

/// The HTML package of the open project and of every project linked below its data folder
/// (`btnPackWebClick` steps 1 to 5): the package root rebuilt, per project the template,
/// media, converted videos and sounds, arrows, pages and settings script, then the zip when
/// asked for. Reports in the pack window's labels and bars; the window's visibility is the
/// stop request, asked between steps and while the converter runs. The package is written
/// under a name of its own beside its place and takes that place only when whole: a run
/// that fails or is stopped leaves no half package and no file of 0 bytes.
HtmlPackOutcome PackHtmlPackage(TfmPak &pak);

} // namespace quorelle::editor
