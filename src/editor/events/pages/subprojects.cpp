/*
 * Makes projects nested in the open project's data folder, opens them for editing and finds the
 * way back out. Creating one fills a new ini file from the open project's ini, checks it on disk,
 * and then links it from an object or the page and opens it. Editing follows such a link and
 * pushes the path of the project being left on a stack in the settings, and going back pops that
 * stack. Where a link is stored or read depends on the action editor's ActionKey: "LinkMK" means
 * the selected object's section and "LinkSV" the current page's.
 */
#include "editor/events/pages/subprojects.h"

#include "core/base/dialog_service.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/play/event_keys.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "core/project/page_design.h"
#include "core/project/project_name.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/action_editor_state.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/object_writers.h"
#include "editor/project/open_project.h"
#include "editor/project/page_fore_color.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

// The section holds the depth under `level` and one project path per depth, keyed by the depth as
// text. At depth 2, key "0" holds the outermost project and "1" the one between.
const QString kLevelSection = QStringLiteral("QTB_level");
const QString kLevelKey = QStringLiteral("level");

QString subprojectsTranslated(const char *text)
{
    return core::TranslateText(QString::fromUtf8(text));
}

// Without a primary screen the size falls back to 800 x 600, so the ScreenRes fallbacks below have
// usable numbers.
QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

/// The main project's look written into the sub-project file, in the order the program
/// has always written it; a key the main project lacks is left out unless it is one the
/// sub-project always gets.
void writeSubprojectKeys(core::IniDocument &sub, const MainWindowServices &m, const core::IniDocument &main,
                         const QString &name)
{
    // The existence test comes first, so `fallback` is no default for the sub-project: when the
    // main project lacks the key, nothing is written at all.
    const auto copyInt = [&](const char *section, const char *key, int fallback) {
        const QString s = QLatin1String(section), kk = QLatin1String(key);
        if (main.valueExists(s, kk))
            sub.writeInteger(s, kk, main.readInteger(s, kk, fallback));
    };
    const auto copyBool = [&](const char *section, const char *key, bool fallback) {
        const QString s = QLatin1String(section), kk = QLatin1String(key);
        if (main.valueExists(s, kk))
            sub.writeBool(s, kk, main.readBool(s, kk, fallback));
    };
    const QString ab = QStringLiteral("AB");
    copyInt("Projekt", "MainformHeight", 600);
    copyInt("Projekt", "MainformWidth", 800);
    copyBool("Projekt", "TotalScreen", true);
    copyBool("Projekt", "FullScreenWithFrame", false);
    // These three skip the existence test and are written in any case, with what the readers
    // return for the main project. The width given to ReadABSize is the form's, or 800 while there
    // is no form.
    sub.writeInteger(ab, QStringLiteral("size"), core::ReadABSize(main, m.Form() ? m.Form()->width() : 800));
    sub.writeInteger(ab, QStringLiteral("LColor"), core::ReadLColor(main));
    sub.writeInteger(ab, QStringLiteral("RColor"), core::ReadRColor(main));
    copyBool("SideskiftPile", "ShowAllArrows", false);
    // The page canvas's colours as the current page shows them.
    const int fore = PageForeColor();
    // The design serves here for its gradient colour, and even that is just the fallback passed to
    // copyInt.
    const core::PageDesign design = core::ReadPageDesign(main, m.CurrentPage(), m.DataFolder(), fore, 0);
    copyInt("StandardSiden", "ForeColor", fore);
    copyInt("StandardSiden", "GradientColor", int(design.gradientColor));
    copyInt("StandardSiden", "GDFillDirection", 1);
    copyBool("StandardSiden", "OneColor", true);
    copyBool("StandardSiden", "TwoColor", false);
    copyBool("StandardSiden", "Bricks", false);

    // The sub-project's own picture folder with the standard background, never replacing
    // one it already has; a failure leaves the sub-project without it.
    const QString pictures = m.DataFolder() + name + QStringLiteral("/billeder/");
    // Making the picture folder also makes the sub-project's own data folder above it, and mkpath
    // accepts folders that already exist.
    QDir().mkpath(pictures);
    // The two formats are tried independently, so a main project that has both files passes on
    // both.
    for (const char *file : {"StandardbackImage.bmp", "StandardbackImage.png"}) {
        const QString from = core::resolvePath(m.DataFolder(), QStringLiteral("billeder/") + QLatin1String(file));
        if (core::IsProjectDataFile(m.DataFolder(), from) && !QFileInfo::exists(pictures + QLatin1String(file)))
            QFile::copy(from, pictures + QLatin1String(file));
    }

    sub.writeString(QStringLiteral("Projekt"), QStringLiteral("Navn"), name);
    const QSize screen = screenSize();
    copyInt("ScreenRes", "Width", screen.width());
    copyInt("ScreenRes", "Height", screen.height());
    sub.writeBool(QStringLiteral("Projekt"), QStringLiteral("Subproject"), true);
}

