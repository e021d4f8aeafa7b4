// Small HUD and ending-screen pictures: light shapes with a dark rim on transparency, so they
// read over any scene.
#include <cmath>

#include "pictures.hpp"
#include "text.hpp"

namespace pzq::picture {
namespace {

// Coordinates below are placed by hand for 128 pixels and the captions in addIcons repeat the
// size, so changing this alone would not scale the pictures.
constexpr int kIcon = 128;
const Rgba kInk = rgb(0xEDE4D0);
const Rgba kRim = rgb(0x141010, 0.9f);
const Rgba kBlood = rgb(0x9A0E12);

// Draws `shape` with a dark rim `rim` pixels wide around it.
void outlined(Image& img, const Sdf& shape, const Rgba& c, double rim = 4) {
  // The bounds cover the whole picture, so a rim is never cut off by a box drawn too tightly
  // around its shape.
  const Vec lo{0, 0}, hi{static_cast<double>(img.width()), static_cast<double>(img.height())};
  // Taking rim off the distance moves the edge outwards by that many pixels: a dot of radius 2.5
  // with a rim of 1.5 becomes a dark dot of radius 4.
  img.fill([&](Vec p) { return shape(p) - rim; }, kRim, lo, hi);
  // The shape goes on second, leaving only the outer band dark.
  img.fill(shape, c, lo, hi);
}

Image bed(Noise&) {
  Image img(kIcon, kIcon);
  // The boards, rail and legs are joined before drawing so that one rim runs round them all, with
  // no dark lines across the joints.
  Sdf frame = unite(box({22, 62}, 7, 34, 3), box({110, 76}, 6, 20, 3));  // head and foot boards
  frame = unite(frame, box({66, 90}, 46, 6, 2));
  frame = unite(frame, unite(box({24, 102}, 4, 8), box({108, 102}, 4, 8)));
  outlined(img, frame, rgb(0x9A7A5A));
  outlined(img, box({66, 76}, 40, 9, 4), kInk);            // mattress
  outlined(img, ellipse({40, 62}, 13, 8), rgb(0xFFFFFF));  // pillow
  outlined(img, box({78, 70}, 27, 12, 5), rgb(0x5A6A8A));  // blanket
  img.fill(segment({56, 66}, {104, 66}, 2), rgb(0x3A4A6A), {50, 60}, {110, 72});
  return img;
}

Image food(Noise&) {
  Image img(kIcon, kIcon);
  for (int k = 0; k < 3; ++k) {  // steam
    const double x0 = 46 + k * 18;
    // The distance is measured sideways to a sine curve, giving a wisp 5 pixels wide that sways 5
    // pixels either way. Outside rows 14 to 52 it returns 99, far enough to leave the pixel empty.
    Sdf steam = [x0](Vec p) {
      if (p.y < 14 || p.y > 52) return 99.0;
      return std::fabs(p.x - (x0 + 5 * std::sin(p.y * 0.22))) - 2.5;
    };
    img.fill(steam, rgb(0xEDE4D0, 0.7f), {0, 0}, {kIcon, 60});
  }
  // Drawn before the bowl, so the bowl covers the sticks where they meet.
  outlined(img, segment({60, 30}, {104, 70}, 4), rgb(0xB08A5A));  // chopsticks
  outlined(img, segment({70, 26}, {110, 64}, 4), rgb(0xB08A5A));
  // y grows downwards, so 64 - p.y is negative below row 64 and the intersection keeps the lower
  // half of the circle. The box adds the foot.
  const Sdf bowl = unite(intersect(circle({64, 62}, 40), [](Vec p) { return 64 - p.y; }), box({64, 104}, 14, 4, 2));
  outlined(img, bowl, rgb(0xC23A2A));
  img.fill(ellipse({64, 64}, 38, 7), rgb(0xE8C890), {20, 55}, {108, 72});  // the dish inside
  img.fill(segment({30, 78}, {98, 78}, 3), rgb(0xF0D070), {25, 74}, {103, 82});
  return img;
}

Image knife(Noise&) {
  Image img(kIcon, kIcon);
  // A kitchen knife lying diagonally, point up and to the right.
  const Sdf blade = polygon({{52, 76}, {108, 14}, {114, 16}, {110, 30}, {64, 88}});
  outlined(img, blade, rgb(0xC8CCD0));
  img.fill(segment({56, 80}, {108, 20}, 1.5), rgb(0xFFFFFF, 0.8f), {50, 14}, {112, 84});
  outlined(img, segment({24, 114}, {54, 82}, 14), rgb(0x3A2418));  // handle
  // The rivets sit at 30% and 70% of the handle's centre line, at about (33, 104) and (45, 92).
  for (double t : {0.3, 0.7}) img.fill(circle({24 + 30 * t, 114 - 32 * t}, 2), rgb(0xB0B0B0), {0, 0}, {kIcon, kIcon});
  // Cutting the stain with the blade keeps the blood from spilling past its edges.
  img.fill(intersect(blade, circle({108, 22}, 16)), kBlood, {80, 0}, {kIcon, 50});
  const Sdf drop = unite(circle({112, 50}, 4), polygon({{108, 49}, {112, 38}, {116, 49}}));
  outlined(img, drop, kBlood, 2);
  return img;
}

Image handcuffs(Noise&) {
  Image img(kIcon, kIcon);
  for (const Vec c : {Vec{34, 80}, Vec{94, 80}}) {
    outlined(img, ring(c, 20, 8), rgb(0xB8BCC4));
    outlined(img, box({c.x, c.y - 24}, 8, 6, 2), rgb(0x8A8E96));
  }
  // Links stand 14 pixels apart but are 15 across, so neighbours touch; the middle one sits 4
  // pixels higher to suggest a slack chain.
  for (int k = 0; k < 3; ++k)  // the chain between the cuffs
    outlined(img, ring({50 + k * 14.0, k == 1 ? 48.0 : 52.0}, 6, 3), rgb(0xA0A4AC), 2.5);
  return img;
}

Image placeholder(Noise&) {
  Image img(kIcon, kIcon);
  outlined(img, ring({64, 64}, 46, 6), rgb(0x8A8478));
  Font bold("Noto Sans CJK SC:bold");
  bold.drawCentred(img, "?", 64, 92, 80, rgb(0x8A8478));
  return img;
}

// Both reticles are centred on (16, 16), so the dot stays put when one replaces the other. The rim
// is thinner than the default 4, which would swamp so small a dot.
Image reticleIdle(Noise&) {
  Image img(32, 32);
  outlined(img, circle({16, 16}, 2.5), rgb(0xFFFFFF, 0.85f), 1.5);
  return img;
}

Image reticleSelect(Noise&) {
  Image img(32, 32);
  outlined(img, ring({16, 16}, 9, 2.5), rgb(0xFFFFFF, 0.95f), 1.5);
  outlined(img, circle({16, 16}, 2), rgb(0xFFFFFF), 1.5);
  return img;
}

Image advanceIcon(Noise&) {
  Image img(32, 32);
  // The third point has the largest y, which puts the tip at the bottom.
  outlined(img, polygon({{8, 11}, {24, 11}, {16, 23}}), kInk, 2);
  return img;
}

}  // namespace

// Each entry pairs an output path and a caption with the function that paints it; nothing is drawn
// here. The painters take a Noise they don't use because the list's other painters, such as the
// faces, need it.
void addIcons(PictureList& list) {
  list.push_back({"Imports/Textures/Icons/bed.png", "ending icon: a bed (went to bed hungry), 128", bed});
  list.push_back({"Imports/Textures/Icons/food.png", "ending icon: a steaming bowl with chopsticks, 128", food});
  list.push_back({"Imports/Textures/Icons/knife.png", "ending icon: a bloodied kitchen knife, 128", knife});
  list.push_back({"Imports/Textures/Icons/handcuffs.png", "ending icon: handcuffs, 128", handcuffs});
  list.push_back(
      {"Imports/Textures/Icons/placeholder.png", "ending not found yet: a grey question mark, 128", placeholder});
  list.push_back({"Imports/Textures/reticleIdle.png", "HUD reticle, idle: a small dot, 32", reticleIdle});
  list.push_back(
      {"Imports/Textures/reticleSelect.png", "HUD reticle over something usable: ring and dot, 32", reticleSelect});
  list.push_back({"Imports/Textures/textAdvanceIcon.png", "dialogue advance icon: a down triangle, 32", advanceIcon});
}

}  // namespace pzq::picture
