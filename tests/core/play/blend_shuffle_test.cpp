#include "core/play/blend_shuffle.h"

#include "core/base/random_source.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>

using namespace quorelle;

namespace {

// Each row fixes every draw the random source gives: the lowest, the highest allowed, and
// a mixed run. Two names are swapped whatever is drawn; three may come back as they were,
// as the rule allows.
TEST(BlendOrder, DrawsDecideTheOrderAndTwoNamesAlwaysSwap)
{
    struct Case
    {
        const char *what;
        QStringList names;
        QList<int> draws;
        QStringList expected;
    };
    const QStringList two{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList three{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const Case cases[] = {
        {"two, lowest draws", two, {0, 0, 0}, {QStringLiteral("B"), QStringLiteral("A")}},
        {"three, lowest draws", three, {0, 0, 0, 0}, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}},
        {"three, highest draws", three, {1, 1, 1, 1}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"three, mixed", three, {0, 1, 0, 0}, {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}},
        {"one name", {QStringLiteral("A")}, {}, {QStringLiteral("A")}},
    };
    const auto restore = qScopeGuard([] { core::RandomSource::setGenerator({}); });
    for (const Case &c : cases) {
        int next = 0;
        QList<int> bounds;
        core::RandomSource::setGenerator([&](int bound) {
            bounds << bound;
            return next < c.draws.size() ? c.draws.at(next++) : 0;
        });
        EXPECT_EQ(core::BlendOrder(c.names), c.expected) << c.what;
        EXPECT_EQ(next, c.draws.size()) << c.what << ": one draw per round, count + 1 rounds";
        // The last entry is never drawn.
        for (int bound : bounds)
            EXPECT_EQ(bound, c.names.size() - 1) << c.what;
    }
}

} // namespace
