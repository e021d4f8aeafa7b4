/*
 * Collects the picture recipes into one list and paints square textures pixel by pixel.
 */
#include "pictures.hpp"

namespace pzq::picture {

PictureList allPictures() {
  PictureList list;
  addSurfaces(list);
  addFaces(list);
  addIcons(list);
  addPrint(list);
  return list;
}

Image paintTile(int size, const std::function<Rgba(double u, double v)>& paint) {
  Image img(size, size);
  // Samples pixel centres, so u and v stay strictly between 0 and 1.
  img.fillAll([&](int x, int y) { return paint((x + 0.5) / size, (y + 0.5) / size); });
  return img;
}

}  // namespace pzq::picture
