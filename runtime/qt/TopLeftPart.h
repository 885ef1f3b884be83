#pragma once
// The top-left part of a stored picture as a drawable image, converted row by row straight from
// the stored bytes: no bitmap decoder in between, and nothing converted that is not asked for.

#include <QImage>
#include <QSize>

#include "definition/Bitmap.h"

namespace birlo::runtime::qt {

// The picture's part of the given size from its top-left corner, cut off at the picture's edges,
// in the format the raster paint engine draws from without converting. A null image if there is
// no memory for it.
QImage ConvertTopLeftPart(const definition::Bitmap& stored, QSize part);

}  // namespace birlo::runtime::qt
