#pragma once

#include "core/project/ini_document.h"
#include "support/test_project.h"
#include "viewer/base/viewer_state.h"
#include "viewer/objects/viewer_highlight.h"

#include <gtest/gtest.h>

namespace quorelle::viewer::test {

/// A project document from inline INI text, with no file behind it.
inline core::IniDocument iniFromText(const char *text)
{
    core::IniDocument doc;
    doc.loadFromBytes(QByteArray(text));
    return doc;
}

/// A fresh Viewer state, and the project of a TestProject opened in it as the command
/// line would open it.
class ViewerTest : public ::testing::Test
{
protected:
    // The page engine's action test outlives the window it was installed with.
    void SetUp() override
    {
        resetViewerState();
        setObjectActionTest(nullptr);
    }
    void TearDown() override
    {
        resetViewerState();
        setObjectActionTest(nullptr);
    }

    static void openProject(const quorelle::test::TestProject &project)
    {
        ViewerState &state = viewerState();
        state.ProjectFolder = project.folder();
        state.ProjectName = project.name();
        state.ProjectExt = QStringLiteral(".qtb");
        state.ProjectIni = core::IniDocument(project.projectFile());
    }

    /// Writes the page-list files: names to tekster/sn.qtt, numbers to tekster/st.qtt.
    static void writePageList(const quorelle::test::TestProject &project, const QByteArray &names,
                              const QByteArray &numbers)
    {
        project.writeDataFile(QStringLiteral("tekster/sn.qtt"), names);
        project.writeDataFile(QStringLiteral("tekster/st.qtt"), numbers);
    }
};

} // namespace quorelle::viewer::test
