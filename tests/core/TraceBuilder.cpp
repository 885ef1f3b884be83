/*
 * Builds expected traces as vectors of record lines: each helper returns the lines one step of a
 * handler records, and tests join them with + in the order the handler runs.
 */
#include "TraceBuilder.h"

namespace birlo::testing {

Trace& operator+=(Trace& trace, const Trace& more) {
  trace.insert(trace.end(), more.begin(), more.end());
  return trace;
}

// The left operand is taken by value, so + appends to a copy and leaves both operands as they
// were.
Trace operator+(Trace trace, const Trace& more) {
  return trace += more;
}

Trace Entry(const std::string& handler) {
  // A handler keeps a reference to Form1 from its entry to its exit.
  return {"register " + handler, "add reference Form1"};
}

Trace Exit(const std::string& handler) {
  return {"release Form1", "unregister " + handler};
}

Trace Reach(int id, const std::string& control) {
  return {"accessor " + std::to_string(id), "keep " + control};
}

Trace OutfitTest(const std::string& box, int boxId, const std::string& shown) {
  // Both pictures are read, converted to handles and compared; every object and variant is
  // released whether or not they match.
  return Reach(10, "pic") + Trace{"get picture on pic"} + Reach(boxId, box) +
         Trace{
             "get picture on " + box,
             "late-bound get 0 of picture of " + box,
             "convert handle of " + box,
             "late-bound get 0 of picture of " + shown,
             "convert handle of " + shown,
             "release objects: pic, " + box + ", picture of " + box + ", picture of " + shown,
             "release variants: handle of " + box + ", handle of " + shown,
         };
}

Trace PictureSwitch(const std::string& box, int boxId) {
  return Reach(10, "pic") + Reach(boxId, box) +
         Trace{
             "get picture on " + box,
             "set picture on pic: picture of " + box,
             "release objects: " + box + ", picture of " + box + ", pic",
         };
}

Trace CaptionWrite(const std::string& button, int buttonId, const std::string& caption) {
  return Reach(buttonId, button) +
         Trace{"set caption on " + button + ": " + caption, "release object " + button};
}

Trace EnabledWrite(const std::string& button, int buttonId, bool enabled) {
  // True is recorded as -1 and false as 0.
  return Reach(buttonId, button) + Trace{"set enabled on " + button + ": " + (enabled ? "-1" : "0"),
                                         "release object " + button};
}

}  // namespace birlo::testing
