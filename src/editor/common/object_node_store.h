#pragma once

#include "editor/common/my_object.h"

#include <QList>

#include <memory>
#include <vector>

namespace quorelle::editor {

/// The nodes of the page's object list as a main window owns them: those on the list in
/// list order, and those taken off it and not yet disposed of.
struct ObjectNodeStore
{
    std::vector<std::unique_ptr<TMyObject>> onList;
    std::vector<std::unique_ptr<TMyObject>> detached;

    /// Makes exactly `order` the list (`PNext` relinked; unknown nodes are ignored); every
    /// other owned node is detached.
    void relink(const QList<PMyObject> &order);
    /// Frees a detached node; a node still on the list is left alone.
    void dispose(PMyObject node);
};

} // namespace quorelle::editor
