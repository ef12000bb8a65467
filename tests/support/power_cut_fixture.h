// support/power_cut_fixture.h
//
// The verdict of a power-cut test: the number of cut points and losses on
// standard output ("[power cut] <name>: ..."), so a run shows how much was
// tried, a failure when fewer than `atLeast` points were cut (the scenario
// wrote less than it should), and one failure for each loss named.

#pragma once
#include <string_view>

#include "support/power_cut_loop.h"

namespace support {

void expectNoLoss(std::string_view name, const PowerCutReport& report, int atLeast);

}  // namespace support
