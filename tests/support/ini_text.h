#pragma once

#include "core/project/ini_document.h"

namespace quorelle::test {

/// A project document read from the INI text of a test.
inline core::IniDocument iniFromText(const char *text)
{
    core::IniDocument doc;
    doc.loadFromBytes(QByteArray(text));
    return doc;
}

} // namespace quorelle::test
