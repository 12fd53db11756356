/*
 * Answers what is selected in the main window, finds and selects controls by name, and builds the
 * short labels that show an object to the author. The tests for a kind of object share one helper
 * that turns each refused case into an empty name; they then look at the name's first letter, the
 * project document or the text file on disk. No selection is kept here: it lives in the main
 * window, and only SelectObjectByName changes it.
 */
#include "editor/common/object_selection.h"

#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace quorelle::editor {

namespace {

/// The name of the selected object, or empty when the tests must answer false.
QString selectedObjectName()
{
    // Callers rely on the empty result: startsWith is false on it, and a name that is not empty
    // proves that mainWindow() is not null, so they may dereference it.
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return QString();
    const QWidget *ctrl = w->SelectObject().Ctrl;
    if (!ctrl || ctrl == w->Siden())
        return QString();
    return ctrl->objectName();
}

bool selectedNameStartsWith(QLatin1Char first)
{
    return selectedObjectName().startsWith(first);
}

/// The text file of a speech bubble or label picture, or empty for any other object.
QString labelTextFile(MainWindowServices &w, const QString &name)
{
    // The name comes from the project file: only a single path component may reach the disk.
    if (!name.startsWith(QLatin1Char('B')) || !core::isSafePathComponent(name))
        return {};
    // Projects made on Windows may spell the folder and file in any letter case.
    const QString text = core::resolvePath(w.DataFolder(), QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
    return QFileInfo(text).isFile() ? text : QString();
}

/// The first line of an object's text, as short as a list row has room for.
QString shortShownText(const QString &text)
{
    // Runs of blanks are collapsed, and a text that opens with an empty line gives an empty
    // result.
    QString line = text.section(QLatin1Char('\n'), 0, 0).simplified();
    constexpr int kLongest = 24;
    // The ellipsis counts towards the limit: a line of 30 characters keeps its first 23 and ends
    // up 24 long, while one of exactly 24 stays whole.
    if (line.size() > kLongest)
        line = line.left(kLongest - 1) + QChar(0x2026);
    return line;
}

} // namespace

bool IsImageSelected()
{
    return selectedNameStartsWith(QLatin1Char('B'));
}

bool IsLabelImageSelected()
{
    const QString name = selectedObjectName();
    return !name.isEmpty() && !labelTextFile(*mainWindow(), name).isEmpty();
}

bool IsTextFieldSelected()
{
    return selectedNameStartsWith(QLatin1Char('T'));
}

bool IsButtonSelected()
{
    return selectedNameStartsWith(QLatin1Char('K'));
}

bool IsFlashSelected()
{
    return selectedNameStartsWith(QLatin1Char('F'));
}

bool IsVideoSelected()
{
    return selectedNameStartsWith(QLatin1Char('V'));
}

bool IsGifSelected()
{
    return selectedNameStartsWith(QLatin1Char('G'));
}

bool IsShapeSelected()
{
    const QString name = selectedObjectName();
    // The letter is tested first, so an empty name never reaches the lookup; the letter alone is
    // not enough, the kind must also be a shape.
    return name.startsWith(QLatin1Char('Q'))
        && core::ObjectKindFromName(name, mainWindow()->ProjectIni()) == QLatin1String("shape");
}

bool IsHotspotSelected()
{
    const QString name = selectedObjectName();
    return !name.isEmpty() && core::IsHotspotName(name, mainWindow()->ProjectIni());
}

bool IsPageSelected()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return false;
    const QWidget *ctrl = w->SelectObject().Ctrl;
    return ctrl && ctrl == w->Siden();
}

bool IsAnyObjectSelected()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return false;
    const QWidget *ctrl = w->SelectObject().Ctrl;
    return ctrl && ctrl != w->Siden() && ctrl != w->Frem() && ctrl != w->Tilbage();
}

bool FindMainFormControl(const QString &name, QObject **control)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return false;
    const QList<QObject *> components = w->components();
    for (QObject *component : components) {
        if (component->objectName() == name) {
            // The pointer may be null when a caller only wants to know that the name exists.
            if (control)
                *control = component;
            return true;
        }
    }
    return false;
}

QWidget *MainFormWidget(const QString &name)
{
    QObject *found = nullptr;
    // A component of that name that is not a widget gives null; the search does not go on to a
    // later one.
    return FindMainFormControl(name, &found) ? qobject_cast<QWidget *>(found) : nullptr;
}

QString ObjectShownText(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing() || name.isEmpty())
        return {};
    // A caption in the project document wins; the object list is walked only when there is none,
    // and only a text edit yields text. For a name not on the list the walk ends on null, which
    // the cast below allows for.
    QString text = w->ProjectIni().readString(name, QStringLiteral("Caption"), QString());
    if (text.isEmpty()) {
        PMyObject node = w->FirstObject();
        while (node && node->Navn != name)
            node = node->PNext;
        if (auto *field = node ? qobject_cast<QTextEdit *>(node->AObject) : nullptr)
            text = field->toPlainText();
    }
    // A new button's prompt says nothing about the object.
    if (text.section(QLatin1Char('\n'), 0, 0).simplified()
        == core::TranslateText(QStringLiteral("Dobbeltklik for at ændre tekst og farve")))
        return {};
    // Shortened only after the comparison above, which needs the whole line: the Danish prompt has
    // 39 characters and would be cut to 24.
    return shortShownText(text);
}

