/*
 * Seats the shared line reader box in the editor's main window and acts as the host that the box
 * asks. The constructor adds the row of edit-mode tools to the box's tool bar and then has the
 * menus and tool connections made. After that the host methods answer from the form, the project,
 * the page lists and the event sounds, and choices made in the box are written to the project and
 * flushed. The free functions at the end find the reader by its object name and do nothing, or
 * answer false, when there is none.
 */
#include "editor/mainwindow/testmode/line_reader.h"

#include "controls/services/named_widget.h"

#include "core/base/windows_color.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/page_lists.h"
#include "media/sound/event_sound_rule.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSize>
#include <QSpinBox>


namespace quorelle::editor {

// The box receives this object as its host before m_form is bound. The host methods that read
// m_form may therefore be called only after the box's own constructor has finished.
LineReader::LineReader(TMainForm &form)
    : media::LineReaderBox(form, *this,
                           {form.timers().tiSLineD, form.timers().tiSLDPause, form.timers().tiSLDNextPage,
                            form.timers().tiSLDSoundDelay})
    , m_form(form)
{
    setObjectName(QStringLiteral("LineReader"));
    ToolButton1 = btnSLDSettings;
    pnlSLDSettings = controls::makeNamed<QWidget>(pnlSLDToolbar, "pnlSLDSettings");
    auto *settingsRow = new QHBoxLayout(pnlSLDSettings);
    settingsRow->setContentsMargins(0, 0, 0, 0);
    UpDownSLD = controls::makeNamed<QSpinBox>(pnlSLDSettings, "UpDownSLD");
    UpDownSLD->setRange(core::LineReaderMinWidth, 32767);
    UpDownSLD->setToolTip(QStringLiteral("Indstil bredden af tekstfeltet"));
    settingsRow->addWidget(UpDownSLD);
    // The table's order is the order of the buttons in the row. createTools() later uses the
    // tooltips of the first four as their captions.
    const struct
    {
        QPushButton **button;
        const char *name;
        const char *text;
    } buttons[] = {
        {&btnDefSLDButton, "btnDefSLDButton", "Definer navigationsknap"},
        {&btnSLDHentLyd, "btnSLDHentLyd", "Hent lyd"},
        {&btnSLDOptagLyd, "btnSLDOptagLyd", "Optag lyd"},
        {&btnPlaySLDSound, "btnPlaySLDSound", "Afspil lyd"},
        {&btnSLDColor, "btnSLDColor", ""},
        {&btnPicSLDcolor, "btnPicSLDcolor", ""},
        {&btnSLDFont, "btnSLDFont", ""},
    };
    for (const auto &b : buttons) {
        *b.button = controls::makeNamed<QPushButton>(pnlSLDSettings, b.name);
        (*b.button)->setToolTip(QString::fromUtf8(b.text));
        settingsRow->addWidget(*b.button);
    }
    // The tools stand after the reader's own buttons, before the row's stretch.
    auto *row = static_cast<QHBoxLayout *>(pnlSLDToolbar->layout());
    // Inserting at count - 1 pushes the last item along: with five items the tools get index 4 and
    // the stretch moves to 5. The cast above relies on the tool bar having a QHBoxLayout.
    row->insertWidget(row->count() - 1, pnlSLDSettings);

    // Both calls need the controls made above; createTools() also replaces UpDownSLD, so no
    // pointer to the first spin box may be kept past this point.
    createMenus();
    createTools();
}

QList<media::LineReaderPageObject> LineReader::PageObjects() const
{
    QList<media::LineReaderPageObject> objects;
    for (PMyObject node = m_form.FirstObject(); node; node = node->PNext)
        objects.append({node->Navn, node->AObject});
    return objects;
}

core::IniDocument &LineReader::Project() const
{
    return m_form.ProjectIni();
}

QString LineReader::DataFolder() const
{
    return m_form.DataFolder();
}

QList<int> LineReader::ReaderPages() const
{
    QList<int> pages;
    const core::PageListFiles &lists = pageList().lists;
    // Lines without a page number are skipped, so positions in the result need not match lines of
    // the list: three lines with none in the middle give two pages.
    for (qsizetype i = 0; i < lists.numbers.size(); ++i)
        if (const std::optional<int> page = lists.numberAt(i))
            pages.append(*page);
    return pages;
}

QSize LineReader::WindowSize() const
{
    return m_form.size();
}

void LineReader::StoreChoice(const QString &key, int value)
{
    core::IniDocument &project = m_form.ProjectIni();
    // Speed is stored as a number and the other choices as flags. Switching PlayTTT off deletes
    // its key, which fits defaultOf() in the menu's file, where a missing PlayTTT counts as off.
    if (key == QLatin1String("Speed"))
        project.writeInteger(core::LineReaderSection, key, value);
    else if (key == QLatin1String("PlayTTT") && !value)
        project.deleteKey(core::LineReaderSection, key);
    else
        core::WriteLineReaderFlag(project, key, value != 0);
    flush();
}

bool LineReader::SoundFree() const
{
    // The qualifier picks the free function; the bare name would find this member.
    return editor::SoundFree().MouseSoundFree;
}

void LineReader::PlayLineSound()
{
    PlayEventSound(QStringLiteral("SLineD"), QString());
}

void LineReader::SpeakLine(const QString &text)
{
    SpeakText(text);
}

void LineReader::PageForward()
{
    GoToNextPage();
}

bool LineReader::Closing() const
{
    return m_form.Closing();
}

bool LineReader::EditMode() const
{
    return m_form.EditMode();
}

void LineReader::PrepareTools(bool editMode)
{
    UpDownSLD->setVisible(editMode);
    btnSLDOptagLyd->setVisible(editMode);
    btnSLDHentLyd->setVisible(editMode);
    pnlSLDSettings->setVisible(editMode);
}

void LineReader::ReaderShown()
{
    // Only the display follows the box here. The width is written to the project by the width
    // tools, not by setting this value.
    UpDownSLD->setValue(pnlSLineD->width());
    miSLDTools->setChecked(Settings().toolbar);
}

void LineReader::LineShown()
{
    if (m_form.EditMode()) {
        // On page 3 with SLDIndex 2 this gives "lyd/3SLD2.wav" after the data folder. No separator
        // is added, so the folder must end with one.
        const QString wav = m_form.DataFolder() + QStringLiteral("lyd/") + QString::number(m_form.CurrentPage())
            + QStringLiteral("SLD") + QString::number(SLDIndex) + QStringLiteral(".wav");
        btnPlaySLDSound->setVisible(core::EventSoundExists(wav));
    } else {
        btnPlaySLDSound->hide();
    }
}

// Falls back with a qualified call, since the bare name would run this method again without end.
void LineReader::RunCommand(const QString &handler)
{
    // The font tool is the editor's own; the box runs the rest.
    if (handler == QLatin1String("btnSLDFontClick"))
        btnSLDFontClick();
    else
        media::LineReaderBox::RunCommand(handler);
}

LineReader *lineReader()
{
    TMainForm *form = MainForm();
    // Depends on the object name set in the constructor and on the reader being a direct child of
    // the form; changing either makes every routine below act as if there were no reader.
    return form ? form->findChild<LineReader *>(QStringLiteral("LineReader"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool PageHasLineReader()
{
    LineReader *reader = lineReader();
    return reader && reader->PageHasLineReader();
}

void SetupLineReader()
{
    if (LineReader *reader = lineReader())
        reader->SetupLineReader();
}

} // namespace quorelle::editor
