#include "editor/mainwindow/editing/page_insert.h"

#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/picture_choice.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <optional>

namespace quorelle::editor {

namespace {

PageInsertNeighbours pageInsertStandIns;
PageInsertNeighbours *installedPageInsertNeighbours = nullptr;

enum class Place { Last, First, AfterCurrent, AtCurrent };

/// The name a task template gives its pages, replaced by the name the caller proposes.
const QLatin1String kTemplatePageName("Auto123");
const QLatin1String kPagesSection("Siden");

/// A page-list file as it was before the insertion, so a failed save can leave it so.
struct FileBefore
{
    QString path;
    std::optional<QByteArray> bytes;
    /// A file too large to be read was never the page list the editor showed: it is left
    /// as it is.
    bool tooLarge = false;
    /// Nor was a list linked out of the project, a file of the user's that is never written.
    bool outside = false;

    static FileBefore of(const QString &dataFolder, const QString &path)
    {
        FileBefore before{path, std::nullopt};
        before.outside = !core::IsProjectDataTarget(dataFolder, path);
        if (!before.outside && QFileInfo(path).isFile())
            before.bytes = core::readRegularFileUpTo(path, core::kMaxListFileBytes, &before.tooLarge);
        return before;
    }

    void putBack() const
    {
        if (tooLarge || outside)
            return;
        if (!bytes) {
            if (QFileInfo(path).isFile())
                QFile::remove(path);
            return;
        }
        QFile now(path);
        if (now.open(QIODevice::ReadOnly) && now.readAll() == *bytes)
            return;
        now.close();
        const core::Status restored = core::SaveFile::writeFile(path, *bytes);
        if (!restored)
            qWarning("A page-list file could not be put back: %s", qPrintable(restored.details()));
    }
};

/// A key of `Siden` as it was before the insertion.
struct KeyBefore
{
    QString key;
    std::optional<QString> value;

    static KeyBefore of(const core::IniDocument &ini, const QString &key)
    {
        KeyBefore before{key, std::nullopt};
        if (ini.valueExists(kPagesSection, key))
            before.value = ini.readString(kPagesSection, key, QString());
        return before;
    }

    void putBack(core::IniDocument &ini) const
    {
        if (value)
            ini.writeString(kPagesSection, key, *value);
        else
            ini.deleteKey(kPagesSection, key);
    }
};

qsizetype lineFor(Place place, PageInsertCaller caller)
{
    const qsizetype closing = pageList().lists.numbers.size() - 1;
    if (place == Place::Last)
        return closing;
    if (place == Place::First)
        return 0;
    const int current = CurrentPageIndex();
    // While pictures are picked, the picture-choice window's pages gather before the end.
    if (pageInsertNeighbours().PictureChoicePicking())
        return caller == PageInsertCaller::PictureChoice ? closing : current;
    return place == Place::AfterCurrent ? current + 1 : current;
}

bool insertPage(MainWindowServices &w, Place place, PageInsertCaller caller, const QString &pageName,
                const QString &proposedName)
{
    core::IniDocument &ini = w.ProjectIni();
    EditorPageList &pages = pageList();
    const EditorPageList listsBefore = pages;
    const KeyBefore maxBefore = KeyBefore::of(ini, QStringLiteral("MaxSidetal"));
    const FileBefore namesBefore = FileBefore::of(w.DataFolder(), core::PageNamesFile(w.DataFolder()));
    const FileBefore numbersBefore = FileBefore::of(w.DataFolder(), core::PageNumbersFile(w.DataFolder()));

    const int page = core::GiveOutPageNumber(ini, pages.MaxPageNumber);
    const QString number = QString::number(page);
    const KeyBefore pageBefore = KeyBefore::of(ini, number);
    ini.writeString(kPagesSection, number, QStringLiteral("Side") + number);
    const QString name = pageName == kTemplatePageName ? proposedName : pageName;
    core::InsertPageLine(pages.lists, lineFor(place, caller), name, page);

    // A page whose keys exist but whose lines do not (or the reverse) is lost to the
    // author, so a failed save takes everything back.
    const core::Status listsWritten = WritePageLists();
    if (!listsWritten.ok()) {
        pages = listsBefore;
        maxBefore.putBack(ini);
        pageBefore.putBack(ini);
        namesBefore.putBack();
        numbersBefore.putBack();
        // The write showed the new line in the page list's windows before it failed: they
        // show the lists as they are again, or a click on the refused line would open the
        // page below it and a drag of it move another page.
        NotifyPageListChanged();
        // One message for the spell: that the page is not there, and why.
        core::ReportWrite(listsWritten, QStringLiteral("Siden blev ikke indsat, fordi sidelisten ikke kunne gemmes."));
        core::ReportWrite(ini.updateFile());
        return false;
    }
    pageInsertNeighbours().FitPageListHeights();
    core::ReportWrite(ini.updateFile());
    projectNeighbours().ShowPage(page);
    return true;
}

} // namespace

PageInsertNeighbours::~PageInsertNeighbours() = default;
bool PageInsertNeighbours::PictureChoicePicking() { return editor::PictureChoicePicking(); }

void PageInsertNeighbours::FitPageListHeights()
{
    if (TfmSideliste *pageListWindow = existingFmSideliste())
        pageListWindow->FitListHeights();
}

PageInsertNeighbours &pageInsertNeighbours()
{
    return installedPageInsertNeighbours ? *installedPageInsertNeighbours : pageInsertStandIns;
}

void setPageInsertNeighbours(PageInsertNeighbours *neighbours)
{
    installedPageInsertNeighbours = neighbours;
}

bool InsertNewPage(PageInsertCaller caller, const QString &name, bool afterCurrent, bool offerExistingPage)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return false;
    }
    const Place given = afterCurrent ? Place::AfterCurrent : Place::AtCurrent;
    switch (caller) {
    case PageInsertCaller::General:
    case PageInsertCaller::SavedPages: {
        TfmInsertPage dialog(w->Form());
        dialog.edPagename->setText(name);
        dialog.pnlExistingPage->setVisible(offerExistingPage);
        ShowModal(&dialog);
        const QString chosen = dialog.edPagename->text();
        if (chosen.isEmpty())
            return false;
        const Place place = dialog.rbLast->isChecked()    ? Place::Last
                            : dialog.rbFirst->isChecked() ? Place::First
                            : dialog.rbAfter->isChecked() ? Place::AfterCurrent
                                                          : Place::AtCurrent;
        return insertPage(*w, place, caller, chosen, name);
    }
    case PageInsertCaller::PictureChoice:
        if (!pageInsertNeighbours().PictureChoicePicking())
            return false;
        return insertPage(*w, given, caller, name, name);
    case PageInsertCaller::TaskTemplate:
        return insertPage(*w, given, caller, kTemplatePageName, name);
    }
    return false;
}

void IndstSide2Click()
{
    if (StartFormVisible())
        return;
    InsertNewPage(PageInsertCaller::General, core::TranslateText(QStringLiteral("Ny side")), true, false);
}

void ConnectPageInsertCommands(QWidget *form)
{
    QObject::connect(MainMenuItem(form, "IndstSide2"), &QAction::triggered, form, [] { IndstSide2Click(); });
}

} // namespace quorelle::editor
