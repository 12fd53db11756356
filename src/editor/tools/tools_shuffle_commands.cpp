// The main tool window's quick interactions of the menu "Diverse": hotspots, target shapes
// and answer fields made at the places of the selected objects, the page's shuffle set and
// its two switch buttons, and hotspots sent to the back.

#include "editor/tools/tools_window.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/base/dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/text_field_content.h"
#include "editor/objects/undo/undo_store.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTextCharFormat>
#include <QTextCursor>

namespace quorelle::editor {

namespace {

/// Place and size of a selected object as its section holds them; a missing key is 100.
struct ShuffleSourceGeometry
{
    int left = 100, top = 100, width = 100, height = 100;
};

// A section without one of the keys still gives usable numbers: an object that has nothing but
// left=20 comes back as 20, 100, 100, 100. The braces fill the struct by position, so the reads
// must stay in the order left, top, width, height.
ShuffleSourceGeometry shuffleSourceGeometry(const core::IniDocument &ini, const QString &name)
{
    return {ini.readInteger(name, QStringLiteral("left"), 100), ini.readInteger(name, QStringLiteral("top"), 100),
            ini.readInteger(name, QStringLiteral("width"), 100), ini.readInteger(name, QStringLiteral("height"), 100)};
}

// Gives the section of the page shown now, "Side3" on page 3. It is built anew at each call, so it
// follows a change of page.
QString shufflePageSection(const MainWindowServices &w)
{
    return QStringLiteral("Side") + QString::number(w.CurrentPage());
}

/// A failed write is passed by, as every quick command of the menu does.
void flushShuffleProject(MainWindowServices &w)
{
    core::ReportWrite(w.ProjectIni().updateFile());
}

} // namespace

// Puts a space before each name, the first one included: "a" and "b" become " a b", and an empty
// list becomes an empty string. The names are not quoted, so a name with a space in it would read
// as two.
QString ShuffleSetValue(const QStringList &names)
{
    QString value;
    for (const QString &name : names)
        value += QLatin1Char(' ') + name;
    return value;
}

// Hangs the commands on menus that are found by object name. makeToolsFrame must have run first:
// without "Automatisering1", addMenuCommand would open a new top-level menu with an empty title,
// and the lookup of "Funktioner1" below has no fallback.
void TTools1::makeShuffleCommands()
{
    // Binds a member function to the window, so the five commands differ in name, text and handler
    // alone. The texts go through fromUtf8 because some hold Danish letters.
    const auto auto1 = [this](const char *name, const char *text, void (TTools1::*handler)()) {
        return addMenuCommand(QStringLiteral("Automatisering1"), QString(), QLatin1String(name), QString::fromUtf8(text),
                              [this, handler] { (this->*handler)(); });
    };
    Visobjektvedhotspot1 = auto1("Visobjektvedhotspot1", "Vis objekt ved hotspot", &TTools1::Visobjektvedhotspot1Click);
    Indstprogrammermlfelt1 =
        auto1("Indstprogrammermlfelt1", "Vis objekt ved målfelt", &TTools1::Indstprogrammermlfelt1Click);
    Oprethotspotvedbilleder1 =
        auto1("Oprethotspotvedbilleder1", "Opret hotspot ved objekter", &TTools1::Oprethotspotvedbilleder1Click);
    Opretmlrammervedbilleder1 =
        auto1("Opretmlrammervedbilleder1", "Opret målfelter ved objekter", &TTools1::Opretmlrammervedbilleder1Click);
    Rigthtextshowobject1 =
        auto1("Rigthtextshowobject1", "Vis objekt ved \"rigtig tekst\"", &TTools1::Rigthtextshowobject1Click);

    auto *functions = MainMenu1->findChild<QMenu *>(QStringLiteral("Funktioner1"));
    auto *shuffle = functions->addMenu(QStringLiteral("Bland objekter"));
    // The name must be set before the first use of blend, which finds this submenu by it.
    shuffle->setObjectName(QStringLiteral("Blandobjekter1"));
    const auto blend = [this](const char *name, const char *text, std::function<void()> handler) {
        return addMenuCommand(QStringLiteral("Blandobjekter1"), QString(), QLatin1String(name), QString::fromUtf8(text),
                              std::move(handler));
    };
    Vlgobjekter1 = blend("Vlgobjekter1", "Vælg objekter", [this] { Vlgobjekter1Click(); });
    Fravlgalleobjekter1 = blend("Fravlgalleobjekter1", "Fravælg alle objekter", [this] { Fravlgalleobjekter1Click(); });
    // Both buttons share one handler; the flag decides which function is written to the selected
    // object.
    DefinerknapBland1 = blend("DefinerknapBland1", "Definer knap: Bland", [this] { DefinerknapBland1Click(true); });
    DefinerknapBlandikke1 =
        blend("DefinerknapBlandikke1", "Definer knap: Bland ikke", [this] { DefinerknapBland1Click(false); });

    SthotspotsBagerst1 = addMenuCommand(QStringLiteral("Diverse1"), QString(), QStringLiteral("SthotspotsBagerst1"),
                                        QStringLiteral("Sæt hotspots Bagerst"), [this] { SthotspotsBagerst1Click(); });
}

// Makes one new object for each selected one, in the order of the selection. The maker decides
// what is made, whether the source is hidden until the new object shows it, and whether the new
// objects end up selected.
void TTools1::makeObjectsAtSelection(ShuffleMaker maker)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    // A copy, because the selection is cleared before the names are used.
    const QStringList sources = w->meSelectList();
    // Every answer is asked for before anything is made: "Annuller" leaves the page as it was.
    QStringList answers;
    if (maker == ShuffleMaker::AnswerField) {
        for (int i = 0; i < sources.size(); ++i) {
            const std::optional<QString> answer = core::dialogs().input(
                core::TranslateText(QStringLiteral("Rigtig tekst")), core::TranslateText(QStringLiteral("Skriv!!")), QString());
            // Only a cancelled dialog stops the command; an empty answer is accepted and stored,
            // which keeps answers and sources the same length for the lookup by index below.
            if (!answer)
                return;
            answers << *answer;
        }
    }
    // These three makers write to the sources' own sections, so only for them must the undo step
    // record those sections too.
    const bool hidesSources = maker == ShuffleMaker::AnswerField || maker == ShuffleMaker::HotspotShowing
        || maker == ShuffleMaker::ShapeShowing;
    // The selection record ends, the names stay: each new object becomes the selection in turn.
    ClearSelection();
    QStringList made;
    {
        // One "Fortryd" takes the new objects away and shows the sources again.
        // The page's object list comes back as it was written, not only with the same names.
        UndoStep step(QStringLiteral("Automatisering"),
                      QStringList{shufflePageSection(*w)} + (hidesSources ? sources : QStringList()));
        // Declared after the undo step and therefore ended before it, since C++ destroys locals in
        // reverse order.
        ProjectFileWriteBatch oneWrite;
        for (int i = 0; i < sources.size(); ++i) {
            const QString &source = sources.at(i);
            const ShuffleSourceGeometry g = shuffleSourceGeometry(ini, source);
            if (maker == ShuffleMaker::AnswerField) {
                // The field starts where the source ends: top 100 and height 80 put it at 180, as
                // wide as the source.
                makeAnswerFieldUnder(source, g.left, g.top + g.height, g.width, answers.at(i));
                continue;
            }
            const bool shape = maker == ShuffleMaker::ShapeShowing || maker == ShuffleMaker::Shape;
            QWidget *control = CreateShapeObject(shape);
            if (!control)
                continue;
            // The place is set before the keys are written, so the writer meets the control at its
            // final geometry.
            control->setGeometry(g.left, g.top, g.width, g.height);
            WriteShapeObjectKeys(control);
            const QString name = control->objectName();
            made << name;
            if (maker == ShuffleMaker::HotspotShowing || maker == ShuffleMaker::ShapeShowing) {
                // The two writes belong together: the new object names the source it shows on a
                // click, and the source is stored as hidden. With only the second, nothing made
                // here would bring the source back.
                ini.writeString(name, QStringLiteral("MusKlikVis"), source);
                ini.writeBool(source, QStringLiteral("VisObjekt"), false);
            }
            if (maker == ShuffleMaker::ShapeShowing)
                SendObjectToBack(name);
        }
    }
    // Only plain target shapes are selected as a group afterwards, ready to be worked on together.
    if (maker == ShuffleMaker::Shape)
        w->setMeSelectList(made);
    flushShuffleProject(*w);
}

