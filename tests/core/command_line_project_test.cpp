#include "core/command_line_project.h"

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
