#include "editor/packaging/html_page_writer.h"

namespace quorelle::editor {

HtmlPageWriter::~HtmlPageWriter() = default;

void HtmlPageWriter::WriteHtmlPage(const QString &page, WebPageContext &context)
{
    // The page files come with the page writer; until then a package holds the template,
    // the media, the arrows and the settings script.
    Q_UNUSED(page);
    Q_UNUSED(context);
}

HtmlPageWriter &htmlPageWriter()
{
    static HtmlPageWriter writer;
    return writer;
}

} // namespace quorelle::editor
