#pragma once
// GlyphAtlas: one coverage texture holding rasterised glyphs, drawn as white pixels whose alpha
// is the coverage, so a draw colour tints them. Glyphs are packed in rows (shelves); the texture grows
// downwards when full, which keeps earlier glyphs where they were.
#include <cstdint>
#include <memory>
#include <optional>

#include "gloam/render/draw_list_2d.h"
#include "gloam/render/texture.h"

namespace gloam {

class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;

  GlyphAtlas();

  /// Copies an 8-bit coverage bitmap (`pitch` bytes a row) in; nullopt when the atlas is full.
  std::optional<Rect2> insert(int width, int height, const std::uint8_t* coverage, int pitch);
  /// Forgets every glyph (the texture keeps its size); callers drop their rectangles too.
  void clear();
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Changes whenever rectangles handed out earlier move in texture coordinates (the texture
  /// grew) or become invalid (cleared).
  std::uint64_t epoch() const { return epoch_; }

 private:
  bool makeRoom(int width, int height);

  std::shared_ptr<Texture> texture_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::uint64_t epoch_ = 0;
};

}  // namespace gloam
