#pragma once
// The pictures of the tile sprites MJ_Image(0..135).

#include <cstdint>

#include "common/image_ids.h"
#include "table_window/main_form.h"

namespace table {

// Puts the picture of TileFace `face` on sprite `index` and shows it; its place, size and
// stacking stay. A sprite of 136 or more or a face of 224 or more is ignored; a face
// without a picture (180..223) leaves the old picture, still shown. A negative sprite or
// face raises platform::RuntimeError before anything changes.
void SetMJImage(table_window::MainForm& form, const common::ImageIds& ids, int16_t index, int16_t face);

}  // namespace table
