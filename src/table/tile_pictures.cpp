/*
 * Loads a tile face's GIF resource onto a sprite, hiding the sprite during the load; indices out
 * of range return unchanged.
 */
#include "table/tile_pictures.h"

#include "common/picture_loaders.h"

namespace table {

void SetMJImage(table_window::MainForm& form, const common::ImageIds& ids, int16_t index, int16_t face) {
    if (index >= 136 || face >= 224) return;
    auto& sprite = form.MJ_Image(index);
    const int16_t id = ids.TilePicIds(face);
    sprite.setVisible(false);
    common::LoadResToControl(id, QStringLiteral("GIF"), sprite);
    sprite.setVisible(true);
}

}  // namespace table
