/*
 * Drives two panels of the task-template window: one turns the checked objects into memory pairs
 * with open cards, the other cuts fields out of a picture and puts the pieces on the page. Each
 * constructor fills a frame that the window already owns and captions it last; the click handlers
 * then work on the main window's current page and project document. The cut panel works in two
 * steps, laying fields first and executing afterwards. The two steps share the window's
 * CutSourceImage and the CutShape key, which marks a shape as a field. A cut is one undo step that
 * is taken back whole when a piece cannot be made.
 */
#include "editor/access/pairs_cut_templates.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/png_picture.h"
#include "core/play/event_keys.h"
#include "core/play/event_sound_files.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/templates/puzzle_cuts.h"
#include "core/text/translate.h"
#include "editor/access/automation_form.h"
#include "editor/access/memory_form.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/show_page.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quorelle::editor {

namespace {

/// Restores the cursor however a command of these panels ends.
struct PairsCutBusyCursor
{
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    // Leaving the scope by an early return gives that restore too, and a copied guard would
    // restore twice, which is why copying is deleted.
    PairsCutBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PairsCutBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    PairsCutBusyCursor(const PairsCutBusyCursor &) = delete;
    PairsCutBusyCursor &operator=(const PairsCutBusyCursor &) = delete;
};

/// The most field names a message about skipped fields lists.
constexpr int kPairsCutNamesShown = 10;

// The first argument is the object name of the control that gets the text, followed by the Danish
// and the English wording. It must equal the name set in the panel's constructor, or the control
// stays without its text.
void appendMemoryPairsCaptions(CaptionTexts &t)
{
    t.add("lbAssignMemoryValues", u"Tildel \"Memory\" - værdier", u"Assign Memory values");
    t.add("Label27", u"Giv samme værdi", u"Assign the same values");
    t.add("Button3", u"Åben vinduet: \"Memory\"", u"Open \"Memory\" dialog box");
    t.add("lbOpenCards",
          u"\"Tildel \"Memory\" - værdier\" laver en opgave med åbne kort: de valgte objekter bliver par med forsiden op, "
          u"hvor de ligger. Et huskespil med bagsiden op laves i vinduet \"Memory\" (knappen herunder).",
          u"\"Assign Memory values\" makes a matching task with open cards: the selected objects become pairs, face up, "
          u"where they lie. A memory game with cards face down is made in the \"Memory\" window (the button below).");
}

void appendCutFieldCaptions(CaptionTexts &t)
{
    t.add("lbAddCutField", u"Indsæt udskæringsfelt", u"Add a cutting field");
    // This button shows "+" from the constructor, so its caption goes into the hint and leaves the
    // sign in place.
    t.add("SpeedButton12", u"Indsæt udskæringsfelt", u"Add a cutting field", CaptionProperty::Hint);
    t.add("SpeedButton9", u"Udfør", u"Execute");
    t.add("cbLock", u"Lås billeder", u"Lock images");
    t.add("cbRemoveOriginal", u"Fjern original", u"Remove original");
    t.add("cbAdd2Buttons", u"Indsæt i knapper", u"Add as buttons");
}

// Needs a panel whose layout and children are already made: the texts go in first, because the
// size hint depends on them. The height can grow but not shrink, so a longer text is not cut off
// and a shorter one does not make the panel jump.
void captionPairsCutPanel(QFrame *panel, void (*append)(CaptionTexts &))
{
    CaptionTexts texts;
    append(texts);
    ApplyCaptionTexts(panel, texts);
    panel->setFixedHeight(std::max(panel->height(), panel->layout()->sizeHint().height()));
}

// The object name ties the box to its caption. No signal is connected, as the cut reads the ticks
// when it runs.
QCheckBox *pairsCutCheckBox(QWidget *parent, const char *name, bool ticked)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(ticked);
    return box;
}

// Keeps a message short when many fields were skipped: 13 names show the first ten followed by "
// (+3)", while ten or fewer are listed in full.
QString pairsCutNames(const QStringList &names)
{
    QString shown = names.mid(0, kPairsCutNamesShown).join(QStringLiteral(", "));
    if (names.size() > kPairsCutNamesShown)
        shown += QStringLiteral(" (+%1)").arg(names.size() - kPairsCutNamesShown);
    return shown;
}

/// Where a page object is now: its control's place when it is built, else its stored place.
QRect pairsCutObjectRect(MainWindowServices *w, const QString &name)
{
    if (QWidget *control = MainFormWidget(name))
        return control->geometry();
    const core::TaskRect stored = core::StoredTaskRect(w->ProjectIni(), name);
    return QRect(stored.left, stored.top, stored.width, stored.height);
}

