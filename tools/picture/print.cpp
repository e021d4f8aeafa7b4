// Printed things: the studio card shown at start-up, the takeaway's menu and the local paper.
#include <cmath>
#include <string>

#include "pictures.hpp"
#include "text.hpp"

namespace pzq::picture {
namespace {

// The menu and the newspaper place their parts by absolute pixel positions on this page, so a new
// size means moving those too.
constexpr int kPageW = 512, kPageH = 724;

// Wrapped text from (x, y) down; returns the baseline after the last line.
double paragraph(Image& img, Font& font, std::string_view text, double x, double y, double width, int px,
                 double lineHeight, const Rgba& c) {
  // y advances after each line, so the result lies one lineHeight below the last baseline, ready
  // for a following paragraph.
  for (const std::string& line : font.wrap(text, px, width)) {
    font.draw(img, line, x, y, px, c);
    y += lineHeight;
  }
  return y;
}

Image paper(Noise& n, int w, int h, const Rgba& base, const Rgba& stain, double speckle) {
  Image img(w, h);
  img.fillAll([&](int x, int y) {
    const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
    // Noise up to 0.5 leaves the base colour alone and the rest fades in: 0.7 gives a stain weight
    // of 0.28. The four noise cells span the width and the height alike, so on a portrait page the
    // blotches are taller than wide.
    Rgba c = mix(base, stain, std::max(0.0, n.fbm(u, v, 4, 5) - 0.5) * 1.4);
    c = shade(c, 0.97 + 0.05 * n.hash(x, y, 31));
    // speckle is the share of darkened pixels: 0.002 on a 512x724 page is about 740 of them. Salts
    // 31 and 32 keep the specks independent of the grain.
    if (n.hash(x, y, 32) > 1 - speckle) c = shade(c, 0.6);
    return c;
  });
  return img;
}

Image studioCard(Noise& n) {
  Image img(640, 360);
  img.fillAll([](int, int y) { return mix(rgb(0x0B0D14), rgb(0x1A1C28), y / 360.0); });
  // A crescent moon with a nightjar crossing it, long wings swept back.
  img.fill(subtract(circle({320, 122}, 58), circle({344, 108}, 52)), rgb(0xE8DDB0), {250, 50}, {390, 190});
  const Rgba bird = rgb(0x05060A);
  img.fill(ellipse({318, 128}, 16, 6), bird, {290, 110}, {350, 145});
  img.fill(polygon({{312, 124}, {252, 96}, {270, 112}, {236, 108}, {306, 134}}), bird, {230, 90}, {320, 140});
  img.fill(polygon({{322, 124}, {380, 88}, {366, 108}, {402, 100}, {330, 134}}), bird, {315, 80}, {410, 140});
  img.fill(polygon({{302, 128}, {280, 136}, {284, 128}}), bird, {275, 120}, {305, 140});  // tail
  for (int k = 0; k < 60; ++k) {
    // Stars stay in the top 200 rows, clear of the title below. Their radius is 0.5 to 1.2, so a
    // margin of 3 holds the disc and its soft edge.
    const Vec s{n.hash(k, 0, 33) * 640, n.hash(k, 1, 33) * 200};
    img.fill(circle(s, 0.5 + 0.7 * n.hash(k, 2, 33)), rgb(0xC8C8D8, 0.6f), {s.x - 3, s.y - 3}, {s.x + 3, s.y + 3});
  }
  Font bold("Noto Sans CJK SC:bold");
  Font regular("Noto Sans CJK SC");
  bold.drawCentred(img, "NIGHTJAR KITCHEN", 320, 256, 44, rgb(0xE8DDB0));
  regular.drawCentred(img, "夜鹰厨房 出品", 320, 298, 22, rgb(0x8A8672));
  return img;
}

Image takeawayMenu(Noise& n) {
  Image img = paper(n, kPageW, kPageH, rgb(0xF2E8D0), rgb(0xC8B48A), 0.002);
  Font bold("Noto Sans CJK SC:bold");
  Font regular("Noto Sans CJK SC");
  const Rgba red = rgb(0xA8201A), ink = rgb(0x2A1A14);
  // The banner goes down before its yellow lettering, since later drawing covers earlier.
  img.fillRect(0, 0, kPageW, 116, red);
  bold.drawCentred(img, "月光外卖", 256, 70, 58, rgb(0xF8E08A));
  regular.drawCentred(img, "MOONLIGHT TAKEAWAY", 256, 102, 18, rgb(0xF8E08A));
  bold.drawCentred(img, "营业至深夜 · 只收硬币", 256, 152, 22, red);
  // The house dish, boxed.
  img.fill(subtract(box({256, 246}, 214, 70, 10), box({256, 246}, 210, 66, 8)), red, {30, 160}, {482, 330});
  regular.draw(img, "本店招牌", 60, 202, 18, red);
  bold.drawCentred(img, "Plim Zarn Quab", 256, 248, 44, ink);
  regular.drawCentred(img, "秘制酱汁 · 趁热吃", 256, 280, 18, ink);
  bold.drawCentred(img, "3 枚硬币", 256, 308, 22, red);
  const struct {
    const char* dish;
    const char* price;
  } items[] = {{"蛋炒饭", "2 枚硬币"}, {"炒面", "2 枚硬币"}, {"饺子（十二只）", "2 枚硬币"},
               {"酸辣汤", "1 枚硬币"}, {"春卷", "1 枚硬币"}, {"幸运饼干", "免费"}};
  double y = 372;
  for (const auto& item : items) {
    // The value returned by draw is used as the drawn width, so dishEnd is where the leader dots
    // may begin.
    const double dishEnd = 56 + regular.draw(img, item.dish, 56, y, 24, ink);
    const double priceW = regular.measure(item.price, 22);
    // Prices are flush right at x = 456: a width of 90 starts at 366.
    regular.draw(img, item.price, 456 - priceW, y, 22, red);
    // Dots every 8 px, 10 px clear of both texts: with dishEnd 130 and priceW 90 they run from 140
    // to 348. If the texts nearly meet, the loop draws none.
    for (double x = dishEnd + 10; x < 456 - priceW - 10; x += 8)
      img.fill(circle({x, y - 4}, 1.2), ink, {x - 2, y - 6}, {x + 2, y - 2});
    // Six rows put baselines at 372 to 602. A seventh would land at 648, on the red rule, so
    // adding a dish needs a smaller step.
    y += 46;
  }
  img.fillRect(40, 646, 472, 648, red);
  regular.drawCentred(img, "深夜不送餐，请到店自取", 256, 676, 20, ink);
  regular.drawCentred(img, "订餐电话：555-0199", 256, 704, 18, ink);
  // A grease spot where someone held it with hungry fingers.
  img.fill(ellipse({420, 560}, 26, 18), rgb(0xB89A60, 0.25f), {390, 540}, {450, 580});
  return img;
}

// The photo on the front page: a lamp-lit street at night with a figure at its edge, printed
// as a coarse halftone.
void halftonePhoto(Image& img, Noise& n, double x0, double y0, double w, double h) {
  img.fillRect(x0, y0, x0 + w, y0 + h, rgb(0xE4DDCC));
  // Returns ink density from 0 for bare paper to 1 for solid. The order matters: the post and the
  // figure overwrite the gradient and glow with 1. At the lamp's centre the sum is 0.85 - 0.125 -
  // 0.6 = 0.125, nearly blank paper.
  auto tone = [&](double u, double v) {
    double t = 0.85 - 0.5 * v;                                                            // sky to road
    t -= 0.6 * std::exp(-std::pow((u - 0.3) / 0.12, 2) - std::pow((v - 0.25) / 0.2, 2));  // lamp glow
    if (std::fabs(u - 0.3) < 0.012 && v > 0.22) t = 1;                                    // lamp post
    if (std::fabs(u - 0.8) < 0.03 && v > 0.45 && v < 0.85) t = 1;                         // the figure
    // The head. Scaling v by h / w measures both axes in widths, so it stays round whatever the
    // photo's shape; at w = 232 its radius is about 6.5 px.
    if (std::hypot(u - 0.8, (v - 0.41) * h / w) < 0.028) t = 1;
    return std::clamp(t + 0.1 * (n.fbm(u, v, 8, 3) - 0.5), 0.0, 1.0);
  };
  const double cell = 5;
  for (double y = y0; y < y0 + h; y += cell)
    for (double x = x0; x < x0 + w; x += cell) {
      // Ink area grows with the square of the radius, so the root makes area follow tone: 0.25
      // gives r = 1.55 and 1 gives 3.1. That exceeds the half cell of 2.5, so dark dots join into
      // solid patches.
      const double r = cell * 0.62 * std::sqrt(tone((x - x0) / w, (y - y0) / h));
      const Vec c{x + cell / 2, y + cell / 2};
      // Skips specks too small to print. The bounds confine each dot to its own cell.
      if (r > 0.3) img.fill(circle(c, r), rgb(0x1E1C1A), {x, y}, {x + cell, y + cell});
    }
}

Image newspaper(Noise& n) {
  Image img = paper(n, kPageW, kPageH, rgb(0xE4DDCC), rgb(0xC2B48E), 0.004);
  Font bold("Noto Sans CJK SC:bold");
  Font regular("Noto Sans CJK SC");
  const Rgba ink = rgb(0x1E1C1A);
  bold.drawCentred(img, "小镇晚报", 256, 78, 64, ink);
  img.fillRect(20, 94, 492, 97, ink);
  img.fillRect(20, 100, 492, 101, ink);
  regular.drawCentred(img, "第 1207 期　　星期五　　本镇唯一的报纸　　每份 1 枚硬币", 256, 120, 13, ink);
  img.fillRect(20, 128, 492, 129, ink);
  bold.drawCentred(img, "又一名居民夜间失踪", 256, 178, 40, ink);
  regular.drawCentred(img, "警方：入夜后请锁好门窗，不要独自外出", 256, 210, 19, ink);
  halftonePhoto(img, n, 24, 226, 232, 150);
  regular.draw(img, "最后一次有人看到他，是在外卖店附近。", 24, 392, 12, ink);
  const char* lead =
      "本报讯　昨晚又有一名居民在镇上失踪，这已是今年秋天以来的第四起。失踪者的家人说，他只是晚上出门买宵夜，"
      "之后便再也没有回家。他的车仍停在路边，车门没有上锁，座位上放着一袋还没打开的外卖。";
  const char* more =
      "警方表示，目前尚未发现任何线索。有邻居反映，近来深夜常听到狗叫不止；还有人说，曾在路灯下看到一名陌生男子"
      "慢慢走过，嘴里哼着一首老歌，手里好像拿着一把刀。警方提醒居民：夜间尽量不要独自外出；如有陌生人敲门，"
      "请不要开门；发现可疑情况，请立即到街角的电话亭报警。";
  const char* side =
      "镇上唯一的外卖店表示，尽管近来人心惶惶，他们仍会照常营业到深夜。店主说：“饿了的人总要吃饭。”"
      "该店近日暂停送餐，顾客须到店自取。";
  // The two articles of the right column are chained: the second starts where the first ended,
  // plus 2 px. Columns are x 24 to 256 and 268 to 490, within the rules at 20 and 492.
  double right = paragraph(img, regular, lead, 268, 238, 222, 13, 19, ink);
  right = paragraph(img, regular, more, 268, right + 2, 222, 13, 19, ink);
  img.fillRect(24, 402, 256, 403, ink);
  bold.draw(img, "外卖店照常营业", 24, 424, 17, ink);
  const double left = paragraph(img, regular, side, 24, 446, 232, 13, 19, ink);
  // Missing-persons notice across the foot of the page.
  const double boxTop = std::max(left, right) - 6;
  // The foot is fixed at 712 and the height follows from boxTop: 560 gives a centre of 636 and a
  // half height of 76. The inner box is 3 px smaller on each side, which leaves the border.
  img.fill(subtract(box({256, (boxTop + 712) / 2}, 236, (712 - boxTop) / 2),
                    box({256, (boxTop + 712) / 2}, 233, (712 - boxTop) / 2 - 3)),
           ink, {18, boxTop - 2}, {494, 716});
  bold.drawCentred(img, "寻 人 启 事", 256, boxTop + 28, 20, ink);
  const char* people[][2] = {{"李先生，42岁", "九月三日夜 出门买烟"},
                             {"陈女士，35岁", "九月十九日夜 下班回家途中"},
                             {"赵同学，17岁", "十月二日夜 去同学家"}};
  for (int k = 0; k < 3; ++k) {
    // Portraits are centred at 100, 256 and 412. The last caption lies 137 px below boxTop, so
    // longer articles push it towards the fixed foot; check the fit after editing the texts.
    const double cx = 100 + k * 156.0, top = boxTop + 38;
    img.fillRect(cx - 28, top, cx + 28, top + 64, rgb(0x8A8478));
    img.fill(circle({cx, top + 24}, 12), rgb(0x3A3632), {cx - 16, top + 8}, {cx + 16, top + 40});
    // Shoulders: the ellipse is centred on the portrait's lower edge and the bounds cut off its
    // lower half, which keeps it out of the captions.
    img.fill(ellipse({cx, top + 64}, 23, 20), rgb(0x3A3632), {cx - 28, top + 40}, {cx + 28, top + 64});
    regular.drawCentred(img, people[k][0], cx, top + 82, 13, ink);
    regular.drawCentred(img, people[k][1], cx, top + 99, 11, ink);
  }
  return img;
}

}  // namespace

// The path does double duty: its extension picks PNG or JPEG and its text seeds the noise, so a
// rename moves the stains, specks and stars.
void addPrint(PictureList& list) {
  list.push_back({"Imports/Textures/startupLogo.png",
                  "studio card: NIGHTJAR KITCHEN, a nightjar across the moon, 640x360", studioCard});
  list.push_back(
      {"Imports/Textures/takeawayMenu.jpg",
       "the takeaway's printed menu in Chinese, Plim Zarn Quab boxed as the house dish, prices in coins, 512x724",
       takeawayMenu});
  list.push_back({"Imports/Textures/newspaper.jpg",
                  "the local evening paper: another resident missing, a halftone street photo, missing-persons notice, "
                  "512x724",
                  newspaper});
}

}  // namespace pzq::picture
