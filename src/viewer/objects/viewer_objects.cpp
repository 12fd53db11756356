/*
 * Keeps the viewer's page state in function-local statics, created on first use and shared by
 * reference, so a change made by one caller is seen by the others.
 */
#include "viewer/objects/viewer_objects.h"

#include "core/play/event_keys.h"

namespace quorelle::viewer {

std::vector<TMyObject> &viewerObjects()
{
    static std::vector<TMyObject> objects;
    return objects;
}

TMyObject *FindViewerObject(const QString &name)
{
    // The first match wins. The pointer leads into the vector, so adding or removing objects can
    // invalidate it.
    for (TMyObject &node : viewerObjects()) {
        if (node.Navn == name)
            return &node;
    }
    return nullptr;
}

ViewerSelection &viewerSelection()
{
    static ViewerSelection selection;
    return selection;
}

void ClearViewerSelection()
{
    viewerSelection() = ViewerSelection();
}

ViewerAnswerFields &viewerAnswerFields()
{
    static ViewerAnswerFields fields;
    return fields;
}

QString &DraggedObjectName()
{
    static QString name;
    return name;
}

QString &DropTargetName()
{
    static QString name;
    return name;
}

QString PageSection(int page)
{
    return core::pageSection(page);
}

} // namespace quorelle::viewer
