#include "editor/packaging/html_page_writer.h"

#include "editor/packaging/html_drawings.h"

namespace quorelle::editor {

HtmlPageWriter::~HtmlPageWriter() = default;

core::Status HtmlPageWriter::WriteHtmlPage(const QString &page, WebPageContext &context)
{
    // One writer for the whole run: a video moved for one object's link page is found
    // again by the next object linking it.
    static HtmlPackElements elements;
    const core::Status written = core::WriteHtmlPage(page, context, elements);
    const QList<core::Status> pictures = elements.takeFailedWrites();
    if (!written)
        qWarning("The web page %s was not written: %s", qUtf8Printable(page), qUtf8Printable(written.details()));
    return !pictures.isEmpty() ? pictures.first() : written;
}

HtmlPageWriter &htmlPageWriter()
{
    static HtmlPageWriter writer;
    return writer;
}

} // namespace quorelle::editor