// A shape without the key counts as an ordinary shape. The key is written by lbAddCutFieldClick.
bool isCutField(MainWindowServices *w, const QString &name)
{
    return w->ProjectIni().readBool(name, QStringLiteral("CutShape"), false);
}

} // namespace

// The memory-pairs panel.

TMemoryPairsPanel::TMemoryPairsPanel(TfmAutomation *form)
    : TemplatePanelBase(form)
{
    // The controls become children of the window's frame, so the frame frees them and this object
    // merely points at them. The clicked connections use this object as context and end with it.
    QFrame *panel = form->pnlMemory;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    lbAssignMemoryValues = new TemplateCommandLabel(panel, "lbAssignMemoryValues");
    lbAssignMemoryValues->onClick = [this] { lbAssignMemoryValuesClick(); };
    column->addWidget(lbAssignMemoryValues);
    Label27 = new TemplateCommandLabel(panel, "Label27");
    Label27->onClick = [this] { Label27Click(); };
    column->addWidget(Label27);
    // The command makes open cards where the objects lie; a game of cards face down is the
    // memory window's, and the panel says so before the author finds out in test mode.
    lbOpenCards = new QLabel(panel);
    lbOpenCards->setObjectName(QStringLiteral("lbOpenCards"));
    lbOpenCards->setWordWrap(true);
    column->addWidget(lbOpenCards);
    column->addStretch(1);
    Button3 = new QPushButton(panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    QObject::connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    column->addWidget(Button3, 0, Qt::AlignLeft);
    // Comes last because captions are matched to children by name and the height is measured from
    // the finished layout.
    captionPairsCutPanel(panel, appendMemoryPairsCaptions);
}

// The plan from core decides the pairs and their keys; two feedback keys are added, everything is
// applied to the document, the right-pair sound is put in place and the project is written. The
// message about a leftover object and the building of the feedback follow once that block is
// closed. The selection is read once, through checkedSelection, so later steps depend on the plan
// and not on what is selected by then.
void TMemoryPairsPanel::lbAssignMemoryValuesClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    // Declared outside the block because the message and the feedback below still need it after
    // the wait cursor and the write batch have ended.
    core::MemoryPairsPlan pairs;
    {
        PairsCutBusyCursor busy;
        const int page = w->CurrentPage();
        pairs = core::MemoryPairsTemplatePlan(page, checkedSelection());
        // A right pair sees the right symbol and a wrong pair the wrong one: the generator's
        // two timelines are only ever played when the page names them.
        pairs.plan.keys.append({core::pageSection(page), QStringLiteral("StartTimelineMemoryR"),
                                core::FeedbackTimelineName(core::FeedbackTimeline::Right, page)});
        pairs.plan.keys.append({core::pageSection(page), QStringLiteral("StartTimelineMemoryW"),
                                core::FeedbackTimelineName(core::FeedbackTimeline::Wrong, page)});
        // Made after the cursor guard and therefore destroyed before it, so the wait cursor still
        // shows while the batch closes.
        ProjectFileWriteBatch oneWrite;
        core::ApplyTaskKeys(w->ProjectIni(), pairs.plan.keys);

        // The page's own right-pair sound, under any of the three extensions, stays: a second
        // file of another extension would change which one the game plays.
        const QString lyd = w->DataFolder() + QStringLiteral("lyd/");
        // The copy below needs the folder, and mkpath also succeeds when it already exists.
        QDir().mkpath(lyd);
        const QString stem = lyd + core::MemoryRightPairSoundStem(page);
        const QString sound = m_form->edRightSound->text();
        // The tests run from left to right. A page with a sound stops at the first one, so nothing
        // is copied and no warning comes, even with an empty field. Without a sound, a path that
        // is no file warns at once, and an existing file warns if its copy fails.
        if (core::EventSoundFilesOf(stem).isEmpty() && (!QFileInfo(sound).isFile() || !core::CopySoundToEvent(sound, stem)))
            core::dialogs().warning(core::TranslateText(QStringLiteral("Lydeffekten kunne ikke kopieres: ")) + sound);
        WriteProjectFile();
    }
    // With five objects there are two pairs and one left over, and the message names that one.
    if (!pairs.unpaired.isEmpty())
        core::dialogs().information(
            core::TranslateText(QStringLiteral("Det sidste objekt fik ingen memoryværdi (ulige antal)")) +
            QStringLiteral(": ") + pairs.unpaired);
    waitWithMessages();
    runFeedback(pairs.plan);
}

