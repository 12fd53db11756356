/*
 * Cuts the selected picture into new picture objects along lines the user clicks, either as a
 * plain split or as a drag-and-drop puzzle. LoadSelectedPicture notes the source's name and place,
 * clicks on Image1 add to the cut lists, and showWorkingPicture redraws the preview after a
 * change. OK runs cutPieces, which makes the pieces, for a puzzle also targets, point events and a
 * board, and then deletes the source. The mode has no field of its own: it is read from which
 * marker label is unhidden, so ShowPuzzleWindow must set the marker before the window is used.
 */
#include "editor/properties/puzzle_form.h"

#include <algorithm>
#include <optional>

#include "controls/objects/image2.h"
#include "core/base/dialog_service.h"
#include "core/base/random_source.h"
#include "core/base/windows_color.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/play_arrow_marks.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/events/action_editor.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

/// The marker of a mode: a picture cut into four, with a piece lifted out for the puzzle.
QPixmap puzzleMarkerPicture(bool puzzle)
{
    QPixmap marker(48, 48);
    marker.fill(Qt::transparent);
    QPainter p(&marker);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    const QColor fills[] = {QColor(0x4a, 0x90, 0xd9), QColor(0xe8, 0x9c, 0x2c), QColor(0x5c, 0xb8, 0x5c),
                            QColor(0xd9, 0x53, 0x4f)};
    for (int i = 0; i < 4; ++i) {
        // i % 2 gives the column and i / 2 the row, so i = 3 starts at (24, 24). The puzzle marker
        // shifts that cell to (28, 28), where it still fits the 48 pixel square.
        QRect cell(4 + (i % 2) * 20, 4 + (i / 2) * 20, 20, 20);
        if (puzzle && i == 3)
            cell.translate(4, 4);
        p.setBrush(fills[i]);
        p.drawRect(cell);
    }
    if (!puzzle) {
        p.setPen(QPen(Qt::white, 2, Qt::DashLine));
        p.drawLine(24, 2, 24, 46);
        p.drawLine(2, 24, 46, 24);
    }
    return marker;
}

QColor puzzleBoardColour()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

PuzzleImage::PuzzleImage(QWidget *parent)
    : QLabel(parent)
{
    // Without tracking, move events come only while a button is held, and the position line would
    // not follow a free mouse.
    setMouseTracking(true);
    // Keeps the picture's pixel (0, 0) at the label's own origin, so event positions can be used
    // as picture coordinates without an offset.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PuzzleImage::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void PuzzleImage::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->position().toPoint());
    QLabel::mouseReleaseEvent(event);
}