// Makes a field that holds the right answer, empties itself for the pupil by the "SletTekst" key,
// and names the source as what a right answer shows. The source is hidden last, so a field that
// could not be made leaves it visible.
void TTools1::makeAnswerFieldUnder(const QString &source, int left, int top, int width, const QString &answer)
{
    MainWindowServices *w = mainWindow();
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(CreateTextFieldObject());
    if (!w || !field)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString name = field->objectName();
    constexpr int kAnswerFontSize = 30;
    QFont font = field->font();
    font.setPointSize(kAnswerFontSize);
    field->setFont(font);
    field->setGeometry(left, top, width, 50);
    ini.writeBool(name, QStringLiteral("Readonly"), false);
    ini.writeBool(name, QStringLiteral("SletTekst"), true);
    ini.writeString(name, QStringLiteral("RightText"), answer);
    ini.writeString(name, QStringLiteral("SuccesVis"), source);
    for (const char *key : {"ShowOkButton", "ShowDeleteTextButton", "ShowBackSpace", "ExecuteOnlyRightOnOkButton"})
        ini.writeBool(name, QLatin1String(key), false);
    field->setPlainText(answer);
    // The size is merged into the text itself as well as set on the widget. This has to follow
    // setPlainText, which replaces the whole document and would leave nothing of an earlier
    // selection.
    QTextCursor all(field->document());
    all.select(QTextCursor::Document);
    QTextCharFormat size;
    size.setFontPointSize(kAnswerFontSize);
    all.mergeCharFormat(size);
    core::ReportWrite(SaveTextFieldContent(field));
    WriteTextFieldObjectKeys(field);
    // Written after WriteTextFieldObjectKeys, so this size is the value that stands whatever the
    // general writer puts there.
    ini.writeInteger(name, QStringLiteral("FontSize"), kAnswerFontSize);
    ini.writeBool(source, QStringLiteral("VisObjekt"), false);
}