// fmMemory makes the window hidden when none exists, so the command works without the author
// having opened it.
void TMemoryPairsPanel::Label27Click()
{
    fmMemory()->acChangeMemoryIDExecute();
}

// The memory window is placed before it is shown, so it does not appear in one spot and then move.
// Without a main window it is still shown, with no form to centre over.
void TMemoryPairsPanel::Button3Click()
{
    TfmMemory *memory = fmMemory();
    MainWindowServices *w = mainWindow();
    CenterFormOver(memory, w ? w->Form() : nullptr);
    memory->show();
    memory->raise();
    m_form->close();
}

// The cut-field panel.

TCutFieldPanel::TCutFieldPanel(TfmAutomation *form)
    : TemplatePanelBase(form)
{
    // The "+" button and the text line beside it run the same handler, so a change to adding a
    // field belongs in lbAddCutFieldClick and not in either connection.
    QFrame *panel = form->pnlCutField;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    auto *add = new QHBoxLayout;
    SpeedButton12 = new QToolButton(panel);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    SpeedButton12->setText(QStringLiteral("+"));
    QObject::connect(SpeedButton12, &QToolButton::clicked, this, [this] { lbAddCutFieldClick(); });
    lbAddCutField = new TemplateCommandLabel(panel, "lbAddCutField");
    lbAddCutField->onClick = [this] { lbAddCutFieldClick(); };
    add->addWidget(SpeedButton12);
    add->addWidget(lbAddCutField, 1);
    column->addLayout(add);

    // Out of the box the pieces are locked pictures and the original leaves the page; pieces as
    // buttons must be chosen.
    cbLock = pairsCutCheckBox(panel, "cbLock", true);
    cbRemoveOriginal = pairsCutCheckBox(panel, "cbRemoveOriginal", true);
    cbAdd2Buttons = pairsCutCheckBox(panel, "cbAdd2Buttons", false);
    column->addWidget(cbLock);
    column->addWidget(cbRemoveOriginal);
    column->addWidget(cbAdd2Buttons);

    auto *bottom = new QHBoxLayout;
    SpeedButton9 = new QToolButton(panel);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    QObject::connect(SpeedButton9, &QToolButton::clicked, this, [this] { lbExecuteCutClick(); });
    bottom->addWidget(SpeedButton9);
    bottom->addStretch(1);
    SpeedButton5 = new QToolButton(panel);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("?"));
    QObject::connect(SpeedButton5, &QToolButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("39")); });
    bottom->addWidget(SpeedButton5);
    column->addLayout(bottom);
    captionPairsCutPanel(panel, appendCutFieldCaptions);
    // An undone cut has the page's object list back with the fields and the picture on it:
    // the page is built again so they show where they were (its picture in the page list
    // then comes back from the step).
    registerUndoStepFinish(QStringLiteral("OpdelBillede"), [] {
        // Registered under "OpdelBillede", the same name lbExecuteCutClick gives its undo step;
        // renaming one without the other would cut the link. It captures nothing of the panel and
        // looks the main window up afresh when it runs.
        MainWindowServices *w = mainWindow();
        if (!w)
            return;
        // Objstr holds the object names separated by spaces, and skipping empty parts keeps a
        // space at the end from counting as a name.
        const QString page = core::pageSection(w->CurrentPage());
        const QStringList listed =
            w->ProjectIni().readString(page, QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A cut taken back before anything left the page has nothing to show again.
        const QStringList shown = w->meObject();
        // The test goes one way: a listed name that is not on the page causes a rebuild. With "A B
        // C" listed and A and C shown, B is missing and the page is built again; an object shown
        // but not listed does not cause one.
        if (std::any_of(listed.cbegin(), listed.cend(), [&shown](const QString &name) { return !shown.contains(name); }))
            RebuildPage(w->CurrentPage());
    });
}

// Although const, this changes shared state: a remembered picture that no longer fits is cleared
// in the window, so the next call ends early. Null therefore means that there is no picture to
// use, and callers must test for it.
QWidget *TCutFieldPanel::liveCutSource() const
{
    MainWindowServices *w = mainWindow();
    QWidget *source = m_form->CutSourceImage;
    if (!w || !source)
        return nullptr;
    // A page change or a delete frees the control; a new page can also have an object of
    // the same name, which is not the picture the fields were laid on.
    const QString name = source->objectName();
    // The name must still be on the page, it must lead to this very control, and it must be a
    // picture's name. Comparing the control catches a new object that has taken over the old name.
    if (!w->IsInObjectNameList(name) || MainFormWidget(name) != source || !IsImageName(name)) {
        m_form->CutSourceImage = nullptr;
        return nullptr;
    }
    return source;
}

