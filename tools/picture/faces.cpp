// The intruder's face, painted onto the front of his head: calm while he walks the streets,
// manic once he hunts the player. Both share the same head so the swap reads as one man.
#include <cmath>

#include "pictures.hpp"

namespace pzq::picture {
namespace {

constexpr int kSize = 256;
const Rgba kSkin = rgb(0xC8A890);
const Rgba kShadow = rgb(0x6E5244);

Image head(Noise& n) {
  Image img = paintTile(kSize, [&](double u, double v) {
    // Sallow skin, darker towards the sides of the head, mottled.
    const double side = std::pow(std::fabs(u - 0.5) * 2, 2.5);
    Rgba c = mix(kSkin, kShadow, 0.55 * side + 0.15 * (n.fbm(u, v, 8, 4) - 0.5));
    // Stubble on the jaw and the upper lip.
    if (v > 0.62 && n.hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 1) > 0.72)
      c = mix(c, rgb(0x3A2E28), 0.45);
    return c;
  });
  // Greasy dark hair over the top, its edge ragged.
  img.fill([&](Vec p) { return p.y - (38 + 14 * n.fbm(p.x / kSize, 0.3, 8, 3)); },
           [&](Vec p) { return mix(rgb(0x1A1512), rgb(0x2E2620), n.fbm(p.x / kSize * 4, p.y / kSize, 8, 3)); }, {0, 0},
           {kSize, 70});
  // The nose: a shadowed ridge and two nostrils.
  img.fill(segment({133, 110}, {136, 160}, 7), rgb(0x6E5244, 0.35f), {120, 100}, {150, 170});
  img.fill(ellipse({118, 168}, 7, 4), rgb(0x3A2820, 0.85f), {105, 160}, {130, 176});
  img.fill(ellipse({140, 168}, 7, 4), rgb(0x3A2820, 0.85f), {128, 160}, {152, 176});
  return img;
}

struct EyeStyle {
  double openY;  // half height of the opening
  double iris;   // radius
  double pupil;
  double lid;  // how far the upper lid comes down, 0..1 of the opening
  bool bloodshot;
};

void eye(Image& img, Noise& n, Vec c, const EyeStyle& s) {
  const Sdf opening = intersect(circle({c.x, c.y + 40 - s.openY}, 40), circle({c.x, c.y - 40 + s.openY}, 40));
  const Vec lo{c.x - 40, c.y - 40}, hi{c.x + 40, c.y + 40};
  img.fill(ellipse({c.x, c.y + s.openY + 6}, 30, 9), rgb(0x5A3A34, 0.45f), lo, hi);  // sunken, sleepless
  img.fill(
      opening,
      [&](Vec p) {
        Rgba white = rgb(0xE0DCD0);
        if (s.bloodshot && std::fabs(n.fbm(p.x / 40, p.y / 40, 8, 3) - 0.5) < 0.03) white = rgb(0xB0202A);
        return mix(white, rgb(0x9A8A80), std::hypot(p.x - c.x, p.y - c.y) / 40);
      },
      lo, hi);
  img.fill(intersect(opening, circle(c, s.iris)), rgb(0x3A2A1E), lo, hi);
  img.fill(intersect(opening, circle(c, s.pupil)), rgb(0x050505), lo, hi);
  img.fill(intersect(opening, circle({c.x - s.iris * 0.4, c.y - s.iris * 0.4}, 1.8)), rgb(0xFFFFFF, 0.9f), lo, hi);
  if (s.lid > 0)
    img.fill(intersect(opening, [=](Vec p) { return p.y - (c.y - s.openY + 2 * s.openY * s.lid); }), shade(kSkin, 0.85),
             lo, hi);
  const Sdf upperArc = subtract(ring({c.x, c.y + 40 - s.openY}, 40, 2.5), [=](Vec p) { return c.y - p.y; });
  img.fill(intersect(upperArc, circle({c.x, c.y - 40 + s.openY}, 41.5)), rgb(0x2A1A16, 0.9f), lo, hi);  // lash line
}

Image calmFace(Noise& n) {
  Image img = head(n);
  const EyeStyle dead{11, 10, 4.5, 0.38, false};
  eye(img, n, {92, 112}, dead);
  eye(img, n, {170, 112}, dead);
  // Low straight brows and a thin closed mouth, its corners turned down.
  img.fill(segment({68, 88}, {114, 90}, 7), rgb(0x2A201A), {60, 80}, {120, 98});
  img.fill(segment({148, 90}, {194, 88}, 7), rgb(0x2A201A), {140, 80}, {200, 98});
  img.fill(segment({100, 204}, {160, 204}, 3.5), rgb(0x5A3030), {90, 195}, {170, 215});
  img.fill(segment({92, 209}, {100, 204}, 3), rgb(0x5A3030), {85, 200}, {105, 215});
  img.fill(segment({160, 204}, {168, 209}, 3), rgb(0x5A3030), {155, 200}, {175, 215});
  return img;
}

Image manicFace(Noise& n) {
  Image img = head(n);
  const EyeStyle wide{22, 9, 2.5, 0.0, true};
  eye(img, n, {92, 112}, wide);
  eye(img, n, {170, 112}, wide);
  // Brows flung up and pinched: delight and rage at once.
  img.fill(segment({64, 72}, {116, 86}, 8), rgb(0x2A201A), {55, 60}, {125, 95});
  img.fill(segment({146, 86}, {198, 72}, 8), rgb(0x2A201A), {138, 60}, {205, 95});
  // The grin: a crescent too wide for the face, full of teeth.
  const Sdf mouth = subtract(ellipse({128, 186}, 74, 44), ellipse({128, 168}, 80, 36));
  const Vec lo{40, 150}, hi{216, 235};
  img.fill(mouth, rgb(0x3A0A0C), lo, hi);
  for (int k = -6; k <= 6; ++k) {
    const double x = 128 + k * 10.5;
    const double top = 168 + 36 * std::sqrt(std::max(0.0, 1 - std::pow((x - 128) / 80, 2)));
    img.fill(intersect(mouth, box({x, top + 6}, 4.6, 8, 1.5)), rgb(0xD8D0B0), lo, hi);
    img.fill(intersect(mouth, box({x + 5, top + 28 - std::fabs(k) * 1.2}, 4.4, 6, 1.5)), rgb(0xC0B48C), lo, hi);
  }
  // Deep folds from the nose to the mouth's corners, and blood flecks.
  img.fill(segment({108, 166}, {62, 190}, 3), rgb(0x5A3A30, 0.8f), {55, 160}, {115, 195});
  img.fill(segment({150, 166}, {194, 190}, 3), rgb(0x5A3A30, 0.8f), {145, 160}, {200, 195});
  for (int k = 0; k < 30; ++k) {
    const Vec c{150 + 70 * n.hash(k, 0, 21), 150 + 90 * n.hash(k, 1, 21)};
    const double r = 0.8 + 3 * std::pow(n.hash(k, 2, 21), 2);
    img.fill(circle(c, r), rgb(0x6A0A0A, 0.9f), {c.x - 5, c.y - 5}, {c.x + 5, c.y + 5});
  }
  return img;
}

}  // namespace

void addFaces(PictureList& list) {
  list.push_back({"Imports/Textures/KillerFaceCalm.jpg",
                  "the intruder's calm face: heavy-lidded dead stare, thin mouth, 256", calmFace});
  list.push_back({"Imports/Textures/KillerFaceManic.jpg",
                  "the intruder's manic face: bloodshot staring eyes, huge toothy grin, blood flecks, 256", manicFace});
}

}  // namespace pzq::picture
