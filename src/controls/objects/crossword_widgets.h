#pragma once

#include "core/templates/crossword_click.h"

#include <QList>
#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::controls {

/// The page's shapes (`TManyShape`, the cells) and buttons (`TZelbutton`, the tiles) as the
/// shared crossword click sees them. Each program keeps the picked cell and tile itself
/// and adds the point in its own way.
class WidgetCrossword : public core::CrosswordPage
{
public:
    /// The flash's timer lives under `timerParent` (the main window).
    WidgetCrossword(const core::IniDocument &ini, QObject *timerParent);

    QString cellLetter(QObject *cell) const override;
    QString tileCaption(QObject *tile) const override;
    QString tileName(QObject *tile) const override;
    void setCellColour(QObject *cell, core::WinColor colour) override;
    void setTileColours(QObject *tile, core::WinColor colour) override;
    QRect geometryOf(QObject *control) const override;
    void setTileGeometry(QObject *tile, const QRect &geometry, int fontSize) override;
    void setVisible(QObject *control, bool visible) override;
    bool lockOnDrop() const override;
    void markDropped(const QString &tileName) override;
    void setCellColourLater(int ms, QObject *cell, core::WinColor colour) override;

    const core::IniDocument &ini() const { return m_ini; }

protected:
    const core::IniDocument &m_ini;
    QObject *m_timerParent;
};

/// A press on a page object of a click-to-place page: a shape with a letter (`CWV`) is
/// picked as the cell, a button with `CWO` that has no picture of its own (billeder/<name>
/// .bmp or .png below `dataFolder`) and does not lie on its cell yet as the tile.
/// `pageObjects` are the page's controls.
void PressCrosswordObject(WidgetCrossword &page, QWidget *control, const QString &dataFolder,
                          const QList<QWidget *> &pageObjects);

/// True when a hidden shape of the page has the button's stored `Caption` as its letter
/// and the button's left and top: the button was placed on it already.
bool IsButtonOnMatchingShape(const core::IniDocument &ini, const QWidget *button, const QList<QWidget *> &pageObjects);

} // namespace quorelle::controls
