/*
 * Routes QDesktopServices' file URLs to an object's slot while it lives.
 */
#include "support/file_opener.h"

#include <QDesktopServices>

namespace quorelle::test {

FileOpener::FileOpener()
{
    // The slot is looked up by name at run time.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

FileOpener::~FileOpener()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace quorelle::test
