#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace quorelle::viewer {

/// One object of the page on screen: its name and its control, with the helpers that some
/// objects carry (a speaker panel, a button animation, a speech handle).
struct TMyObject
{
    QString Navn;
    QPointer<QWidget> AObject;
    QPointer<QWidget> MultiFunctionPanel;
    QPointer<QWidget> ButtonGif;
    QPointer<QObject> SPointTextToSpeech;
};

/// The objects of the page on screen in list order (later ones lie on top).
std::vector<TMyObject> &viewerObjects();
/// The node of that name; nullptr when the page has none.
TMyObject *FindViewerObject(const QString &name);

/// The selection: the control the user acts on (none for the page surface) and the tag
/// of the link clicked.
struct ViewerSelection
{
    QPointer<QWidget> Ctrl;
    QString sTag;
    bool LinkClicked = false;
};
ViewerSelection &viewerSelection();
/// No control, an empty tag, no link clicked.
void ClearViewerSelection();

/// The text answers' fields: `AnswerField`, the field the answer panel works on (set when
/// the mouse enters an answer field or the receiving field), and the name of the field last
/// judged, whose page changes and event sounds read it.
struct ViewerAnswerFields
{
    QPointer<QWidget> AnswerField;
    QString JudgedField;
};
ViewerAnswerFields &viewerAnswerFields();

/// The object being dragged and the one it was dropped on: the page parts that raise
/// those events set them.
QString &DraggedObjectName();
QString &DropTargetName();

/// The page section of a page number: "Side" + n.
QString PageSection(int page);

} // namespace quorelle::viewer
