// Centring a control in its window, as both programs place their closing logo and end panel
// and the editor its "centre" command.

#include "controls/services/center_control.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace quorelle;

TEST(CenterControlInForm, HalvesTruncateAndAnOversizedControlOverhangsEvenly)
{
    const struct
    {
        QSize form, control;
        QPoint at;
    } cases[] = {
        {{400, 300}, {100, 51}, {150, 124}},
        {{800, 600}, {101, 101}, {349, 249}},  // halves truncate toward zero
        {{800, 600}, {1001, 100}, {-100, 250}}, // wider than the form: it overhangs both sides
        {{800, 600}, {100, 701}, {350, -50}},   // taller, the same
    };
    for (const auto &c : cases) {
        QWidget form;
        form.resize(c.form);
        QWidget control(&form);
        control.move(7, 9);
        control.resize(c.control);
        controls::CenterControlInForm(&control, &form);
        EXPECT_EQ(control.pos(), c.at) << c.control.width() << "x" << c.control.height();
    }
}
