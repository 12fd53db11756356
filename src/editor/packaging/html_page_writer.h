#pragma once

#include "core/packaging/html_export/page_writer.h"

#include <QString>

namespace quorelle::editor {

using WebPageContext = core::WebPageContext;

/// Writes one page of a project of the HTML package (`WriteHtmlPage`): `index.html` for the
/// first page, `pages/<n>.html` for the others.
class HtmlPageWriter
{
public:
    virtual ~HtmlPageWriter();
    virtual void WriteHtmlPage(const QString &page, WebPageContext &context);
};

/// The page writer the pack window uses.
HtmlPageWriter &htmlPageWriter();

} // namespace quorelle::editor
