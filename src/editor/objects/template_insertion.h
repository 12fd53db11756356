#pragma once

#include <QString>

namespace quorelle::editor {

class TemplateStore;

/// Inserts template N of the store on the current page: the object is made by the object
/// factory, takes the template's keys, sounds, place, looks, files and links, and its keys
/// are written. Edit mode is the caller's check. A failed creation stops quietly; objects
/// already made stay on the page. False when nothing was inserted.
bool InsertObjectTemplate(const TemplateStore &store, int number);

/// Inserts a function button: a 105 x 105 button (or, with `asPicture`, a 130 x 130 image
/// object) showing the PNG, whose section gets `key` = `action`; the project file is then
/// written. Nothing happens when the PNG does not exist.
bool InsertFunctionButtonObject(const QString &key, const QString &action, const QString &pngFile,
                                bool asPicture);

} // namespace quorelle::editor
