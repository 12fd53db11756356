#pragma once

#include "core/project/ini_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::editor {

/// The per-user store of object templates: `template.ini` in the templates folder and the
/// media, sound and text files of each template, named by its number. Every change is
/// written to `template.ini` at once. Nothing in the store refers to a project's folder.
class TemplateStore
{
public:
    /// Opens the store in `folder` (made when missing); by default the per-user templates
    /// folder.
    explicit TemplateStore(const QString &folder = QString());

    QString folder() const { return m_folder; }
    core::IniDocument &ini() { return m_ini; }
    const core::IniDocument &ini() const { return m_ini; }

    /// `MaxObjID` of section `Reg`, 0 when absent.
    int MaxObjID() const;

    /// One template as the list shows it.
    struct Row
    {
        int number = 0;
        QString caption;    ///< `UserObjName`, default "xx"
        QString objectName; ///< `Name`, default "xxx"
    };
    /// The templates from 0 to `MaxObjID` that have `UserObjName`, in number order.
    QList<Row> rows() const;
    /// The first template (0 to `MaxObjID`) whose `UserObjName` is exactly the caption.
    std::optional<int> findByCaption(const QString &caption) const;
    /// True when the store holds N.txt: a saved picture is a speech bubble.
    bool hasTextFile(int number) const;
    /// The kind icon number of a template (by its `Name` and its text file).
    int iconIndex(int number) const;

    /// What a save reads of the open project.
    struct Project
    {
        core::IniDocument *document = nullptr;
        QString dataFolder; ///< ends with "/"
        QString name;       ///< the project's name, the start of a new `ProID`
        int currentPage = 0;
        /// A random number from 0 to bound − 1 (the `ProID` suffix).
        std::function<int(int bound)> random;
    };
    /// Saves the object's section, sounds, media and text files and links as template
    /// number `MaxObjID` + 1 under the caption; returns the number. An object name that
    /// is not one path component is refused (nullopt).
    std::optional<int> save(const QString &objectName, const QString &caption, const Project &project);

    /// Deletes template N: its section and its media and text files. Its sound files and
    /// link sections stay (a later save under the number clears them). When no template
    /// is left, `MaxObjID` goes, so numbering starts again at 1.
    void remove(int number);

    /// Copies template N into the new object X of the project: every key but `UndoType`,
    /// the event sounds (never overwriting), and the text field's links (their sections
    /// "L" + X + "_" + link and their sounds). The project document is not written.
    void copyInto(int number, const QString &newObject, core::IniDocument &project,
                  const QString &dataFolder) const;

    /// The store file of template N with the extension when it exists, else empty.
    QString existingFile(int number, const QString &suffixAndExtension) const;
    /// The one video file of a video template: the first that exists in the order the
    /// page loader tries extensions, so that one object is inserted, showing the file the
    /// project will play.
    QString videoFile(int number) const;
    /// The one movie file of a Flash template: N.flv, else N.swf (the page loader's order).
    QString flashFile(int number) const;

    /// The keys removed from a saved section: event links to other objects or timelines of
    /// the page, and the page number.
    static const QStringList &removedKeys();

private:
    void flush();
    void copyFile(const QString &source, const QString &target, bool overwrite) const;
    void copySounds(const QString &sourceFolder, const QString &sourceStem,
                    const QString &targetFolder, const QString &targetStem,
                    const QStringList &suffixes, const QStringList &extensions) const;
    void clearLeftovers(int number);

    QString m_folder;
    core::IniDocument m_ini;
    /// The message why the file could not be read; while set nothing is written over it.
    QString m_unreadable;
};

} // namespace quorelle::editor
