/*
 * Shows a text through one shared route: layout() takes the font from the UI service and asks the
 * cache for the laid-out lines, contentMinimumSize() reads their size and draw() hands them to the
 * painter. How much of the text is revealed is stored as a character count, where a negative count
 * means all of it, and visibleRatio is worked out from that count. Both constructors make the
 * label ignore the pointer.
 */
#include "gloam/ui/label.h"

#include <cmath>

#include "alignment_names.h"
#include "gloam/ui/font.h"
#include "gloam/ui/theme.h"
#include "gloam/ui/ui_painter.h"
#include "gloam/ui/ui_service.h"
#include "utf8.h"

namespace gloam {
namespace {

// Maps 0, 1 and 2 to 0, 0.5 and 1, so the numeric order of the alignment enums decides where the
// text goes.
float alignFactor(int index) { return 0.5f * static_cast<float>(index); }

}  // namespace

const ClassInfo& Label::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassBuilder<Label> b("Label", &Control::staticClassInfo());
    b.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("fontColor", &Label::fontColor)
        .field("bold", &Label::bold)
        .field("outlineSize", &Label::outlineSize)
        .field("outlineColor", &Label::outlineColor)
        .field("shadowOffset", &Label::shadowOffset)
        .field("shadowColor", &Label::shadowColor)
        .field("autowrap", &Label::autowrap)
        .field("lineSpacing", &Label::lineSpacing)
        .field("visibleCharacters", &Label::visibleCharacters)
        .property("visibleRatio", &Label::visibleRatio, &Label::setVisibleRatio)
        .method("characterCount", &Label::characterCount)
        .method("lineCount", &Label::lineCount);
    enumField<Label, HorizontalAlignment>(b, "horizontalAlignment", &Label::horizontalAlignment, kHorizontalAlignments);
    enumField<Label, VerticalAlignment>(b, "verticalAlignment", &Label::verticalAlignment, kVerticalAlignments);
    return b.build();
  }();
  return info;
}

Label::Label() { mouseFilter = MouseFilter::Ignore; }

Label::Label(std::string name, std::string initialText) : Control(std::move(name)), text(std::move(initialText)) {
  mouseFilter = MouseFilter::Ignore;
}

// Counts decoded code points, not bytes, and leaves out line feeds.
int Label::characterCount() const {
  int count = 0;
  for (std::size_t offset = 0; offset < text.size();)
    if (utf8::next(text, offset) != U'\n') ++count;
  return count;
}

float Label::visibleRatio() const {
  const int total = characterCount();
  // An empty text counts as fully shown, which also avoids a division by zero.
  if (visibleCharacters < 0 || total == 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(visibleCharacters) / static_cast<float>(total));
}

// Rounds down: 0.5 of 5 characters stores 2, which reads back as 0.4. From 1 upwards it stores -1,
// so a text that grows later still shows whole.
void Label::setVisibleRatio(float ratio) {
  visibleCharacters =
      ratio >= 1.0f ? -1 : static_cast<int>(std::floor(std::max(0.0f, ratio) * static_cast<float>(characterCount())));
}

int Label::pixelSize() const { return fontSize > 0 ? fontSize : theme().fontSize; }

const TextLayout& Label::layout() const {
  Font* font = ui() ? ui()->font(bold) : nullptr;
  // A wrap width of 0 turns wrapping off in the layout.
  return cache_.get(font, text, {pixelSize(), autowrap ? rect().size.x : 0.0f, lineSpacing});
}

Vec2 Label::contentMinimumSize() const {
  const TextLayout& laid = layout();
  // A wrapping label takes the width it is given and asks only for the height of its lines.
  return {autowrap ? 1.0f : std::ceil(laid.size.x), std::ceil(laid.size.y)};
}

void Label::draw(UiPainter& painter) const {
  Font* font = ui() ? ui()->font(bold) : nullptr;
  if (!font || text.empty()) return;
  TextLook look;
  look.color = fontColor;
  look.align =
      Vec2(alignFactor(static_cast<int>(horizontalAlignment)), alignFactor(static_cast<int>(verticalAlignment)));
  look.outlineSize = outlineSize;
  look.outlineColor = outlineColor;
  look.shadowOffset = shadowOffset;
  look.shadowColor = shadowColor;
  look.visibleCharacters = visibleCharacters;
  painter.text(*font, layout(), rect(), look);
}

}  // namespace gloam
