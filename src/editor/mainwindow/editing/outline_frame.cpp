#include "editor/mainwindow/editing/outline_frame.h"

#include "core/files/project_data_file.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/move_size_neighbours.h"

#include <QCursor>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <optional>

namespace quorelle::editor {

using movesize::Frame;

namespace {

/// The frame toggled onto the page: a transparent layer over the whole window. A second
/// toggle of the same frame takes it away, as drawing twice with an inverting pen did. The
/// layer keeps what it shows, where a repaint of the window wiped the drawn frames: so it
/// holds one frame at most (a new one replaces the old), or frames left by an odd number
/// of toggles would stay on the page for good.
class OutlineOverlay : public QWidget
{
public:
    explicit OutlineOverlay(QWidget *window) : QWidget(window)
    {
        setObjectName(QLatin1String(kOutlineFrameLayerName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
    }

    void toggle(const Frame &f)
    {
        if (m_frame) {
            update(ring(*m_frame));
            if (*m_frame == f) {
                m_frame.reset();
                return;
            }
        }
        m_frame = f;
        if (parentWidget() && geometry() != parentWidget()->rect())
            setGeometry(parentWidget()->rect());
        // The layer stays up while empty: showing and hiding it would repaint the whole page.
        if (isHidden())
            show();
        // Raising repaints the whole layer; once on top it stays there until a control is raised.
        if (!onTop())
            raise();
        update(ring(f));
    }

    void clear()
    {
        m_frame.reset();
        hide();
    }

    std::optional<Frame> shown() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pen(Qt::black, 0, Qt::DotLine);
        p.setPen(pen);
        if (const std::optional<Frame> &f = m_frame) {
            const QPoint line[5] = {{f->x1, f->y1}, {f->x2 - 2, f->y1}, {f->x2 - 2, f->y2 - 2}, {f->x1, f->y2 - 2}, {f->x1, f->y1}};
            p.drawPolyline(line, 5);
        }
    }

private:
    /// True when no sibling control lies above the layer (other children are no controls).
    bool onTop() const
    {
        const QObjectList &siblings = parentWidget()->children();
        for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
            if ((*it)->isWidgetType())
                return *it == this;
        }
        return true;
    }

    /// Only the frame's own edges need painting again, not the objects inside it.
    static QRegion ring(const Frame &f)
    {
        const int l = std::min(f.x1, f.x2 - 2) - 1;
        const int r = std::max(f.x1, f.x2 - 2) + 1;
        const int t = std::min(f.y1, f.y2 - 2) - 1;
        const int b = std::max(f.y1, f.y2 - 2) + 1;
        QRegion region;
        region += QRect(QPoint(l, t), QPoint(r, t + 2));
        region += QRect(QPoint(l, b - 2), QPoint(r, b));
        region += QRect(QPoint(l, t), QPoint(l + 2, b));
        region += QRect(QPoint(r - 2, t), QPoint(r, b));
        return region;
    }

    std::optional<Frame> m_frame;
};

struct MoveSizeState
{
    Frame frame;
    bool objectDrag = false;
    bool gripDrag = false;
    QPointer<OutlineOverlay> overlay;
};

MoveSizeState &outlineFrameState()
{
    static MoveSizeState s;
    return s;
}

OutlineOverlay *overlayOf(MainWindowServices *w)
{
    MoveSizeState &s = outlineFrameState();
    QWidget *window = w->Form();
    if (!window)
        return nullptr;
    if (!s.overlay || s.overlay->parentWidget() != window)
        s.overlay = new OutlineOverlay(window);
    return s.overlay;
}

QWidget *controlOf(MainWindowServices *w, const QString &name)
{
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->Navn == name)
            return node->AObject;
    }
    return nullptr;
}

/// The object drag's frame, or none while the object is locked.
bool dragFrameFor(QWidget *control, int x, int y, Frame &frame)
{
    TMainForm *form = MainForm();
    if (!form || !control || IsObjectLocked(control->objectName()))
        return false;
    frame = movesize::dragFrame(control->geometry(), form->PressPoint, x, y);
    return true;
}

} // namespace

Frame OutlineFrame()
{
    return outlineFrameState().frame;
}

void setOutlineFrame(const Frame &frame)
{
    outlineFrameState().frame = frame;
}

void ClearOutlineFrame()
{
    if (outlineFrameState().overlay)
        outlineFrameState().overlay->clear();
}

bool ObjectDragActive()
{
    return outlineFrameState().objectDrag;
}

void setObjectDragActive(bool active)
{
    outlineFrameState().objectDrag = active;
}

bool GripDragActive()
{
    return outlineFrameState().gripDrag;
}

void setGripDragActive(bool active)
{
    outlineFrameState().gripDrag = active;
}