/// The project file `ExeFile` of a packed-project link names: a bare name was copied into
/// the data folder, a path with a folder part stands for itself (relative to the project
/// folder when it is not absolute).
QString linkedProjectPath(const MainWindowServices &m, const QString &exeFile)
{
    // Links are stored with backslashes, and the folder test below looks for a forward slash, so
    // the separators are turned first.
    QString path = exeFile;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(path))
        return path;
    // "Quiz.qtp" is looked for in the data folder, while "Main\Quiz.qtp" has a folder part and
    // becomes "Main/Quiz.qtp" below the project folder.
    const QString base = path.contains(QLatin1Char('/')) ? m.ProjectFolder() : m.DataFolder();
    // A sub-project made a moment ago may not be in the resolver's listing yet.
    if (QFileInfo::exists(base + path))
        return base + path;
    return core::resolvePath(base, path);
}

} // namespace

// A missing key reads as 0, the depth of a project that was not reached through
// btnEditSubprojectClick.
int SubprojectLevel()
{
    return core::SettingsIni().readInteger(kLevelSection, kLevelKey, 0);
}

void btnCreateSubprojectClick()
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return;
    QString name;
    QString file;
    // The loop ends with a free name or with a Yes to opening the existing project. A No asks for
    // another name, and a cancelled or empty one leaves the command with nothing written.
    for (;;) {
        const std::optional<QString> typed =
            core::dialogs().input(subprojectsTranslated("Projekt - navn"), subprojectsTranslated("Skriv!!"), QString());
        if (!typed)
            return;
        // Cleaning leaves only letters and digits: the name is one file name inside the
        // data folder, whatever was typed.
        name = core::CleanProjectName(*typed);
        if (name.isEmpty())
            return;
        file = m->DataFolder() + name + QStringLiteral(".qtp");
        if (!QFileInfo::exists(file))
            break;
        if (core::dialogs().question(subprojectsTranslated("Der eksisterer et projekt med det navn. Skal det åbnes??"),
                                     QString(), core::QuestionKeys::YesByDefault))
            break;
    }

    {
        // The block ends the life of `sub` and `check` before OpenProject further down opens the
        // same file.
        core::IniDocument sub(file);
        writeSubprojectKeys(sub, *m, m->ProjectIni(), name);
        // The main project links to the sub-project only once its file is there as written:
        // a link to a file that is missing or half written would open nothing.
        const core::Status written = sub.updateFile();
        QFile check(file);
        // The file is opened only after a successful write and is then compared byte for byte with
        // the document in memory. `why` tells the two failures apart: the write's own details, or
        // a file that reads back differently.
        const bool readsBack = written && check.open(QIODevice::ReadOnly) && check.readAll() == sub.toBytes();
        if (!readsBack) {
            const QString why = !written ? written.details() : QStringLiteral("the file does not read back as written");
            qWarning("Sub-project %s not written: %s", qPrintable(file), qPrintable(why));
            core::dialogs().warning(subprojectsTranslated("Underprojektet kunne ikke gemmes: ") + file +
                                    QStringLiteral("\n") + why);
            return;
        }
    }
    // Set after the check, so a failed creation leaves the mode as it was.
    m->setFollowLinkMode(true);

    // Project "Main" with sub-project "Quiz" gives "Main\Quiz.qtp", a path with a folder part.
    const QString link = m->ProjectName() + QLatin1Char('\\') + name + QStringLiteral(".qtp");
    const QString key = actionEditorState().ActionKey;
    core::IniDocument &ini = m->ProjectIni();
    if (key == QLatin1String("LinkMK") && IsAnyObjectSelected()) {
        const QString section = SelectedObjectName();
        ini.writeString(section, k::MK_2P, link);
        ini.writeInteger(section, k::SkiftTil, core::kSubProjectTarget);
        ini.deleteKey(section, QStringLiteral("ExVideoIV"));
    } else if (key == QLatin1String("LinkSV")) {
        const QString section = core::pageSection(m->CurrentPage());
        ini.writeString(section, k::SideVis_2P, link);
        ini.writeInteger(section, k::SideVisSkiftTil, core::kSubProjectTarget);
    } else {
        // With another action key, or "LinkMK" with no object selected, the sub-project stays on
        // disk without being linked or opened.
        return;
    }
    // The link has to be in the main project's file before OpenProject moves the editor on to the
    // sub-project.
    WriteProjectFile();
    // The object needs a name to live until the function returns, and so through OpenProject. An
    // unnamed temporary would be gone before that call.
    const FollowingLinksWhileEditing following;
    OpenProject(file, -1);
}

