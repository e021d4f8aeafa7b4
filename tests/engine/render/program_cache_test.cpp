// Programs kept as the GL's binaries: a program compiled once is linked from its file the next
// time and draws the same; a file that no longer fits its sources, or is damaged, is passed over,
// the program compiled again and the file replaced. Skipped when no display can be opened.
#include "program_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gloam/core/files.h"
#include "shader_program.h"

namespace gloam::gl {
namespace {

namespace fs = std::filesystem;

// Builds a small program through ProgramCache in a hidden window's GL context, then tells by
// loadedFromCache() and a pixel read back whether it was linked from the file and draws correctly.
// The fixture owns the window, the context, a 4 x 4 target and the cache folder. The stale cases
// build once to write the file, change the file or the source, then build twice: the first must
// compile, the second must load. The vertex shader needs no buffer: ids 0, 1, 2 give corners
// (0,0), (2,0), (0,2), one triangle that covers the target.
constexpr const char* kVertex =
    "#version 330 core\n"
    "void main() {\n"
    "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";
// The same length: only the text itself tells them apart.
constexpr const char* kTint =
    "#version 330 core\nuniform vec4 tint;\nout vec4 fragColor;\nvoid main() { fragColor = tint.rgba; }\n";
constexpr const char* kSwappedTint =
    "#version 330 core\nuniform vec4 tint;\nout vec4 fragColor;\nvoid main() { fragColor = tint.bgra; }\n";
// Each build uses this one name and so the same file, even with the other fragment source: the
// name alone cannot tell the cache that its file is out of date.
constexpr const char* kName = "Shaders/fullscreen|Shaders/tint|";

class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("program cache", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
    // The process id keeps test runs at the same time apart. Whatever an earlier test or run left
    // there is removed, so the first build of each test finds no file.
    folder_ = fs::temp_directory_path() / ("gloam_program_cache_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // A core profile context draws nothing without a vertex array bound, even though the shader
    // reads no attributes.
    glGenVertexArrays(1, &vao_);
  }
  // GoogleTest calls this even when SetUp skipped, hence the checks on context_ and window_. The
  // GL objects go first because deleting them needs the context, and the context goes before its
  // window.
  void TearDown() override {
    if (context_) {
      glDeleteVertexArrays(1, &vao_);
      glDeleteTextures(1, &texture_);
      glDeleteFramebuffers(1, &framebuffer_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fs::remove_all(folder_);
  }

  // What the program draws over the target with tint (0.8, 0.4, 0.2, 1).
  std::array<unsigned char, 4> draw(const ShaderProgram& program) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, 4, 4);
    // Clears to zero so that a program that draws nothing cannot pass on the pixel left by the
    // draw before.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    program.use();
    program.set("tint", Vec4(0.8f, 0.4f, 0.2f, 1.0f));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::array<unsigned char, 4> pixel{};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

  // Builds the pair through the cache; the program must link, one way or the other.
  std::unique_ptr<ShaderProgram> build(const ProgramCache& cache, const char* fragment = kTint) {
    auto program = std::make_unique<ShaderProgram>();
    ShaderProgram::Failure failure;
    EXPECT_TRUE(program->build(kVertex, fragment, failure, &cache, kName)) << failure.log;
    return program;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  GLuint vao_ = 0;
  fs::path folder_;
};

TEST_F(ProgramCacheTest, AProgramCompiledOnceIsLinkedFromItsBinaryAndDrawsTheSame) {
  const ProgramCache cache(folder_);
  if (!cache.enabled()) GTEST_SKIP() << "this GL offers no program binaries";
  const auto compiled = build(cache);
  EXPECT_FALSE(compiled->loadedFromCache());
  EXPECT_TRUE(fs::exists(cache.fileFor(kName)));
  const auto loaded = build(cache);
  EXPECT_TRUE(loaded->loadedFromCache());
  EXPECT_NE(loaded->location("tint"), -1) << "the uniforms are found in a loaded program too";
  // The tint in 8 bits: 0.8 x 255 = 204, 0.4 x 255 = 102, 0.2 x 255 = 51.
  const auto expected = std::array<unsigned char, 4>{204, 102, 51, 255};
  EXPECT_EQ(draw(*compiled), expected);
  EXPECT_EQ(draw(*loaded), expected);
  // Another cache over the same folder (the next start) finds it as well.
  EXPECT_TRUE(build(ProgramCache(folder_))->loadedFromCache());
}

// One way for a cached file to go out of date. change is given the file after the first build, and
// drawn is the pixel the later programs must give, so a wrongly kept binary can show as a wrong
// colour.
struct Staleness {
  const char* name;
  const char* fragment;  // the sources the program is built from after the first build
  std::function<void(const fs::path& file)> change;
  std::array<unsigned char, 4> drawn;
};

void PrintTo(const Staleness& s, std::ostream* out) { *out << s.name; }

// Adds only the parameter interface, since ProgramCacheTest already brings the one ::testing::Test
// base allowed.
class ProgramCacheStaleTest : public ProgramCacheTest, public ::testing::WithParamInterface<Staleness> {};

TEST_P(ProgramCacheStaleTest, IsCompiledAgainAndTheFileReplaced) {
  const Staleness& s = GetParam();
  const ProgramCache cache(folder_);
  if (!cache.enabled()) GTEST_SKIP() << "this GL offers no program binaries";
  build(cache);
  s.change(cache.fileFor(kName));
  const auto rebuilt = build(cache, s.fragment);
  EXPECT_FALSE(rebuilt->loadedFromCache());
  EXPECT_EQ(draw(*rebuilt), s.drawn);
  const auto next = build(cache, s.fragment);
  EXPECT_TRUE(next->loadedFromCache()) << "the file holds the program built last";
  EXPECT_EQ(draw(*next), s.drawn);
}

// A file that cannot be read counts as empty.
std::string contents(const fs::path& file) { return files::readText(file).value_or(""); }

// The stream is a temporary, so it is flushed and closed when the statement ends and the next
// build reads the finished file.
void rewrite(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// SourceEdited leaves the file alone and changes only the source: .bgra swaps red and blue, so
// 204, 102, 51 becomes 51, 102, 204. The other cases keep the source and spoil the file, so their
// colour stays the same.
INSTANTIATE_TEST_SUITE_P(
    Changes, ProgramCacheStaleTest,
    ::testing::Values(Staleness{"SourceEdited", kSwappedTint, [](const fs::path&) {}, {51, 102, 204, 255}},
                      Staleness{"BinaryDamaged",
                                kTint,
                                [](const fs::path& file) {
                                  std::string text = contents(file);
                                  // Inverts the last 64 bytes but keeps the length and the
                                  // beginning, so the damage shows only in the content.
                                  for (std::size_t i = text.size() - 64; i < text.size(); ++i)
                                    text[i] = static_cast<char>(~text[i]);
                                  rewrite(file, text);
                                },
                                {204, 102, 51, 255}},
                      Staleness{"FileCutShort",
                                kTint,
                                [](const fs::path& file) { rewrite(file, contents(file).substr(0, 30)); },
                                {204, 102, 51, 255}},
                      Staleness{
                          "FileEmptied", kTint, [](const fs::path& file) { rewrite(file, ""); }, {204, 102, 51, 255}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramCacheTest, WithoutAPlaceToKeepThemProgramsAreCompiledEveryTime) {
  // No folder at all, and a folder that cannot be made because a file stands in its way.
  rewrite(folder_, "not a folder");
  for (const fs::path& folder : {fs::path(), folder_ / "programs"}) {
    const ProgramCache cache(folder);
    // Would leave a file behind if there were a place for it; the second build then shows that
    // nothing was kept.
    build(cache);
    const auto again = build(cache);
    EXPECT_FALSE(again->loadedFromCache()) << folder;
    EXPECT_EQ(draw(*again), (std::array<unsigned char, 4>{204, 102, 51, 255})) << folder;
  }
  // The cache must leave alone a file that stands where its folder should be.
  EXPECT_EQ(contents(folder_), "not a folder");
}

}  // namespace
}  // namespace gloam::gl
