#pragma once
// Names for the objects and values that appear in a recorded trace: controls by name, pictures
// by the box they were loaded for ("picture of bottomtop"), handles likewise.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "objects/Picture.h"
#include "objects/RuntimeObject.h"
#include "objects/Window.h"
#include "services/Variant.h"

namespace birlo::runtime {

class TraceNames {
 public:
  // Learns the first picture of every box of the window.
  void Learn(const Window& window);

  std::string Object(const RuntimeObject* object) const;
  std::string Handle(std::int32_t handle) const;
  std::string Value(const Variant& value) const;

  // The box the picture was first loaded for; 0 for a picture loaded for none.
  ControlId OriginBox(const Picture& picture) const;

 private:
  struct Box {
    std::string name;
    ControlId id;
  };

  // The name of the box a picture was first loaded for.
  std::string Origin(std::uint32_t handle) const;

  std::unordered_map<std::uint32_t, Box> originByHandle_;
};

}  // namespace birlo::runtime
