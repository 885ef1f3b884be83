#pragma once
// The drawable image of a picture object, decoded from its stored bitmap the first time the
// picture is drawn and kept with the picture, so every box that shows it shares one image.

#include <QImage>

#include "objects/Picture.h"

namespace birlo::runtime::qt {

const QImage& DecodedImageOf(Picture& picture);

}  // namespace birlo::runtime::qt
