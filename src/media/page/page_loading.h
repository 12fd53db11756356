#pragma once

#include "media/page/page_build_host.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::core {
class IniDocument;
struct ClickActionPlace;
} // namespace quorelle::core

namespace quorelle::media {

/// What building a page's listed objects asks of the program that shows the page.
class PageLoadHost
{
public:
    virtual ~PageLoadHost();

    /// The learner's run-time document, where moved places and growing objects are kept.
    virtual core::IniDocument &userTemp() = 0;
    /// True once the program begins to close: no more objects are built then.
    virtual bool closing() const = 0;
    /// The kind word of the object `name` ("billede", "gif", "tekst", "video", "flash",
    /// "hotspot" or "shape", "knap").
    virtual QString objectKind(const QString &name) const = 0;
    /// A picture, GIF or text object that shows in its pop-up window is read into it there
    /// (only while the page plays); true when it was.
    virtual bool readIntoPopUp(const QString &name) = 0;
    /// Decodes the pictures of the named objects ahead of their building (those that end in
    /// a pop-up window are then decoded in vain).
    virtual void prefetchPictures(const QStringList &names) = 0;
    /// Builds the object on the page by its kind.
    virtual void build(PageObjectKind kind, const QString &name) = 0;
};

/// Builds the objects of a page in list order, the pictures decoded ahead: a picture, GIF or
/// text object shown in its pop-up window is read into it instead; a name that is not one
/// path component (a damaged or hostile file) is left out. Each object starts from its
/// designed place and size: its run-time `Increasing`, `left` and `top` go. False when the
/// program began to close meanwhile (the builders let events run): the page is half-built.
bool BuildPageObjects(PageLoadHost &host, const QStringList &names);

/// The controls of the answer panel `pnlSletTekst` on the main window.
struct AnswerPanelControls
{
    QWidget *panel = nullptr;
    QWidget *okButton = nullptr;
    QWidget *eraseButton = nullptr;
};

/// A page's answer field as the page comes up: it takes the keyboard, and the answer panel
/// goes under it as the window sees it, its OK and delete buttons by `ShowOkButton` and
/// `ShowDeleteTextButton`; with `showPanel` the panel shows when any of those or
/// `ShowBackSpace` asks for it.
void PlaceAnswerPanelUnder(QWidget *field, const AnswerPanelControls &controls, const core::IniDocument &project,
                           bool showPanel);

/// Hotspots (names beginning with "Q") that are no visible shape lie above everything, to
/// take the clicks; while the page plays one that only takes drops lets a press reach the
/// object below it, which is to be dragged.
void RaisePageHotspots(const QList<QPair<QString, QWidget *>> &objects, const core::IniDocument &project,
                       const core::ClickActionPlace &place, bool playing);

} // namespace quorelle::media
