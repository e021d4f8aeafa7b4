#pragma once
// ShaderProgram: a linked GL program with its active uniforms looked up once, so named material
// parameters can be set by name with the right GL call for the uniform's type.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "program_cache.h"

namespace gloam::gl {

class ShaderProgram {
 public:
  enum class Stage { Vertex, Fragment, Link };
  struct Failure {
    Stage stage = Stage::Link;
    std::string log;  ///< the driver's own words
  };
  /// Compiles and links; false with the failing stage and the driver's log. With a cache, a
  /// binary kept under `name` for these sources is linked instead, and a program compiled is kept.
  bool build(const std::string& vertexSource, const std::string& fragmentSource, Failure& failure,
             const ProgramCache* cache = nullptr, std::string_view name = {});
  ~ShaderProgram();
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program_); }
  GLuint id() const { return program_; }
  /// True when the program was linked from a kept binary rather than compiled.
  bool loadedFromCache() const { return loadedFromCache_; }
  /// -1 when the program has no such active uniform.
  GLint location(std::string_view name) const;

  void set(std::string_view name, float v) const;
  void set(std::string_view name, int v) const;
  void set(std::string_view name, Vec2 v) const;
  void set(std::string_view name, Vec3 v) const;
  void set(std::string_view name, Vec4 v) const;
  void set(std::string_view name, const Mat4& v) const;
  /// Sets a uniform from a material parameter, converting to the uniform's declared type.
  /// False when the value cannot stand for that type.
  bool setVariant(std::string_view name, const Variant& value) const;

 private:
  struct Uniform {
    GLint location;
    GLenum type;
  };
  const Uniform* find(std::string_view name) const;
  void findUniforms();

  GLuint program_ = 0;
  bool loadedFromCache_ = false;
  std::map<std::string, Uniform, std::less<>> uniforms_;
};

}  // namespace gloam::gl
