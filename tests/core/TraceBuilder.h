#pragma once
// Expected traces, built step by step from what handlers are meant to do.

#include <string>
#include <vector>

namespace birlo::testing {

using Trace = std::vector<std::string>;

Trace& operator+=(Trace& trace, const Trace& more);
Trace operator+(Trace trace, const Trace& more);

Trace Entry(const std::string& handler);
Trace Exit(const std::string& handler);

// An accessor call and keeping its control.
Trace Reach(int id, const std::string& control);

// pic shows the picture first loaded for `shown`; the test is for outfit box `box`.
Trace OutfitTest(const std::string& box, int boxId, const std::string& shown);
Trace PictureSwitch(const std::string& box, int boxId);
Trace CaptionWrite(const std::string& button, int buttonId, const std::string& caption);
Trace EnabledWrite(const std::string& button, int buttonId, bool enabled);

}  // namespace birlo::testing
