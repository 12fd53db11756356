#include "core/media_listing.h"

#include "support/folder_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;

// A project without a sounds folder is asked about sounds for every object: the missing
// folder is looked for once, and found as soon as it is made.
TEST(MediaListing, MissingFolderIsSoughtAgainOnlyAfterTheDataFolderChanged)
{
    QTemporaryDir data;
    const QString folder = data.path() + QStringLiteral("/");
    test::writeFile(folder + QStringLiteral("billeder/B1S1.png"), "x");
    core::MediaListing listing;
    listing.setPage(folder, 1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(listing.exists(QStringLiteral("lyd"), QStringLiteral("B1S1.wav")));
    EXPECT_TRUE(listing.exists(QStringLiteral("billeder"), QStringLiteral("b1s1.PNG")));
    EXPECT_EQ(listing.listingsRead(), 1);

    test::writeFile(folder + QStringLiteral("Lyd/B1S1.wav"), "x");
    EXPECT_TRUE(listing.exists(QStringLiteral("lyd"), QStringLiteral("B1S1.wav")));
    EXPECT_EQ(listing.listingsRead(), 2);
}
