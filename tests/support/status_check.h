#pragma once

#include "core/base/status.h"

#include <gtest/gtest.h>

namespace quorelle::test {

/// A step's Status for ASSERT_TRUE: `ASSERT_TRUE(test::Succeeded(doc.load(file)))` fails with the
/// step as written and what the Status says went wrong, so a set-up that failed is named
/// rather than met later as a puzzling result.
inline ::testing::AssertionResult Succeeded(const core::Status &status)
{
    if (status.ok())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failed = ::testing::AssertionFailure();
    failed << status.message().toStdString();
    if (!status.details().isEmpty())
        failed << " (" << status.details().toStdString() << ')';
    if (!status.filePath().isEmpty())
        failed << ": " << status.filePath().toStdString();
    return failed;
}

} // namespace quorelle::test