void btnEditSubprojectClick()
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->SelectObject().Ctrl)
        return;
    const QString key = actionEditorState().ActionKey;
    QString section;
    if (key == QLatin1String("LinkMK"))
        section = SelectedObjectName();
    else if (key == QLatin1String("LinkSV"))
        section = core::pageSection(m->CurrentPage());
    else
        return;
    const QString exeFile = m->ProjectIni().readString(section, k::ExeFile, QString());
    // A link to something other than a .qtp file, in any letter case, is left alone without a
    // message.
    if (!exeFile.endsWith(QLatin1String(".qtp"), Qt::CaseInsensitive))
        return;
    const QString path = linkedProjectPath(*m, exeFile);
    if (!QFileInfo(path).isFile()) {
        core::dialogs().information(subprojectsTranslated("Underprojektet eksisterer ikke."));
        return;
    }
    // From depth 0 this stores the open project's path under "0" and sets `level` to 1. It runs
    // after the file check, so a missing sub-project leaves the stack untouched, and before
    // OpenProject, while `m` still describes the project being left.
    const int depth = SubprojectLevel();
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeString(kLevelSection, QString::number(depth),
                         m->ProjectFolder() + m->ProjectName() + m->ProjectExt());
    settings.writeInteger(kLevelSection, kLevelKey, depth + 1);
    OpenProject(path, -1);
}

// From level 2 this deletes "2", sets `level` to 1, then reads and deletes "1" and opens the path
// found there. At level 0 both numbers are 0, so the first delete empties the entry, the read
// finds nothing and the result is false.
bool OpenParentProject()
{
    core::SettingsStore &settings = core::SettingsIni();
    const int level = SubprojectLevel();
    settings.deleteKey(kLevelSection, QString::number(level));
    const int parent = std::max(0, level - 1);
    settings.writeInteger(kLevelSection, kLevelKey, parent);
    const QString path = settings.readString(kLevelSection, QString::number(parent), QString());
    // The entry is used up before its path is tested, so a path that no longer leads to a file is
    // not offered a second time.
    settings.deleteKey(kLevelSection, QString::number(parent));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        core::dialogs().information(subprojectsTranslated("Kan ikke finde projektet der linkes til."));
        return false;
    }
    OpenProject(path, -1);
    return true;
}

} // namespace quorelle::editor
