// The picture recipes: one per asset file, seeded from its own path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image.hpp"
#include "noise.hpp"

namespace pzq::picture {

struct Picture {
  std::string path;         // under the assets folder; ".png" or ".jpg"
  std::string description;  // one line, for tools/README.md and --list
  std::function<Image(Noise&)> make;
};
using PictureList = std::vector<Picture>;

void addSurfaces(PictureList& list);  // tileable world textures and the blood decal
void addFaces(PictureList& list);     // the intruder's two faces
void addIcons(PictureList& list);     // ending icons, reticles, the dialogue advance icon
void addPrint(PictureList& list);     // studio card, takeaway menu, newspaper

PictureList allPictures();

// A square texture painted per pixel from tile coordinates u, v in [0, 1).
Image paintTile(int size, const std::function<Rgba(double u, double v)>& paint);

}  // namespace pzq::picture
