#include "core/project/command_line_project.h"

#include "support/folder_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(ParseCommandLineProject, JoinsSplitParametersAndSplitsThePath)
{
    const struct
    {
        QStringList parameters;
        const char *folder;
        const char *name;
        const char *ext;
    } cases[] = {
        {{}, "", "", ""},
        {{QStringLiteral("/home/ida/Spil.qtb")}, "/home/ida/", "Spil", ".qtb"},
        // The shell split a path with a blank into two parameters.
        {{QStringLiteral("C:\\Mine"), QStringLiteral("projekter\\Spil.qtb")}, "C:\\Mine projekter\\", "Spil", ".qtb"},
        {{QStringLiteral("/home/ida/Mine"), QStringLiteral("projekter/Spil.qtb")}, "/home/ida/Mine projekter/", "Spil", ".qtb"},
        {{QStringLiteral("/home/søren/Æbler og pærer/Frugt.QTP")}, "/home/søren/Æbler og pærer/", "Frugt", ".QTP"},
        // A bare file name keeps no leading blank from the join.
        {{QStringLiteral("Spil.qtb")}, "", "Spil", ".qtb"},
        {{QStringLiteral("/tmp/billede.jpeg")}, "/tmp/", "billede.", ".jpeg"}, // the last four characters go, whatever they are
        {{QStringLiteral("/tmp/x.y/README")}, "/tmp/x.y/", "RE", ""},
        {{QStringLiteral("/a/b/")}, "/a/b/", "", ""},
    };
    for (const auto &c : cases) {
        const CommandLineProject p = parseCommandLineProject(c.parameters);
        SCOPED_TRACE(c.parameters.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(p.folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(p.name, QString::fromUtf8(c.name));
        EXPECT_EQ(p.ext, QString::fromUtf8(c.ext));
    }
}

namespace {

using quorelle::test::InFolder;

// A relative path kept as given names another file once the current folder changes.
TEST(AbsoluteProjectPath, RelativePathsAreMadeAbsoluteAndLinksFollowed)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a/b")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/rigtig")));
    QFile project(root + QStringLiteral("/rigtig/Spil.qtb"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/rigtig/Spil.qtb"), root + QStringLiteral("/a/Genvej.qtb")));

    InFolder here(root + QStringLiteral("/a/b"));
    const struct
    {
        QString given;
        QString expected;
    } cases[] = {
        {QStringLiteral("../../rigtig/Spil.qtb"), root + QStringLiteral("/rigtig/Spil.qtb")},
        {QStringLiteral("./../x/../Ny.qtb"), root + QStringLiteral("/a/Ny.qtb")},
        {QStringLiteral("Ny.qtb"), root + QStringLiteral("/a/b/Ny.qtb")},
        // A link stands for the file it names: the data folder lies beside that file.
        {QStringLiteral("../Genvej.qtb"), root + QStringLiteral("/rigtig/Spil.qtb")},
        {root + QStringLiteral("/a/Genvej.qtb"), root + QStringLiteral("/rigtig/Spil.qtb")},
        {root + QStringLiteral("/a/./b/../Ny.qtb"), root + QStringLiteral("/a/Ny.qtb")},
        {QStringLiteral("../"), root + QStringLiteral("/a/")},
        // A drive path names nothing here and is left for the start-up to refuse.
        {QStringLiteral("C:\\Mine projekter\\Spil.qtb"), QStringLiteral("C:\\Mine projekter\\Spil.qtb")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(absoluteProjectPath(c.given), c.expected) << qPrintable(c.given);
}

} // namespace
