/*
 * Deals the stored places of a page's listed objects out among those objects. Names the page still
 * holds are collected first, then core::BlendOrder gives the order in which their places are
 * handed out: the object at index i moves to the place stored under the name at index i of that
 * order. The project is only read; the new places go to the user's temporary document.
 */
#include "media/page/blend_shuffle.h"

#include "core/play/blend_shuffle.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "media/page/page_build_host.h"

#include <QWidget>

namespace quorelle::media {

void ShuffleBlendObjects(PageBuildHost &host)
{
    if (!host.playing())
        return;
    const core::IniDocument &project = host.projectIni();
    if (!project.readBool(QStringLiteral("Project"), QStringLiteral("DoBlend"), true))
        return;
    // A name the page no longer holds (an object deleted since the list was written) takes
    // no part: it would lend its place to nothing.
    QStringList names;
    const QStringList listed = project.readString(core::pageSection(host.currentPage()), QStringLiteral("BLObjects"), QString())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : listed) {
        if (host.pageObject(name))
            names << name;
    }
    // With one name left there is no other place to take, so nothing moves and nothing is written.
    if (names.size() < 2)
        return;
    const QStringList order = core::BlendOrder(names);
    core::IniDocument &temp = host.userTemp();
    for (int i = 0; i < names.size(); ++i) {
        // Read from the project, never from temp, so a place written earlier in this loop cannot
        // be dealt out again. With names A, B and order B, A, A takes B's coordinates and B still
        // finds A's own. A coordinate that is not stored counts as 100.
        const QPoint design(project.readInteger(order.at(i), QStringLiteral("left"), 100),
                            project.readInteger(order.at(i), QStringLiteral("top"), 100));
        host.pageObject(names.at(i))->move(host.screenPlace(design));
        // The design coordinates are kept, not the result of screenPlace, so a later reader has to
        // convert them to the screen itself.
        temp.writeInteger(names.at(i), QStringLiteral("left"), design.x());
        temp.writeInteger(names.at(i), QStringLiteral("top"), design.y());
    }
}

} // namespace quorelle::media
