/*
 * Turns a 2D draw list into one vertex array and draws it with alpha blending in as few calls as
 * its order allows. Each visible command becomes a quad of six vertices, and neighbours with equal
 * texture and clip share a batch. The vertices are uploaded once per draw, then each batch sets
 * its own scissor and texture. Positions stay in canvas units; the viewport and the program's
 * canvasSize place them in the picture.
 */
#include "canvas_2d.h"

#include <cmath>

namespace gloam::gl {

namespace {
// The stride, the attribute offsets and the order in appendQuad must agree with this: 32 bytes a
// vertex, with u at byte 8 and r at byte 16.
constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a

bool sameClip(const Rect2& a, const Rect2& b) { return a.position == b.position && a.size == b.size; }
}  // namespace

Canvas2D::Canvas2D() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  // Location 1 is left disabled; the mesh vertex arrays put normals there, and these vertices have
  // none.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

Canvas2D::~Canvas2D() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void Canvas2D::appendQuad(const DrawCommand2D& c) {
  const Vec2 p0 = c.rect.position;
  const Vec2 p1 = c.rect.position + c.rect.size;
  // Two triangles that share the diagonal from p0 to p1; uvMin belongs to p0 and uvMax to p1.
  const float corners[6][4] = {{p0.x, p0.y, c.uvMin.x, c.uvMin.y}, {p1.x, p0.y, c.uvMax.x, c.uvMin.y},
                               {p1.x, p1.y, c.uvMax.x, c.uvMax.y}, {p0.x, p0.y, c.uvMin.x, c.uvMin.y},
                               {p1.x, p1.y, c.uvMax.x, c.uvMax.y}, {p0.x, p1.y, c.uvMin.x, c.uvMax.y}};
  for (const auto& v : corners)
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[3], c.color.r, c.color.g, c.color.b, c.color.a});
}

void Canvas2D::draw(const DrawList2D& list, const ShaderProgram& program, GpuTextures& textures, Rect2 picture,
                    int targetHeight) {
  // The canvas size is a divisor further down, so zero must not get past here.
  if (list.commands().empty() || list.canvasSize.x <= 0.0f || list.canvasSize.y <= 0.0f) return;
  vertices_.clear();
  std::vector<Batch> batches;
  for (const DrawCommand2D& command : list.commands()) {
    if (command.color.a <= 0.0f) continue;
    const GLuint texture = textures.get(command.texture);
    // Counted in vertices, not floats: after two quads the array holds 96 floats, and the next
    // batch starts at vertex 12.
    const GLint first = static_cast<GLint>(vertices_.size() / kFloatsPerVertex);
    appendQuad(command);
    // Only the last batch may grow. Joining an earlier one would draw this quad beneath those
    // queued in between.
    if (!batches.empty() && batches.back().texture == texture && sameClip(batches.back().clip, command.clip)) {
      batches.back().count += 6;
    } else {
      batches.push_back({texture, command.clip, first, 6});
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  // The picture is measured from the top and GL from the bottom: with a target 720 high, a picture
  // at y = 100 and 600 high starts at 720 - 700 = 20.
  glViewport(static_cast<GLint>(picture.position.x),
             targetHeight - static_cast<GLint>(picture.position.y + picture.size.y),
             static_cast<GLsizei>(picture.size.x), static_cast<GLsizei>(picture.size.y));
  program.use();
  program.set("canvasSize", list.canvasSize);
  program.set("image", 0);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one so that an opaque target stays opaque: 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  const Vec2 scale = picture.size / list.canvasSize;
  for (const Batch& batch : batches) {
    // A clip without a positive width and height means no clipping, so the scissor left by the
    // previous batch has to be switched off.
    if (batch.clip.size.x > 0.0f && batch.clip.size.y > 0.0f) {
      // Clip rectangles are in canvas pixels; the scissor wants framebuffer pixels from below.
      const Vec2 p = picture.position + batch.clip.position * scale;
      const Vec2 s = batch.clip.size * scale;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(p.x)), targetHeight - static_cast<GLint>(std::ceil(p.y + s.y)),
                static_cast<GLsizei>(std::ceil(s.x)), static_cast<GLsizei>(std::ceil(s.y)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  // Scissor and blending are global GL state and would otherwise affect whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace gloam::gl
