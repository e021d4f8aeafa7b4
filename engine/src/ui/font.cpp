#include "gloam/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

#include "glyph_atlas.h"

namespace gloam {
namespace {

// One FreeType library per font keeps fonts independent; there are only two of them.
struct Library {
  FT_Library handle = nullptr;
  Library() { FT_Init_FreeType(&handle); }
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

std::uint64_t key(char32_t c, int size, int outline) {
  return (static_cast<std::uint64_t>(c) << 24) | (static_cast<std::uint64_t>(size & 0xFFFF) << 8) |
         static_cast<std::uint64_t>(outline & 0xFF);
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// The font file mapped, so FreeType reads its tables in place instead of copying them (some
// 1.4 MB a face of the CJK collection). Every page a lookup or a glyph touches brings a run of
// pages around it into the process; they are handed back (they stay in the page cache) as soon
// as the face has done its work, so that only FreeType's own structures stay.
struct MappedFile {
  void* base = nullptr;
  std::size_t size = 0;

  bool open(const char* path) {
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status {};
    if (::fstat(file, &status) == 0 && status.st_size > 0) {
      size = static_cast<std::size_t>(status.st_size);
      base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
      if (base == MAP_FAILED) base = nullptr;
    }
    ::close(file);
    return base != nullptr;
  }
  void release() const {
    if (base) ::madvise(base, size, MADV_DONTNEED);
  }
  ~MappedFile() {
    if (base) ::munmap(base, size);
  }
};

}  // namespace

struct Font::Impl {
  Library library;
  MappedFile file;  // outlives the face, which reads it
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int currentSize = 0;
  GlyphAtlas atlas;
  std::unordered_map<std::uint64_t, float> advances;
  std::unordered_map<std::uint64_t, GlyphImage> images;

  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
  }

  void useSize(int size) {
    if (size == currentSize) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    currentSize = size;
  }

  bool loadGlyph(char32_t c, int size) {
    useSize(size);
    return FT_Load_Glyph(face, FT_Get_Char_Index(face, c), kLoadFlags) == 0;
  }

  // Rasterises the loaded glyph, widened by `outline` pixels when asked.
  GlyphImage rasterise(int outline) {
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return {};
    if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    }
    GlyphImage image;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
      auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
      image = place(bitmap->bitmap, bitmap->left, bitmap->top);
    }
    FT_Done_Glyph(glyph);
    return image;
  }

  GlyphImage place(const FT_Bitmap& bitmap, int left, int top) {
    GlyphImage image;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0) return image;
    auto rect = atlas.insert(width, height, bitmap.buffer, bitmap.pitch);
    if (!rect) {
      // Full: start over. Glyphs still needed come back as they are drawn again.
      atlas.clear();
      images.clear();
      rect = atlas.insert(width, height, bitmap.buffer, bitmap.pitch);
      if (!rect) return image;
    }
    image.atlasRect = *rect;
    image.offset = Vec2(static_cast<float>(left), static_cast<float>(-top));
    image.empty = false;
    return image;
  }
};

Font::Font(FontFile file, std::unique_ptr<Impl> impl) : file_(std::move(file)), impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::open(const FontFile& file, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->library.handle) {
    error = "FreeType could not start";
    return nullptr;
  }
  if (!impl->file.open(file.path.c_str()) ||
      FT_New_Memory_Face(impl->library.handle, static_cast<const FT_Byte*>(impl->file.base),
                         static_cast<FT_Long>(impl->file.size), file.faceIndex, &impl->face) != 0) {
    error = "FreeType cannot read face " + std::to_string(file.faceIndex) + " of the font file " + file.path.string();
    return nullptr;
  }
  FT_Stroker_New(impl->library.handle, &impl->stroker);
  impl->file.release();
  return std::shared_ptr<Font>(new Font(file, std::move(impl)));
}

bool Font::hasGlyph(char32_t c) const {
  const bool found = FT_Get_Char_Index(impl_->face, c) != 0;
  impl_->file.release();
  return found;
}

float Font::advance(char32_t c, int pixelSize) {
  const auto k = key(c, pixelSize, 0);
  if (auto found = impl_->advances.find(k); found != impl_->advances.end()) return found->second;
  float value = 0.0f;
  if (impl_->loadGlyph(c, pixelSize)) value = static_cast<float>(impl_->face->glyph->advance.x) / 64.0f;
  impl_->file.release();
  impl_->advances.emplace(k, value);
  return value;
}

FontMetrics Font::metrics(int pixelSize) {
  impl_->useSize(pixelSize);
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

GlyphImage Font::glyphImage(char32_t c, int pixelSize, int outline) {
  const auto k = key(c, pixelSize, outline);
  if (auto found = impl_->images.find(k); found != impl_->images.end()) return found->second;
  GlyphImage image;
  if (impl_->loadGlyph(c, pixelSize)) image = impl_->rasterise(outline);
  impl_->file.release();
  impl_->images[k] = image;
  return image;
}

const std::shared_ptr<Texture>& Font::atlas() const { return impl_->atlas.texture(); }

std::uint64_t Font::atlasEpoch() const { return impl_->atlas.epoch(); }

std::size_t Font::rasterisedCount() const { return impl_->images.size(); }

}  // namespace gloam