TfmPuzzle::TfmPuzzle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPuzzle"));
    setWindowTitle(QStringLiteral("Opdel billedet (klik på det)"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    imgPuzzle = new QLabel(this);
    imgPuzzle->setObjectName(QStringLiteral("imgPuzzle"));
    imgPuzzle->setPixmap(puzzleMarkerPicture(true));
    // Both markers start hidden; ShowPuzzleWindow unhides the one that stands for the mode.
    imgPuzzle->hide();
    imgSplit = new QLabel(this);
    imgSplit->setObjectName(QStringLiteral("imgSplit"));
    imgSplit->setPixmap(puzzleMarkerPicture(false));
    imgSplit->hide();
    rbVertical = new QRadioButton(QStringLiteral("Vertikal"), this);
    rbVertical->setObjectName(QStringLiteral("rbVertical"));
    rbVertical->setChecked(true);
    rbHorizontal = new QRadioButton(QStringLiteral("Horizontal"), this);
    rbHorizontal->setObjectName(QStringLiteral("rbHorizontal"));
    btnReset = new QPushButton(QStringLiteral("Reset"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then press
    // one of them.
    btnReset->setAutoDefault(false);
    cbFrame = new QCheckBox(QStringLiteral("Tegn kant"), this);
    cbFrame->setObjectName(QStringLiteral("cbFrame"));
    cbShowTargets = new QCheckBox(QStringLiteral("Synlige \"målfelter\""), this);
    cbShowTargets->setObjectName(QStringLiteral("cbShowTargets"));
    cbShowTargets->hide();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    top->addWidget(imgPuzzle);
    top->addWidget(imgSplit);
    auto *directions = new QVBoxLayout;
    directions->addWidget(rbVertical);
    directions->addWidget(rbHorizontal);
    top->addLayout(directions);
    auto *checks = new QVBoxLayout;
    checks->addWidget(cbFrame);
    checks->addWidget(cbShowTargets);
    top->addLayout(checks);
    top->addStretch(1);
    top->addWidget(btnReset);
    top->addWidget(btnOK);
    root->addLayout(top);
    Image1 = new PuzzleImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::CrossCursor);
    root->addWidget(Image1, 0, Qt::AlignLeft | Qt::AlignTop);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    root->addWidget(StatusBar1);
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(Image1, &PuzzleImage::moved, this, [this](QPoint at) { ShowPosition(at); });
    connect(Image1, &PuzzleImage::released, this, [this](QPoint at) { AddCut(at); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

TfmPuzzle::~TfmPuzzle() = default;

PuzzleMode TfmPuzzle::mode() const
{
    // isVisibleTo asks whether the label itself is unhidden, apart from the dialog's state.
    // isVisible would be false until the dialog is on the screen and would give the wrong mode
    // before that.
    return imgPuzzle->isVisibleTo(this) ? PuzzleMode::Puzzle : PuzzleMode::Split;
}

void TfmPuzzle::TranslatePuzzleForm()
{
    using P = CaptionProperty;
    // The first table is Danish, the second English. An empty object name stands for the window
    // itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Opdel billedet (klik på det)")},
            {QStringLiteral("rbVertical"), P::Caption, QStringLiteral("Vertikal")},
            {QStringLiteral("rbHorizontal"), P::Caption, QStringLiteral("Horizontal")},
            {QStringLiteral("btnReset"), P::Caption, QStringLiteral("Reset")},
            {QStringLiteral("cbShowTargets"), P::Caption, QStringLiteral("Synlige \"målfelter\"")},
            {QStringLiteral("cbFrame"), P::Caption, QStringLiteral("Tegn kant")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Split the image (Click)")},
            {QStringLiteral("rbVertical"), P::Caption, QStringLiteral("Vertical")},
            {QStringLiteral("rbHorizontal"), P::Caption, QStringLiteral("Horizontal")},
            {QStringLiteral("btnReset"), P::Caption, QStringLiteral("Reset")},
            {QStringLiteral("cbShowTargets"), P::Caption, QStringLiteral("Visible \"targets\"")},
            {QStringLiteral("cbFrame"), P::Caption, QStringLiteral("Draw frame")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

QImage TfmPuzzle::sourcePicture() const
{
    MainWindowServices *w = mainWindow();
    // Looked up by name at each call, so the picture is taken as it is now and no pointer to the
    // object is kept. A name that no longer leads to a picture object gives a null image, which
    // the callers test.
    auto *image = w ? qobject_cast<controls::TImage2 *>(MainFormWidget(m_source)) : nullptr;
    if (!image || image->picture().isNull() || m_sourceRect.isEmpty())
        return QImage();
    QImage picture = image->picture();
    // Brings the picture to its size on the page, so one preview pixel is one page pixel. An 800 x
    // 600 picture shown at 400 x 300 is scaled down, and a click at x = 150 then lies 150 page
    // pixels from its left edge.
    if (picture.size() != m_sourceRect.size())
        picture = picture.scaled(m_sourceRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both are 32-bit formats that QPainter can draw on, which it cannot do on an indexed image.
    // Pictures with transparency keep their alpha channel for the pieces.
    return picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                     : picture.convertToFormat(QImage::Format_RGB32);
}

bool TfmPuzzle::LoadSelectedPicture()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsImageSelected())
        return false;
    QWidget *selected = w->SelectObject().Ctrl;
    // Name and geometry are all that is kept of the source; sourcePicture needs both, so they must
    // be set before it is called.
    m_source = selected->objectName();
    m_sourceRect = selected->geometry();
    PuzzlePicture = sourcePicture();
    if (PuzzlePicture.isNull())
        return false;
    // The cuts are held in the pixels of the scaled picture, so they must be reset whenever a
    // picture is taken in.
    m_cuts.reset(PuzzlePicture.width(), PuzzlePicture.height());
    showWorkingPicture();
    return true;
}

void TfmPuzzle::showWorkingPicture()
{
    // The dashed lines go onto a copy. Drawn into PuzzlePicture itself, they would pile up at each
    // redraw.
    m_shown = PuzzlePicture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&m_shown);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    const int last = m_shown.width() - 1, bottom = m_shown.height() - 1;
    // Starts at the second entry and stops before the last, so the two end entries get no line.
    // Writing the test as i + 1 < size also keeps empty lists out of the loop.
    for (qsizetype i = 1; i + 1 < PuzzleCutsX().size(); ++i)
        p.drawLine(PuzzleCutsX()[i], 0, PuzzleCutsX()[i], bottom);
    for (qsizetype i = 1; i + 1 < PuzzleCutsY().size(); ++i)
        p.drawLine(0, PuzzleCutsY()[i], last, PuzzleCutsY()[i]);
    p.end();
    Image1->setPixmap(QPixmap::fromImage(m_shown));
    // The label gets exactly the picture's size, so clicks cannot land beside the picture.
    Image1->setFixedSize(m_shown.size());
}

void TfmPuzzle::showEvent(QShowEvent *event)
{
    // Captions are set at each showing, before the base class handles the event.
    TranslatePuzzleForm();
    QDialog::showEvent(event);
    if (MainWindowServices *w = mainWindow()) {
        // 365 pixels at 96 dpi, scaled to the screen: 120 dpi gives 365 * 120 / 96 = 456. A
        // picture wider than that less 50 sets the width instead.
        const int least = 365 * w->PixelsPerInch() / 96;
        setMinimumWidth(std::max(least, m_sourceRect.width() + 50));
        CenterFormOver(this, w->Form());
    }
}

void TfmPuzzle::closeEvent(QCloseEvent *event)
{
    PuzzlePicture = QImage();
    QDialog::closeEvent(event);
}

void TfmPuzzle::ShowPosition(QPoint at)
{
    // Shows just the coordinate that a click would cut at: Y for a horizontal cut, X for a
    // vertical one.
    StatusBar1->setText(rbHorizontal->isChecked() ? QStringLiteral("Position   Y: ") + QString::number(at.y())
                                                  : QStringLiteral("Position   X: ") + QString::number(at.x()));
}

void TfmPuzzle::AddCut(QPoint at)
{
    // The cut lists may turn a cut down, and then nothing has changed and no redraw is needed.
    const bool added = rbHorizontal->isChecked() ? m_cuts.addHorizontal(at.y()) : m_cuts.addVertical(at.x());
    if (added)
        showWorkingPicture();
}

void TfmPuzzle::btnResetClick()
{
    // Fetched from the page again. If the source is gone the method stops here, and the cuts and
    // preview stay as they were.
    PuzzlePicture = sourcePicture();
    if (PuzzlePicture.isNull())
        return;
    m_cuts.reset(PuzzlePicture.width(), PuzzlePicture.height());
    showWorkingPicture();
}

void TfmPuzzle::btnOKClick()
{
    // Set and restored around the call, because cutPieces has several early returns and an
    // override cursor left behind would stay for the whole application. It is restored before the
    // message, so that is shown with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cutPieces();
    QApplication::restoreOverrideCursor();
    if (mode() == PuzzleMode::Puzzle)
        core::dialogs().information(core::TranslateText(
            "Puslespillet er klar.\nMed \"point\" - funktionen i programmeringspanelet (F8),\nkan man programmere, "
            "hvad der skal ske, når puslespillet er løst"));
    accept();
}

void TfmPuzzle::cutPieces()
{
    MainWindowServices *w = mainWindow();
    if (!w || m_source.isEmpty())
        return;
    core::IniDocument &ini = w->ProjectIni();
    const bool puzzle = mode() == PuzzleMode::Puzzle;
    const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
    auto *maxPoint = fmStatus()->findChild<QSpinBox *>(QStringLiteral("seMaxPoint"));
    // Lives to the end of the function and so spans the WriteProjectFile calls made for the pieces
    // below.
    ProjectFileWriteBatch batch;
    QStringList pointEvents;
    if (puzzle) {
        // The page's points are cleared first, in the field, the main window's list and the
        // project, so the puzzle counts from nothing and not on top of earlier events.
        if (maxPoint)
            maxPoint->setValue(0);
        w->setPointEventList({});
        ini.writeInteger(page, core::keys::MaxPoint, 0);
        WriteProjectFile();
    }

    PuzzlePicture = sourcePicture();
    if (PuzzlePicture.isNull())
        return;
    // Only the puzzle keeps a board; a split draws on none.
    QImage board;
    // Made without a device and begun for a puzzle only; a split leaves it inactive, which is
    // tested before end().
    QPainter boardPainter;
    if (puzzle) {
        board = QImage(PuzzlePicture.size(), QImage::Format_RGB32);
        board.fill(puzzleBoardColour());
        boardPainter.begin(&board);
        boardPainter.setPen(QPen(Qt::black, 3));
        // Set in to fit the 3 pixel pen: on a board 300 wide the sides run at x = 1 and x = 298
        // and cover pixels 0 to 2 and 297 to 299.
        boardPainter.drawRect(board.rect().adjusted(1, 1, -2, -2));
    }
    // Drawn on the whole picture before it is cut, so the frame follows the picture's outer edge
    // and not the cuts between pieces.
    if (cbFrame->isChecked())
        DrawPuzzleFrame(PuzzlePicture);

    const int pageHeight = w->Form() ? w->Form()->height() : 0;
    const QList<QRect> arrows = puzzle ? PageTurnArrowAreas() : QList<QRect>();
    QWidget *lastPiece = nullptr;
    // One "Fortryd" takes the pieces, targets and board away together.
    std::optional<NewObjectsUndoStep> undoStep(std::in_place);
    for (const QRect &rect : core::PuzzlePieces(PuzzleCutsX(), PuzzleCutsY())) {
        // A piece that cannot be made is passed by and the others go on.
        if (!CreateImageObjectFromPngPixels(PuzzlePicture.copy(rect)))
            continue;
        // The object just made is picked up through the selection, so this must be read before
        // anything else is created or selected.
        QWidget *piece = w->SelectObject().Ctrl;
        if (!piece)
            continue;
        lastPiece = piece;
        // From picture to page coordinates: with the source at (120, 80), a piece cut at (100, 0)
        // belongs at (220, 80).
        const QRect home = rect.translated(m_sourceRect.topLeft());
        piece->setGeometry(home);
        ini.writeBool(piece->objectName(), QStringLiteral("pzbrick"), true);
        WriteImageObjectKeys(piece);
        // A split piece is finished here: it stays in its home place, so the pieces together look
        // like the uncut picture.
        if (!puzzle)
            continue;
        // Scattered down the left of the page; a page lower than 201 still gets top 100.
        QRect scattered(QPoint(50 + core::RandomSource::bounded(50),
                               100 + core::RandomSource::bounded(std::max(0, pageHeight - 201) + 1)),
                        piece->size());
        // A piece under a page-turn arrow could not be picked up: a press there turns the page.
        // It is lifted to lie just above the arrow, never above the page's top.
        for (const QRect &arrow : arrows)
            if (scattered.intersects(arrow))
                scattered.moveTop(std::max(0, std::min(scattered.top(), arrow.top() - scattered.height())));
        // Traced for an arrow at top 500 and an overlapping piece 120 high at top 450: min(450,
        // 380) lifts it to 380. With the arrow at top 90 the sum gives -30, and max makes that 0.
        piece->move(scattered.topLeft());
        // Written a second time because the first write was made with the home place, before the
        // piece was moved.
        WriteImageObjectKeys(piece);
        QWidget *target = CreateShapeObject(false);
        // A piece without a target gets no event, so it does not add to the points needed.
        if (!target)
            continue;
        // The target lies where the piece was cut out, which makes it the place to drop the piece;
        // it is locked there.
        target->setGeometry(home);
        ini.writeBool(target->objectName(), QStringLiteral("Locked"), true);
        ini.writeString(piece->objectName(), QStringLiteral("DDTargets"), target->objectName());
        // The outline uses the uncropped picture's coordinates, which fit the board because the
        // board has the same size.
        if (cbShowTargets->isChecked())
            boardPainter.drawRect(rect);
        WriteShapeObjectKeys(target);
        // One event joins a piece to its own target: for objects named A and B it is "A_B".
        const QString event = piece->objectName() + QLatin1Char('_') + target->objectName();
        if (!IsPuzzleEventListed(pointEvents, event))
            pointEvents << event;
        w->setPointEventList(pointEvents);
        ini.writeBool(piece->objectName(), QStringLiteral("Dragable"), true);
        // These two settings belong to the whole project, not to the piece; writing them again for
        // the next piece changes nothing.
        ini.writeBool(QStringLiteral("Project"), QStringLiteral("LockOnDrop"), true);
        ini.writeBool(QStringLiteral("Project"), QStringLiteral("DDCenter"), true);
        WriteProjectFile();
    }
    // Painting must be ended before the board image is handed on to become an object.
    if (boardPainter.isActive())
        boardPainter.end();

    // An empty event list removes the key instead of storing an empty value. Otherwise the events
    // are joined by spaces, and the maximum is their number: six pieces with targets give 6
    // points.
    if (puzzle) {
        if (pointEvents.isEmpty())
            ini.deleteKey(page, core::keys::PEvents);
        else
            ini.writeString(page, core::keys::PEvents, pointEvents.join(QLatin1Char(' ')));
        ini.writeInteger(page, core::keys::MaxPoint, int(pointEvents.size()));
        if (maxPoint)
            maxPoint->setValue(int(pointEvents.size()));
        WriteProjectFile();
        if (CreateImageObjectFromPngPixels(board)) {
            if (QWidget *boardObject = w->SelectObject().Ctrl) {
                boardObject->setGeometry(m_sourceRect);
                WriteImageObjectKeys(boardObject);
                // The board is made last and would cover the pieces and targets, so it is sent to
                // the back. The hotspots are sent after it, so the order of the two calls matters.
                SendObjectToBack(boardObject->objectName());
                ini.writeBool(boardObject->objectName(), QStringLiteral("Locked"), true);
                SendHotspotsToBack();
            }
        }
        UpdateActionEditor(page);
    }

    // Ended here by hand, not at the end of the function, so the step closes before the source is
    // deleted.
    undoStep.reset();
    // The source goes as the grid's buttons do: by the delete command, without a question.
    w->DeselectAllObjects();
    // The delete command works on the selection, so the list is set to the source alone, and the
    // single selection, still holding the object made last, is emptied first.
    w->setMeSelectList({m_source});
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    callIfFilled(toolWindowRoutines().deleteSelection, false);
    // Leaves the last piece selected with its handles. If no piece could be made, nothing is
    // selected.
    if (lastPiece) {
        w->setMeSelectList({lastPiece->objectName()});
        w->SelectObject().Ctrl = lastPiece;
        w->CreateSelectionPoints(lastPiece);
    }
    callIfFilled(toolWindowRoutines().setCopyPage, w->CurrentPage());
    WriteProjectFile();
}

void DrawPuzzleFrame(QImage &picture)
{
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 4));
    p.setBrush(Qt::NoBrush);
    // A 4 pixel pen spreads to both sides of its line, so the rectangle starts at (2, 2); from (0,
    // 0) half of the left and top strokes would fall outside the picture.
    p.drawRect(QRect(QPoint(2, 2), QPoint(picture.width() - 2, picture.height() - 2)));
}

bool IsPuzzleEventListed(const QStringList &events, const QString &event)
{
    // Compares whole entries, so "A_B1" is not taken as listed when the list holds "A_B12".
    return events.contains(event);
}

void ShowPuzzleWindow(PuzzleMode mode)
{
    if (!IsImageSelected()) {
        core::dialogs().information(core::TranslateText("Klik først på et billede"));
        return;
    }
    auto *window = new TfmPuzzle;
    registerToolWindow(QStringLiteral("TfmPuzzle"), window);
    registerCaptionRoutine(QStringLiteral("TfmPuzzle"), window, [window] { window->TranslatePuzzleForm(); });
    (mode == PuzzleMode::Puzzle ? window->imgPuzzle : window->imgSplit)->show();
    window->cbShowTargets->setVisible(mode == PuzzleMode::Puzzle);
    // The marker is already chosen at this point, as mode() depends on it. If the picture cannot
    // be loaded, the window is deleted without having been shown.
    if (window->LoadSelectedPicture())
        ShowModal(window);
    delete window;
}

} // namespace quorelle::editor
