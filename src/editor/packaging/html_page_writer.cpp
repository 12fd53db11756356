#include "editor/packaging/html_page_writer.h"

namespace quorelle::editor {

HtmlPageWriter::~HtmlPageWriter() = default;

void HtmlPageWriter::WriteHtmlPage(const QString &page, WebPageContext &context)
{
    // The elements of labels, text fields, videos, buttons, shapes and line readers, and
    // the link pages, have no writer yet: their objects carry their keys only.
    static core::HtmlObjectElements elements;
    if (const core::Status written = core::WriteHtmlPage(page, context, elements); !written)
        qWarning("The web page %s was not written: %s", qUtf8Printable(page), qUtf8Printable(written.details()));
}

HtmlPageWriter &htmlPageWriter()
{
    static HtmlPageWriter writer;
    return writer;
}

} // namespace quorelle::editor
