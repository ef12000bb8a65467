/*
 * Turns a finished report into GoogleTest results through non-fatal checks, so one run shows the
 * count check, the loss total and the kept texts together.
 */
#include "support/power_cut_fixture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace support {

void expectNoLoss(std::string_view name, const PowerCutReport& report, int atLeast) {
    std::cout << "[power cut] " << name << ": " << report.cutPoints << " cut points, "
              << report.losses << " losses\n";
    EXPECT_GE(report.cutPoints, atLeast);
    EXPECT_EQ(report.losses, 0);
    for (const std::string& text : report.lost) {
        ADD_FAILURE() << text;
    }
}

}  // namespace support
