/*
 * Renames one file over another through the C library, with both paths in Qt's file-name encoding.
 */
#include "core/replace_file.h"

#include <QFile>

#include <cstdio>

namespace quorelle::core {

bool ReplaceFile(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace quorelle::core