// Remembers a selected picture as the cut source, makes a transparent shape, moves it onto that
// picture and marks it as a cut field. Without a source the shape stays where CreateShapeObject
// put it, so fields can be laid before a picture is chosen.
void TCutFieldPanel::lbAddCutFieldClick()
{
    MainWindowServices *w = editingWindow();
    if (!w)
        return;
    // Must come before ClearSelection, which would lose the control that is selected now.
    if (IsImageSelected())
        m_form->CutSourceImage = w->SelectObject().Ctrl;
    ClearSelection();
    w->DeselectAllObjects();

    ProjectFileWriteBatch oneWrite;
    auto *field = qobject_cast<controls::TManyShape *>(CreateShapeObject(true));
    if (!field)
        return;
    if (QWidget *source = liveCutSource()) {
        // A picture at 100, 50 gets its field at 110, 60. The shape's keys are written again
        // because its place changed after it was made.
        field->move(source->x() + 10, source->y() + 10);
        WriteShapeObjectKeys(field);
    }
    w->PlaceResizeGrips(field);
    ShowResizeGrips(true);
    w->setMeSelectList(w->meSelectList() << field->objectName());

    // The look is set on the control and stored under its keys further down. Change both together,
    // or the field will look different when the page is built from the keys. In the Windows colour
    // order 255 is pure red.
    field->setSurfaceType(controls::stBrushTransparent);
    field->setOutlineColor(255);
    field->setOutlineWidth(3);
    core::IniDocument &ini = w->ProjectIni();
    const QString name = field->objectName();
    // This key makes the shape a cut field; without it the cut passes the shape by and leaves it
    // on the page.
    ini.writeBool(name, QStringLiteral("CutShape"), true);
    ini.writeInteger(name, QStringLiteral("SurfaceType"), 0);
    ini.writeInteger(name, QStringLiteral("PColor"), 255);
    ini.writeInteger(name, QStringLiteral("OLWidth"), 3);
    WriteProjectFile();
}