namespace {

/// The kind of a page object in the author's words, or nothing for a name that is not one
/// (the page, the arrows).
QString objectKindShown(const QString &name, MainWindowServices &w)
{
    const core::IniDocument &doc = w.ProjectIni();
    // One or two capitals, digits, S, digits: "B12S3" passes, "Frem" does not.
    static const QRegularExpression objectName(QStringLiteral("^[A-Z]{1,2}\\d+S\\d+$"));
    if (!objectName.match(name).hasMatch())
        return {};
    static const struct {
        const char *kind;
        const char *danish;
    } words[] = {{"billede", "Billede"}, {"tekst", "Tekstfelt"}, {"knap", "Knap"}, {"shape", "Figur"},
                 {"hotspot", "Hotspot"}, {"gif", "Gif"},      {"video", "Video"}, {"flash", "Flash"}};
    const QString kind = core::ObjectKindFromName(name, doc);
    // Tested before the table, which would call a speech bubble a plain picture.
    if (kind == QLatin1String("billede") && !labelTextFile(w, name).isEmpty())
        return core::TranslateText("Taleboble");
    for (const auto &word : words)
        if (kind == QLatin1String(word.kind))
            return core::TranslateText(word.danish);
    return {};
}

} // namespace

QString ObjectLabel(const QString &name)
{
    const QString text = ObjectShownText(name);
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

QString ObjectListLabel(const QString &name)
{
    MainWindowServices *w = mainWindow();
    QString text = ObjectShownText(name);
    const QString kind = w && !w->Closing() ? objectKindShown(name, *w) : QString();
    // A speech bubble is known by what its own text says.
    QTextDocument bubble;
    // The file is looked for only when caption and text field gave nothing. If loading fails or
    // the first line is blank, the text stays empty and the source file name is tried below.
    if (const QString file = text.isEmpty() && w && !w->Closing() ? labelTextFile(*w, name) : QString();
        !file.isEmpty() && core::loadRichTextFile(file, &bubble))
        text = shortShownText(bubble.toPlainText());
    // Gives, for example, B3S1 Billede kat.png, or K2S1 Knap "Start" when there is shown text.
    QString label = kind.isEmpty() ? name : name + QLatin1Char(' ') + kind;
    if (!text.isEmpty())
        return label + QStringLiteral(" \"") + text + QLatin1Char('"');
    // A picture is known by the file it was made from.
    const QString picture = w && !w->Closing() ? w->ProjectIni().readString(name, QStringLiteral("SourceName"), QString()) : QString();
    return picture.isEmpty() ? label : label + QLatin1Char(' ') + picture;
}

QString ObjectLabels(const QString &names)
{
    QStringList labels;
    // Repeated blanks are skipped, so a list of blanks alone yields no labels and comes back
    // unchanged.
    for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        labels << ObjectLabel(name);
    return labels.isEmpty() ? names : labels.join(QLatin1Char(' '));
}

QString SelectedObjectName()
{
    MainWindowServices *w = mainWindow();
    // Unlike the helper selectedObjectName, whose name differs only in its first letter, this also
    // answers for the page and while the program is closing.
    return w && w->SelectObject().Ctrl ? w->SelectObject().Ctrl->objectName() : QString();
}

QWidget *FindSpellButton()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return nullptr;
    const core::IniDocument &doc = w->ProjectIni();
    const QList<QObject *> components = w->components();
    for (QObject *component : components) {
        const QString name = component->objectName();
        if (name.isEmpty())
            continue;
        // The first match ends the search: if it is not a widget, the result is null.
        if (doc.readString(name, QStringLiteral("Function"), QString()) == QLatin1String("ttt:spellbtn"))
            return qobject_cast<QWidget *>(component);
    }
    return nullptr;
}

bool SelectObjectByName(const QString &name, QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return false;

    QWidget *found = nullptr;
    if (name.isEmpty()) {
        found = control;
    } else {
        for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
            if (node->Navn == name) {
                found = node->AObject;
                break;
            }
        }
        // The arrows are tried only when the object list gave no control for the name.
        if (!found && name == QLatin1String("Frem"))
            found = w->Frem();
        else if (!found && name == QLatin1String("Tilbage"))
            found = w->Tilbage();
    }
    if (!found)
        return false;

    // Reached only once a control is known, so a failed call leaves the old selection whole. The
    // tag is cleared along with it, or it would still name the page or link selected before.
    TSelectObject &selection = w->SelectObject();
    selection.Ctrl = found;
    selection.sTag.clear();
    return true;
}

} // namespace quorelle::editor
