/*
 * Ties the crossword rules in core to the widgets of a page. WidgetCrossword answers questions
 * about cells and tiles from the ini document and the widgets, and applies changes of colour,
 * place and visibility; a TManyShape serves as cell, a TZelbutton as tile. PressCrosswordObject
 * takes a press, tests whether the object takes part and hands it to core together with the page.
 */
#include "controls/objects/crossword_widgets.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"

#include <QFile>
#include <QFont>
#include <QPointer>
#include <QWidget>

namespace quorelle::controls {

WidgetCrossword::WidgetCrossword(const core::IniDocument &ini, QObject *timerParent)
    : m_ini(ini), m_timerParent(timerParent)
{
}

QString WidgetCrossword::cellLetter(QObject *cell) const
{
    return m_ini.readString(cell->objectName(), QStringLiteral("CWV"), QString());
}

QString WidgetCrossword::tileCaption(QObject *tile) const
{
    auto *button = qobject_cast<TZelbutton *>(tile);
    return button ? button->caption() : QString();
}

QString WidgetCrossword::tileName(QObject *tile) const
{
    return tile->objectName();
}

void WidgetCrossword::setCellColour(QObject *cell, core::WinColor colour)
{
    if (auto *shape = qobject_cast<TManyShape *>(cell))
        shape->setBackColor(colour);
}

void WidgetCrossword::setTileColours(QObject *tile, core::WinColor colour)
{
    if (auto *button = qobject_cast<TZelbutton *>(tile)) {
        // All three states get the same colour, so hovering or pressing does not hide it.
        button->setColor(colour);
        button->setColorOver(colour);
        button->setColorDown(colour);
    }
}

QRect WidgetCrossword::geometryOf(QObject *control) const
{
    // The cast is unchecked, so callers must pass a QWidget.
    return static_cast<QWidget *>(control)->geometry();
}

void WidgetCrossword::setTileGeometry(QObject *tile, const QRect &geometry, int fontSize)
{
    auto *widget = static_cast<QWidget *>(tile);
    widget->setGeometry(geometry);
    QFont font = widget->font();
    // Qt rejects point sizes of 0 or less, so a tile scaled very small keeps at least 1.
    font.setPointSize(qMax(1, fontSize));
    widget->setFont(font);
}

void WidgetCrossword::setVisible(QObject *control, bool visible)
{
    static_cast<QWidget *>(control)->setVisible(visible);
}

bool WidgetCrossword::lockOnDrop() const
{
    return m_ini.readBool(QStringLiteral("Project"), QStringLiteral("LockOnDrop"), false);
}

void WidgetCrossword::markDropped(const QString &tileName)
{
    core::SettingsIni().writeBool(QStringLiteral("QTB/Dropped"), tileName, true);
}

void WidgetCrossword::setCellColourLater(int ms, QObject *cell, core::WinColor colour)
{
    // One single-shot timer per flash: the window keeps answering, and a cell that is gone
    // by then (the page changed) is left alone.
    auto *timer = new platform::Timer(m_timerParent);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QPointer<TManyShape> shape(qobject_cast<TManyShape *>(cell));
    // With the timer as context, destroying m_timerParent first removes the timer and this handler
    // with it.
    QObject::connect(timer, &platform::Timer::timeout, timer, [timer, shape, colour] {
        if (shape)
            shape->setBackColor(colour);
        // The timer is still emitting its own signal here, so its deletion must wait for the event
        // loop.
        timer->deleteLater();
    });
    timer->start();
}

namespace {

bool ownPictureExists(const QString &dataFolder, const QString &name)
{
    // The folder is joined as it stands, so it must end with a slash.
    const QString stem = dataFolder + QStringLiteral("billeder/") + name;
    return QFile::exists(stem + QStringLiteral(".bmp")) || QFile::exists(stem + QStringLiteral(".png"));
}

} // namespace

void PressCrosswordObject(WidgetCrossword &page, QWidget *control, const QString &dataFolder,
                          const QList<QWidget *> &pageObjects)
{
    const core::IniDocument &ini = page.ini();
    const QString name = control->objectName();
    if (qobject_cast<TManyShape *>(control)) {
        if (!ini.readString(name, QStringLiteral("CWV"), QString()).isEmpty())
            core::ClickCrosswordCell(page, control);
    } else if (qobject_cast<TZelbutton *>(control)) {
        // A missing CWO key counts as true. A tile with its own picture file, or one already on
        // its matching cell, is not handed on.
        if (ini.readBool(name, QStringLiteral("CWO"), true) && !ownPictureExists(dataFolder, name)
            && !IsButtonOnMatchingShape(ini, control, pageObjects))
            core::ClickCrosswordTile(page, control);
    }
}

bool IsButtonOnMatchingShape(const core::IniDocument &ini, const QWidget *button, const QList<QWidget *> &pageObjects)
{
    QList<core::CrosswordCellPlace> cells;
    for (QWidget *control : pageObjects) {
        // Hidden shapes are listed too, with their flag false. isHidden() reads the widget's own
        // state, so a cell does not count as hidden merely because its parent is not shown.
        if (qobject_cast<TManyShape *>(control))
            cells.append({ini.readString(control->objectName(), QStringLiteral("CWV"), QString()), control->pos(),
                          !control->isHidden()});
    }
    // The letter comes from the ini document, not from the button's current caption as in
    // tileCaption. Both positions are relative to the parent, so button and cells need the same
    // one.
    return core::IsTileOnItsCell(ini.readString(button->objectName(), QStringLiteral("Caption"), QString()), button->pos(), cells);
}

} // namespace quorelle::controls
