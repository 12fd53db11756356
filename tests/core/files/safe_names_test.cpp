/*
 * Runs a table of names through the yes/no check, the form that returns the name as an optional
 * and the form that joins it to a folder, so that the three cannot come to disagree. Two smaller
 * tests pin how the join treats a slash at the end of the folder and which beginnings count as a
 * drive letter. The functions work on text alone, so no file or folder is needed.
 */
#include "core/files/safe_names.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

// Names from files that travel between people must never reach outside their folder.
TEST(SafeNames, OnlyOneComponentPasses)
{
    // A colon is refused only behind a single leading letter: "klokken 12:30" passes, "C:" and
    // "c:evil" do not. "..." is an ordinary name, since only one or two dots alone mean a folder.
    // The backslash is refused too, although Linux allows it in a name.
    struct Case { QString name; bool safe; };
    const Case cases[] = {
        {QStringLiteral("B1S1"), true},
        {QStringLiteral("Side 12"), true},
        {QStringLiteral("Ærø og Åse's \"billede\""), true},
        {QStringLiteral("$HOME"), true},
        {QStringLiteral("navn.med.punkter.png"), true},
        {QStringLiteral("..."), true},
        {QStringLiteral(".skjult"), true},
        {QStringLiteral("klokken 12:30"), true},
        {QStringLiteral("~"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../etc"), false},
        {QStringLiteral("..\\..\\Windows"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("/"), false},
        {QStringLiteral("\\"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("\\\\server\\share"), false},
        {QStringLiteral("C:"), false},
        {QStringLiteral("c:evil"), false},
        {QStringLiteral("Z:\\x"), false},
        {QStringLiteral("navn/"), false},
        {QString(QStringLiteral("før")) + QChar(0) + QStringLiteral("efter"), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isSafePathComponent(c.name), c.safe) << c.name.toStdString();
        EXPECT_EQ(safePathComponent(c.name).has_value(), c.safe) << c.name.toStdString();
        const std::optional<QString> child = safeChildPath(QStringLiteral("/p/lyd"), c.name);
        EXPECT_EQ(child.has_value(), c.safe) << c.name.toStdString();
        // The expectation above does not end the loop when it fails, so the optional is tested
        // before it is read.
        if (child)
            EXPECT_EQ(*child, QStringLiteral("/p/lyd/") + c.name);
    }
}

TEST(SafeNames, ChildPathJoinsWithOneSeparator)
{
    // A refused name would give an empty string here, which fails the comparison rather than
    // reading an empty optional.
    EXPECT_EQ(safeChildPath(QStringLiteral("/p/"), QStringLiteral("x")).value_or(QString()), QStringLiteral("/p/x"));
    EXPECT_EQ(safeChildPath(QStringLiteral("/p"), QStringLiteral("x")).value_or(QString()), QStringLiteral("/p/x"));
}

TEST(SafeNames, DriveLetterOnlyInFront)
{
    EXPECT_TRUE(startsWithDriveLetter(QStringLiteral("C:\\Programmer")));
    EXPECT_TRUE(startsWithDriveLetter(QStringLiteral("d:")));
    EXPECT_FALSE(startsWithDriveLetter(QStringLiteral("1:")));
    // Only the plain letters count: a Danish letter before the colon is no drive, and in "ab:c"
    // the colon comes one place too late.
    EXPECT_FALSE(startsWithDriveLetter(QStringLiteral("Æ:")));
    EXPECT_FALSE(startsWithDriveLetter(QStringLiteral("ab:c")));
    EXPECT_FALSE(startsWithDriveLetter(QStringLiteral("C")));
}
