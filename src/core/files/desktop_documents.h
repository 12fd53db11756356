#pragma once

#include <QString>
#include <QUrl>

namespace quorelle::core {

/// True when `file` is of a kind the desktop's opener shows as a document: a picture, a
/// sound, a video, a PDF, a text or office document or a web page, by its extension, and
/// nothing in it says otherwise (its content is no program, desktop launcher or script, and
/// a file marked executable holds the kind its name says). Every other file (shortcuts and
/// launchers of any system, registry files, scripts of any shell, installers, archives that
/// run, files marked executable that are not shown to be documents) is a program: the
/// desktop would run it, or hand it to something that does.
bool IsDocumentForDesktop(const QString &file);

/// Whether the desktop's opener may be given `address`: a web or mail address, a folder (the
/// file manager) or a file IsDocumentForDesktop() accepts. Every road to the opener asks
/// this first; a refusal is logged.
bool DesktopMayOpen(const QUrl &address);

} // namespace quorelle::core
