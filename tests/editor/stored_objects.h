#pragma once

#include "core/project/ini_document.h"

#include <QString>
#include <QStringList>

namespace quorelle::test {

/// The page's object list as stored: [Side page] `Objstr` split at blanks.
inline QStringList storedPageObjects(const core::IniDocument &doc, int page)
{
    return doc.readString(QStringLiteral("Side%1").arg(page), QStringLiteral("Objstr"), QString())
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace quorelle::test
