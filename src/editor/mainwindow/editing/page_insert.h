#pragma once

#include "editor/common/editing_routines.h"

#include <QString>

class QWidget;

namespace quorelle::editor {

/// Adds a page to the open project in edit mode: the next page number, its keys in
/// `Siden`, its line in the page list, both page-list files, then the new page is shown.
/// `name` is the proposed name; `afterCurrent` places the page of a caller without dialog
/// after the current page (else at its place); `offerExistingPage` shows the dialog's
/// choice of an existing page. The keys and the files change together or not at all: when
/// the lists cannot be saved, everything is put back and the author is told. True when a
/// page was inserted.
bool InsertNewPage(PageInsertCaller caller, const QString &name, bool afterCurrent, bool offerExistingPage);

/// The hidden menu's "IndstSide2" (Insert): a page proposed as "Ny side" through the
/// dialog, unless the start window shows.
void IndstSide2Click();

/// Connects the hidden menu's page insertion item of the main window.
void ConnectPageInsertCommands(QWidget *form);

/// What page insertion asks of windows built elsewhere; the defaults stand in until
/// their owners take them over here.
class PageInsertNeighbours
{
public:
    virtual ~PageInsertNeighbours();

    /// True while the picture-choice window is picking pictures.
    virtual bool PictureChoicePicking();
    /// The page list window's two lists made as tall as their lines.
    virtual void FitPageListHeights();
};

PageInsertNeighbours &pageInsertNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setPageInsertNeighbours(PageInsertNeighbours *neighbours);

} // namespace quorelle::editor
