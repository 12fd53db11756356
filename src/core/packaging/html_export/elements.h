#pragma once

#include "core/packaging/html_export/page_writer.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorelle::core {

/// The parts of a button caption between "<br>": one trailing "~" dropped, every " ~" and
/// "~" a line break, each part HTML-escaped. "Ja~" gives "Ja", "a ~b" and "a~b" "a<br>b".
QString WebButtonCaption(const QString &caption);

/// A CSS font-family value for a stored font name: the name as a quoted CSS string, the
/// misspelt "Ariel" (any case) written "Arial", and Arial followed by its metric twin and
/// the generic family so that a machine without Arial still shows the text alike.
QString WebFontFamily(const QString &storedName);

/// The lines of a text field's text file read as plain text (rich text or plain text, as
/// the editor's text box reads it); empty when there is no readable file.
QStringList TextFileLinesAsPlainText(const QString &path);

/// `fl.js` of a linked picture folder: `listFiles`, `readCaption` and `getSoundFile` for
/// the folder `dir`, its files (in order), their captions and the files with a sound.
/// Every text is a JavaScript string escaped as the settings script escapes it.
QStringList FolderViewerScriptLines(const QString &dir, const QStringList &files, const QHash<QString, QString> &captions,
                                    const QStringList &withSound);

/// The element writers of every object kind of a web page and the pages of their links.
/// The drawings (text fields and shapes as pictures) and the conversion of a linked
/// folder's videos need the program's screen and converter: a subclass gives them.
class WebObjectElements : public HtmlObjectElements
{
public:
    /// `templateFolder`: where `vlinktemplate.htm`, `y2template2.htm` and `fvtemplate.htm`
    /// lie (with "/"); empty for the installed `web/` folder.
    explicit WebObjectElements(QString templateFolder = QString());

    void writeTextEntry(HtmlPageInProgress &page, const QString &object) override;
    void writeLabel(HtmlPageInProgress &page, const QString &object) override;
    void writeVideo(HtmlPageInProgress &page, const QString &object) override;
    void writeLineReader(HtmlPageInProgress &page, const QString &object) override;
    void writeButton(HtmlPageInProgress &page, const QString &object) override;
    /// The shape's picture element after drawShape() made its picture.
    void writeShape(HtmlPageInProgress &page, const QString &object) override;
    void writeLinkPages(HtmlPageInProgress &page, const QString &object) override;

    /// The single link writers, each acting only on its own kind of `ExeFile`. True when a
    /// page (or, for a PDF, the copy) was written.
    bool writeVideoLinkPage(HtmlPageInProgress &page, const QString &object);
    bool writePdfLink(HtmlPageInProgress &page, const QString &object);
    bool writeVideoServicePage(HtmlPageInProgress &page, const QString &object);
    bool writeFolderLinkPage(HtmlPageInProgress &page, const QString &object);

protected:
    /// Draws `pages/data/<object>.png` of a shape; the base draws nothing.
    virtual void drawShape(HtmlPageInProgress &page, const QString &object);
    /// Converts the videos of a linked folder in the package (`folder`, with "/") to ".mp4",
    /// `source` being the same folder in the project. The base converts nothing.
    virtual void convertFolderVideos(HtmlPageInProgress &page, const QString &folder, const QString &source);
    /// Progress of a long step: a label and position k of count (count 0 ends it).
    virtual void folderProgress(const QString &label, qsizetype k, qsizetype count);

private:
    QString templateFile(const QString &name) const;
    QStringList readTemplate(HtmlPageInProgress &page, const QString &name) const;

    QString templateFolder_;
    /// Linked videos already moved to an object's own name: the package file they were
    /// moved from (without extension) to that object's "Vlink" name.
    QHash<QString, QString> movedVideos_;
};

} // namespace quorelle::core