void ToggleOutlineFrame()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->followLinkMode() || moveSizeNeighbours().TargetPickerVisible())
        return;
    const Frame &f = outlineFrameState().frame;
    if (std::abs(qint64(f.x2) - f.x1) <= 2 || std::abs(qint64(f.y2) - f.y1) <= 2)
        return;
    if (OutlineOverlay *overlay = overlayOf(w))
        overlay->toggle(f);
}

bool IsObjectLocked(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || name.isEmpty())
        return false;
    // A lock key whose value is no number cannot be read: the object counts as free.
    core::IniDocument &doc = w->ProjectIni();
    auto read = [&](const QString &section, const QString &key, bool fallback) -> std::optional<bool> {
        if (!doc.valueExists(section, key))
            return fallback;
        bool ok = false;
        const int value = doc.readString(section, key, QString()).trimmed().toInt(&ok);
        return ok ? std::optional<bool>(value != 0) : std::nullopt;
    };
    const std::optional<bool> pageLocks = read(core::pageSection(w->CurrentPage()), QStringLiteral("LockScanObjects"), true);
    const std::optional<bool> locked = read(name, QStringLiteral("Locked"), false);
    return pageLocks.value_or(false) && locked.value_or(false);
}

void DragOutlineFrame(QWidget *control, int x, int y)
{
    Frame next;
    if (!dragFrameFor(control, x, y, next) || !ObjectDragActive())
        return;
    ToggleOutlineFrame();
    outlineFrameState().frame = next;
    ToggleOutlineFrame();
}

void EndOutlineDrag(int x, int y, QWidget *control)
{
    Frame last;
    if (dragFrameFor(control, x, y, last))
        outlineFrameState().frame = last;
    outlineFrameState().objectDrag = false;
}

QWidget *FindButtonUnderCursor()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->Form())
        return nullptr;
    // The window maps the cursor itself: frame sizes are not known on every window manager.
    const QPoint at = w->Form()->mapFromGlobal(QCursor::pos());
    const QStringList names = w->meObject();
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1Char('K')))
            continue;
        QWidget *button = controlOf(w, name);
        if (!button)
            continue;
        const QRect r = button->geometry();
        if (r.left() < at.x() && at.x() < r.left() + r.width() && r.top() < at.y() && at.y() < r.top() + r.height())
            return button;
    }
    return nullptr;
}

void ApplyOutlineFrame(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    const QString name = control->objectName();
    const bool picture = IsImageName(name);
    const bool gif = IsGifName(name);
    if (picture || gif) {
        if (QWidget *button = FindButtonUnderCursor()) {
            // The name comes from the project file: only a file of the project's own is read.
            const QString ext = picture ? w->ProjectIni().readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"))
                                        : QStringLiteral(".gif");
            const QString file = core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), name + ext);
            if (!file.isEmpty())
                moveSizeNeighbours().AddButtonImageFromFile(button, file);
            ToggleOutlineFrame();
            return;
        }
    }
    const Frame &f = outlineFrameState().frame;
    control->setGeometry(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
}

void MoveRubberBand(int x, int y)
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    ToggleOutlineFrame();
    outlineFrameState().frame = {form->PressPoint.x(), form->PressPoint.y(), x, y};
    ToggleOutlineFrame();
}

void EndRubberBand(int x, int y)
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    outlineFrameState().frame = {form->PressPoint.x(), form->PressPoint.y(), x, y};
    ToggleOutlineFrame();
    SelectObjectsInFrame();
}

void SelectObjectsInFrame()
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    const Frame band = outlineFrameState().frame;
    for (PMyObject node = form->FirstObject(); node; node = node->PNext) {
        if (!node->AObject || !movesize::pickedByBand(node->AObject->geometry(), band))
            continue;
        form->CreateSelectionPoints(node->AObject);
        if (!form->selectList().contains(node->Navn))
            form->selectList() << node->Navn;
    }
}

void SelectAllObjects()
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    form->SelectObject() = TSelectObject{};
    for (PMyObject node = form->FirstObject(); node; node = node->PNext) {
        if (node->AObject && !form->MultiPasteRunning())
            form->CreateSelectionPoints(node->AObject);
        if (!form->selectList().contains(node->Navn))
            form->selectList() << node->Navn;
    }
}

void SetAreaFrameFromPress(int x, int y)
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    QWidget *selected = form->SelectObject().Ctrl;
    if (!selected || selected == form->Siden())
        return;
    const QPoint p = form->PressPoint;
    outlineFrameState().frame = {selected->x() + p.x(), selected->y() + p.y(), selected->x() + x, selected->y() + y};
    outlineFrameState().objectDrag = false;
    ToggleOutlineFrame();
}

void DrawPictureAreaFrame(int x, int y, QWidget *picture)
{
    TMainForm *form = MainForm();
    if (!form || !picture)
        return;
    ToggleOutlineFrame();
    const QPoint p = form->PressPoint;
    outlineFrameState().frame = {picture->x() + p.x(), picture->y() + p.y(), picture->x() + x, picture->y() + y};
    ToggleOutlineFrame();
}

} // namespace quorelle::editor
