/*
 * Puts one page-key filter on the whole application and takes it away again, both through one
 * guarded pointer, so a second install changes nothing.
 */
#include "viewer/base/page_key_filter.h"

#include "controls/page/page_key_filter.h"
#include "viewer/base/viewer_state.h"

#include <QCoreApplication>
#include <QPointer>

namespace quorelle::viewer {

namespace {

QPointer<controls::PageKeyFilter> &installedFilter()
{
    // Empties itself when the filter is deleted, also when the application, its parent, deletes
    // it.
    static QPointer<controls::PageKeyFilter> filter;
    return filter;
}

} // namespace

void setPageChangeHook()
{
    QPointer<controls::PageKeyFilter> &filter = installedFilter();
    if (filter || !QCoreApplication::instance())
        return;
    // The keys of section Project, not Siden, from which the menu short-cuts take theirs.
    auto key = [](const char *name, int fallback) {
        // Reads the project when called, not at installation; the fallback stands in for a missing
        // key.
        return [name, fallback] {
            return viewerState().ProjectIni.readInteger(QStringLiteral("Project"), QString::fromLatin1(name), fallback);
        };
    };
    filter = new controls::PageKeyFilter(key("SideskiftFremTast", 34), key("SideskiftTilbageTast", 33), {},
                                         QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void removePageChangeHook()
{
    // Deleting also unhooks the filter from the application; with none installed this does
    // nothing.
    delete installedFilter().data();
}

} // namespace quorelle::viewer
