#pragma once

#include "core/project/ini_document.h"

#include <QString>

#include <gtest/gtest.h>

namespace quorelle::test {

/// The editor saves the project the Viewer plays: a page the Viewer's copy lacks, and a
/// caption changed. A write of the Viewer's copy must keep both.
inline void editorSavesMeanwhile(const QString &projectFile)
{
    core::IniDocument editor(projectFile);
    editor.writeString(QStringLiteral("Side9"), QStringLiteral("Objstr"), QStringLiteral("K1S9"));
    editor.writeString(QStringLiteral("K1S9"), QStringLiteral("Caption"), QStringLiteral("Fra editoren"));
    ASSERT_TRUE(editor.updateFile().ok());
}

inline bool editorsSaveKept(const QString &projectFile)
{
    const core::IniDocument onDisk(projectFile);
    return onDisk.readString(QStringLiteral("Side9"), QStringLiteral("Objstr"), QString()) == QLatin1String("K1S9")
           && onDisk.readString(QStringLiteral("K1S9"), QStringLiteral("Caption"), QString()) == QLatin1String("Fra editoren");
}

} // namespace quorelle::test
