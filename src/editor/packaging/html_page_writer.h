#pragma once

#include "core/packaging/html_export/page_writer.h"

#include <QString>

namespace quorelle::editor {

using WebPageContext = core::WebPageContext;

/// Writes one page of a project of the HTML package (`WriteHtmlPage`): `index.html` for the
/// first page, `pages/<n>.html` for the others. Fails, with the file and the reason, when the
/// page or a picture drawn for it could not be written.
class HtmlPageWriter
{
public:
    virtual ~HtmlPageWriter();
    virtual core::Status WriteHtmlPage(const QString &page, WebPageContext &context);
};

/// The page writer the pack window uses.
HtmlPageWriter &htmlPageWriter();

} // namespace quorelle::editor
