#pragma once
// Form1, the one window: its controls as its handlers reach them, one accessor per control id in
// stored order, and its four handlers.

#include <cstdint>

#include "WindowCode.h"
#include "objects/CommandButton.h"
#include "objects/PictureBox.h"
#include "objects/Window.h"
#include "services/HandlerFrame.h"

namespace birlo::form1 {

using runtime::Accessor;
using runtime::CommandButton;
using runtime::PictureBox;
using runtime::WindowArgument;

inline constexpr Accessor<PictureBox> toponly{1};
inline constexpr Accessor<PictureBox> naked{2};
inline constexpr Accessor<CommandButton> offnappy{3};
inline constexpr Accessor<PictureBox> nappytop{4};
inline constexpr Accessor<PictureBox> nappy{5};
inline constexpr Accessor<PictureBox> bottomtop{6};
inline constexpr Accessor<PictureBox> bottoms{7};
inline constexpr Accessor<CommandButton> offpants{8};
inline constexpr Accessor<CommandButton> offtop{9};
inline constexpr Accessor<PictureBox> pic{10};

std::int32_t Form_Load(WindowArgument argument);
std::int32_t offnappy_Click(WindowArgument argument);
std::int32_t offpants_Click(WindowArgument argument);
std::int32_t offtop_Click(WindowArgument argument);

}  // namespace birlo::form1

// The project description points the runtime here.
extern "C" const birlo::runtime::WindowCode Form1Code;
