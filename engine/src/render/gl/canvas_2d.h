#pragma once
// Canvas2D: draws the UI's DrawList2D over the finished picture, scaled from the list's canvas
// to the letterboxed picture rectangle, batching rectangles that share a texture and a clip.
#include <epoxy/gl.h>

#include <vector>

#include "gloam/render/draw_list_2d.h"
#include "gpu_textures.h"
#include "shader_program.h"

namespace gloam::gl {

class Canvas2D {
 public:
  Canvas2D();
  ~Canvas2D();
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  /// Draws into the bound framebuffer of height `targetHeight`; `picture` in its pixels, top-left origin.
  void draw(const DrawList2D& list, const ShaderProgram& program, GpuTextures& textures, Rect2 picture,
            int targetHeight);

 private:
  struct Batch {
    GLuint texture;
    Rect2 clip;
    GLint first;
    GLsizei count;
  };
  void appendQuad(const DrawCommand2D& command);

  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  std::vector<float> vertices_;
};

}  // namespace gloam::gl
