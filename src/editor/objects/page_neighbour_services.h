#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace quorelle::editor {

struct TMyObject;

/// The routines of the windows above this folder that the default `PageNeighbourServices`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct PageRoutines
{
    std::function<void()> loadScanSettings;
    std::function<void()> loadPageGridSettings;
    std::function<void(int)> shuffleMemoryCards;
    std::function<void(QWidget *)> showButtonAnimation;
    std::function<void()> lowerBackgroundVolume;
    std::function<void(const QString &)> updateActionEditor;
    std::function<QString(const QString &)> shuffledCardName;
};

/// The slots the windows fill; the default neighbours call through them.
PageRoutines &pageRoutines();

/// The routines of neighbouring subsystems that the object builders and the page loader
/// call: scanning, the page grid, pop-up windows, memory cards, the objects window, the
/// speaker handle, click actions, button animations, the background sound and the video
/// window. Each subsystem's code installs the real routine when it is built; until then
/// the stand-ins below do nothing and answer "no".
class PageNeighbourServices
{
public:
    virtual ~PageNeighbourServices();

    /// Loads the page's scanning settings into the scanning windows.
    virtual void LoadScanSettings();
    /// Loads the grid window's values from the page's grid keys.
    virtual void LoadPageGridSettings();
    /// In test mode, when the object is shown in its own pop-up window, shows it there and
    /// returns true; the loader then does not build it on the page.
    virtual bool ShowObjectPopUp(const QString &name, const QString &mode);
    /// Shuffles the positions of the page's memory cards by mode 1 to 4 (test mode).
    virtual void ShuffleMemoryCards(int mode);
    /// Refreshes the objects-on-page window (the real window's routine).
    virtual void RefreshObjectList();
    /// Gives an object its speaker handle; the main window's routine.
    virtual void CreateTextToSpeechHandle(TMyObject *node);
    /// True when the object has a click action of the given class ("All"); the page
    /// run-time's rules.
    virtual bool HasClickAction(const QString &name, const QString &which);
    /// In test mode shows a button's animation billeder/NAME_V.gif over it.
    virtual void ShowButtonAnimation(QWidget *button);
    /// Lowers the page background sound to the project's level while it plays.
    virtual void LowerBackgroundVolume();
    /// True once the video window has been made.
    virtual bool VideoWindowCreated();
    /// Shows the object's events in the action editor (`UpdateActionEditor`).
    virtual void UpdateActionEditor(const QString &name);
    /// The card a memory button shows after the shuffle (`GetShuffledCardName`).
    virtual QString GetShuffledCardName(const QString &name);
};

PageNeighbourServices &pageNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setPageNeighbours(PageNeighbourServices *services);

} // namespace quorelle::editor
