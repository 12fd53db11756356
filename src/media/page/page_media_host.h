#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// What a page's timelines, animation and videos ask of the program that plays the page
/// (the Viewer, or the editor's test mode).
class PageMediaHost
{
public:
    virtual ~PageMediaHost();

    virtual core::IniDocument &projectIni() const = 0;
    /// The learner's temporary file, where a shuffled page keeps its places.
    virtual core::IniDocument &userTemp() const = 0;
    virtual bool closing() const = 0;
    /// The page's objects in list order, by name; a name may have no control.
    virtual QList<QPair<QString, QWidget *>> pageObjects() const = 0;
    /// Where a stored rectangle lies on the page shown: the Viewer scales it to the screen.
    virtual QRect screenRect(const QRect &stored) const { return stored; }
};

} // namespace quorelle::media
