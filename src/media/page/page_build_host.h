#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// The kinds of page object a page is built of, as the builders tell the host what they made.
enum class PageObjectKind { Picture, Gif, Video, Flash, TextField, Shape, Button };

/// What building and arranging a page's objects asks of the program that plays the page.
/// The stored places and sizes are the designer's; a program that shows the page at
/// another size answers with its scale, and everything laid on screen goes through it.
class PageBuildHost
{
public:
    virtual ~PageBuildHost() = default;

    virtual core::IniDocument &projectIni() = 0;
    /// The learner's run-time document: moved places are kept there in design pixels.
    virtual core::IniDocument &userTemp() = 0;
    virtual int currentPage() const = 0;
    /// False while the page is being designed: nothing of the page's run-time applies then.
    virtual bool playing() const = 0;
    /// The control of the object `name` when it is an object of the shown page, else null.
    virtual QWidget *pageObject(const QString &name) = 0;
    /// The controls of the shown page's objects, in the page's list order.
    virtual QList<QWidget *> pageControls() = 0;

    /// The project's data folder (ending in a separator), where billeder/ and tekster/ are.
    virtual QString dataFolder() const = 0;

    /// The factor from stored to screen pixels; the editor shows the page as designed.
    virtual double scale() const { return 1.0; }
    /// A stored place as it stands on screen.
    virtual QPoint screenPlace(const QPoint &design) const { return design; }
    /// A stored length on screen; `roundUp` for the kinds whose size is rounded up there.
    virtual int screenLength(int design, bool roundUp) const
    {
        Q_UNUSED(roundUp);
        return design;
    }

    /// What a builder makes its control a child of.
    virtual QWidget *objectParent() { return nullptr; }
    /// Enters a control just made into the page's list of objects, before it is laid out.
    virtual void addObject(QWidget *control, const QString &name)
    {
        Q_UNUSED(control);
        Q_UNUSED(name);
    }
    /// The control is built as the page shows it; each program attaches what it alone does
    /// (the editor its handlers, menus and hints, the Viewer its cursors).
    virtual void madeObject(QWidget *control, PageObjectKind kind)
    {
        Q_UNUSED(control);
        Q_UNUSED(kind);
    }
};

} // namespace quorelle::media