// Settles which picture is cut and loads its file before anything on the page changes, so those
// early returns have nothing to undo. Then, inside one undo step, each field gets its piece, and
// the fields leave the page, with the picture if that is ticked. Fields that give no piece are
// collected and named at the end.
void TCutFieldPanel::lbExecuteCutClick()
{
    MainWindowServices *w = editingWindow();
    if (!w)
        return;
    if (QWidget *source = liveCutSource())
        SelectObjectByName(source->objectName());
    const QStringList selectList = w->meSelectList();
    if (selectList.size() == 1)
        SelectObjectByName(selectList.first());
    if (!IsImageSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et billede")));
        return;
    }
    QWidget *source = w->SelectObject().Ctrl;
    const QString sourceName = source->objectName();
    w->DeselectAllObjects();
    // Remembered again, since the picture may have been selected by hand. If its file cannot be
    // loaded it stays remembered for another try.
    m_form->CutSourceImage = source;

    core::IniDocument &ini = w->ProjectIni();
    const QString extension =
        core::CutSourceExtension(ini.readString(sourceName, QStringLiteral("fileext"), QStringLiteral(".bmp")));
    const QString file = core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), sourceName + extension);
    core::pictures::PngPicture png;
    // An empty path ends the test before any loading, and a file that loads as an empty picture
    // counts as a failure too.
    if (file.isEmpty() || !core::pictures::LoadPictureAsPng(file, png).ok() || png.isEmpty()) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Billedet kunne ikke indlæses: ")) +
                                QStringLiteral("billeder/") + sourceName + extension);
        return;
    }

    PairsCutBusyCursor busy;
    // A picture with one transparent colour gives pieces with that colour still see-through.
    if (!png.hasAlpha() && png.transparentColor())
        core::pictures::SetPngTransparentColor(png, true, *png.transparentColor(), 255);
    // The field and this rectangle are in page coordinates, while the piece worked out from them
    // is in the file's own pixels, as CropPng expects. The file size is needed because a picture
    // can be shown at another size than it is stored.
    const QRect shown = source->geometry();
    const QSize fileSize(png.width(), png.height());
    QStringList outside;
    // The pieces are one step: a piece that cannot be made takes back the ones made before
    // it, and the fields and the picture stay on the page.
    // The page's section is kept with it: the fields and the picture leave the page's list.
    UndoStep step(QStringLiteral("OpdelBillede"), {core::pageSection(w->CurrentPage())});
    // For page 3 this keeps billeder/pgt/3.jpg with the step, so an undo can bring that picture
    // back.
    undoStore().keepDataFile(QStringLiteral("billeder/pgt"), QString::number(w->CurrentPage()) + QStringLiteral(".jpg"));
    // Takes the step back before the warning opens, so the author reads it with the page restored.
    // It does not leave the method itself: each caller must return right after it.
    const auto failed = [&] {
        step.rollBack();
        m_form->CutSourceImage = nullptr;
        core::dialogs().warning(core::TranslateText(QStringLiteral("Billedet kunne ikke opdeles.")));
    };
    {
        ProjectFileWriteBatch oneWrite;
        for (const QString &name : w->meObject()) {
            if (core::ObjectKindFromName(name, ini) != QLatin1String("shape") || !isCutField(w, name))
                continue;
            const QRect field = pairsCutObjectRect(w, name);
            const QRect piece = core::CutFieldPiece(field, shown, fileSize);
            core::pictures::PngPicture piecePng;
            // The empty test must come first, as there is then nothing to crop. A field that fails
            // here does not stop the cut; the others go on.
            if (piece.isEmpty() ||
                !core::pictures::CropPng(png, piece.x(), piece.y(), piece.width(), piece.height(), piecePng)) {
                outside << name;
                continue;
            }
            QWidget *made = nullptr;
            if (cbAdd2Buttons->isChecked()) {
                // The height is passed before the width. The geometry set below gives the button
                // the field's exact place, and its keys are written after that so they store this
                // place.
                made = CreateButtonObject(field.height(), field.width(), true);
                auto *button = qobject_cast<controls::TZelbutton *>(made);
                if (!button) {
                    failed();
                    return;
                }
                button->setGeometry(field);
                WriteButtonObjectKeys(button);
                // The picture file is named after the new button, so the button has to exist
                // before the file can be saved.
                const QString buttonFile = w->DataFolder() + QStringLiteral("billeder/") + button->objectName() +
                                           QStringLiteral(".png");
                if (!core::MayWriteProjectDataFile(w->DataFolder(), buttonFile)
                    || !core::pictures::SavePngByExtension(piecePng, buttonFile).ok()) {
                    failed();
                    return;
                }
                PlaceButtonImage(false, buttonFile, button, ButtonPictureMargin(button));
            } else {
                // The call reports success alone; the new picture is picked up as the selected
                // object, so nothing may change the selection in between.
                made = CreateImageObjectFromPng(piecePng, QStringLiteral(".png")) ? w->SelectObject().Ctrl : nullptr;
                if (!made) {
                    failed();
                    return;
                }
                made->setGeometry(field);
                WriteImageObjectKeys(made);
            }
            if (cbLock->isChecked())
                ini.writeBool(made->objectName(), QStringLiteral("Locked"), true);
            WritePageObjectList();
        }

        // The fields and the picture leave the page; their sections and files stay.
        QStringList leaving;
        // A copy of the names, because removing objects below changes the page's list. With names
        // P F1 F2, where P is the picture, and the original to be removed, the order of leaving is
        // F2, F1, P.
        const QStringList names = w->meObject();
        for (auto it = names.crbegin(); it != names.crend(); ++it)
            if (isCutField(w, *it))
                leaving << *it;
        if (cbRemoveOriginal->isChecked())
            leaving << sourceName;
        // Dropped before the removal, so the selection does not point at an object that is about
        // to leave.
        if (QWidget *selected = w->SelectObject().Ctrl; selected && leaving.contains(selected->objectName()))
            ClearSelection();
        for (const QString &name : std::as_const(leaving))
            RemovePageObject(name);
        w->setMeSelectList({});
        m_form->CutSourceImage = nullptr;
        WritePageObjectList();
    }
    if (!outside.isEmpty())
        core::dialogs().information(
            core::TranslateText(QStringLiteral("Disse udskæringsfelter ligger ikke på billedet og blev sprunget over: ")) +
            pairsCutNames(outside));
}

// Passes on the same two tables the constructors apply, so a text is kept in one place for both
// uses.
void AppendPairsCutPanelCaptions(CaptionTexts &texts)
{
    appendMemoryPairsCaptions(texts);
    appendCutFieldCaptions(texts);
}

} // namespace quorelle::editor