void TTools1::Visobjektvedhotspot1Click()
{
    makeObjectsAtSelection(ShuffleMaker::HotspotShowing);
}

void TTools1::Indstprogrammermlfelt1Click()
{
    makeObjectsAtSelection(ShuffleMaker::ShapeShowing);
}

// The sources stay visible and the hotspots are not linked to them.
void TTools1::Oprethotspotvedbilleder1Click()
{
    makeObjectsAtSelection(ShuffleMaker::Hotspot);
}

void TTools1::Opretmlrammervedbilleder1Click()
{
    makeObjectsAtSelection(ShuffleMaker::Shape);
}

void TTools1::Rigthtextshowobject1Click()
{
    makeObjectsAtSelection(ShuffleMaker::AnswerField);
}

// Replaces the page's earlier set instead of adding to it. Outside edit mode the command does
// nothing and says nothing.
void TTools1::Vlgobjekter1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    const QStringList names = w->meSelectList();
    if (names.size() < 2) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg mindst 2 objekter")));
        return;
    }
    w->ProjectIni().writeString(shufflePageSection(*w), QStringLiteral("BLObjects"), ShuffleSetValue(names));
    flushShuffleProject(*w);
}

// Removes the key altogether, so the page has no set instead of an empty one. Unlike choosing a
// set, this also works outside edit mode.
void TTools1::Fravlgalleobjekter1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->ProjectIni().deleteKey(shufflePageSection(*w), QStringLiteral("BLObjects"));
    flushShuffleProject(*w);
}

// Writes to the one object held as the main window's selected control, even when the selection
// list has several names. An earlier "Function" value of that object is replaced.
void TTools1::DefinerknapBland1Click(bool shuffleOn)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QWidget *selected = w->SelectObject().Ctrl;
    if (!IsAnyObjectSelected() || !selected) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et objekt")));
        return;
    }
    w->ProjectIni().writeString(selected->objectName(), QStringLiteral("Function"),
                                shuffleOn ? QStringLiteral("blend:yes") : QStringLiteral("blend:no"));
    flushShuffleProject(*w);
}

void TTools1::SthotspotsBagerst1Click()
{
    SendHotspotsToBack();
}

} // namespace quorelle::editor
