/*
 * Builds a GL program from two stage texts, or loads its stored binary from a ProgramCache, and
 * sets its uniforms by name. Both ways through build end in findUniforms, which fills the table
 * that location and setVariant look names up in, so uniforms can be set only after a successful
 * build. The setters write to whichever program is current in the GL, so this one must be in use
 * when they are called. A failed build leaves program_ at 0 and its reason in Failure.
 */
#include "shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <vector>

namespace gloam::gl {
namespace {

// The vertex attributes' locations, by index, as the meshes and the canvas lay them out.
constexpr const char* kAttributes[] = {"inPosition", "inNormal", "inUv", "inColor"};

// Returns a shader the caller must delete, or 0 with the stage and the driver's log in failure.
GLuint compile(GLenum stage, const std::string& source, ShaderProgram::Failure& failure) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver with no log reports length 0; the buffer still gets one zero byte and the log comes
    // out empty.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    failure.stage = stage == GL_VERTEX_SHADER ? ShaderProgram::Stage::Vertex : ShaderProgram::Stage::Fragment;
    failure.log = log.c_str();  // without the terminating zero the driver counts in
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource, Failure& failure,
                          const ProgramCache* cache, std::string_view name) {
  // Everything the linked program depends on: a binary built from anything else is not used.
  std::string sources;
  // From here on, a non-empty sources also means that a usable cache was given; the later steps
  // test it instead of the pointer.
  if (cache && cache->enabled()) {
    for (const char* attribute : kAttributes) sources += std::string(attribute) + '\n';
    // The zero bytes mark where each text ends: without them "ab" with "c" and "a" with "bc" would
    // give the same key. The attribute names are in it because their locations are fixed when the
    // program is linked.
    sources += '\0' + vertexSource + '\0' + fragmentSource;
    program_ = glCreateProgram();
    if (cache->load(program_, name, sources)) {
      loadedFromCache_ = true;
      findUniforms();
      return true;
    }
    glDeleteProgram(program_);  // a refused binary may leave state a link from source should not meet
    program_ = 0;
  }
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, failure);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, failure);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Bindings and the retrievable hint take effect at the next link, so both must come before
  // glLinkProgram.
  for (GLuint i = 0; i < std::size(kAttributes); ++i) glBindAttribLocation(program_, i, kAttributes[i]);
  if (!sources.empty()) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program_);
  // The GL only marks attached shaders for deletion, so they last as long as the program needs
  // them and go with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    failure.stage = Stage::Link;
    failure.log = log.c_str();
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  // Stored only after a successful link, so a program that fails is compiled again at the next
  // start.
  if (!sources.empty()) cache->store(program_, name, sources);
  findUniforms();
  return true;
}

// Lists active uniforms only: one the compiler removed as unused is absent and counts as unknown
// to the lookups.
void ShaderProgram::findUniforms() {
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    std::string key(name, static_cast<std::size_t>(length));
    // "weights[0]" is stored as "weights", while its location is still asked for by the full name
    // the GL gave.
    if (key.size() > 3 && key.ends_with("[0]")) key.resize(key.size() - 3);  // arrays by their bare name
    uniforms_[key] = {glGetUniformLocation(program_, name), type};
  }
}

const ShaderProgram::Uniform* ShaderProgram::find(std::string_view name) const {
  auto found = uniforms_.find(name);
  return found == uniforms_.end() ? nullptr : &found->second;
}

// Gives -1 for an unknown name. The GL silently ignores writes to location -1, so the set
// overloads need no check of their own.
GLint ShaderProgram::location(std::string_view name) const {
  const Uniform* u = find(name);
  return u ? u->location : -1;
}

void ShaderProgram::set(std::string_view name, float v) const { glUniform1f(location(name), v); }
void ShaderProgram::set(std::string_view name, int v) const { glUniform1i(location(name), v); }
void ShaderProgram::set(std::string_view name, Vec2 v) const { glUniform2f(location(name), v.x, v.y); }
void ShaderProgram::set(std::string_view name, Vec3 v) const { glUniform3f(location(name), v.x, v.y, v.z); }
void ShaderProgram::set(std::string_view name, Vec4 v) const { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::set(std::string_view name, const Mat4& v) const {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}

// Converts the value to the uniform's declared type. False means that the two don't fit and
// nothing was written; a name the shader lacks counts as success.
bool ShaderProgram::setVariant(std::string_view name, const Variant& value) const {
  const Uniform* u = find(name);
  if (!u) return true;  // the shader does not use it: nothing to do
  const Variant::Type t = value.type();
  switch (u->type) {
    case GL_BOOL:
    case GL_INT:
      // Numbers are cut toward zero for int and bool uniforms: 2.7 arrives as 2, and 0.5 as 0,
      // which is false for a bool.
      if (t == Variant::Type::Bool || value.isNumber()) {
        glUniform1i(u->location,
                    t == Variant::Type::Bool ? (value.asBool() ? 1 : 0) : static_cast<int>(value.asFloat()));
        return true;
      }
      return false;
    case GL_FLOAT:
      if (!value.isNumber() && t != Variant::Type::Bool) return false;
      glUniform1f(u->location,
                  t == Variant::Type::Bool ? (value.asBool() ? 1.0f : 0.0f) : static_cast<float>(value.asFloat()));
      return true;
    case GL_FLOAT_VEC2:
      if (t != Variant::Type::Vector2) return false;
      glUniform2f(u->location, value.asVec2().x, value.asVec2().y);
      return true;
    case GL_FLOAT_VEC3:
      // A vec3 takes a colour without its alpha; below, a vec4 takes a Vector3 with w set to 1.
      if (t == Variant::Type::Vector3) {
        glUniform3f(u->location, value.asVec3().x, value.asVec3().y, value.asVec3().z);
      } else if (t == Variant::Type::Rgba) {
        glUniform3f(u->location, value.asColor().r, value.asColor().g, value.asColor().b);
      } else {
        return false;
      }
      return true;
    case GL_FLOAT_VEC4:
      if (t == Variant::Type::Rgba) {
        const Color c = value.asColor();
        glUniform4f(u->location, c.r, c.g, c.b, c.a);
      } else if (t == Variant::Type::Vector3) {
        glUniform4f(u->location, value.asVec3().x, value.asVec3().y, value.asVec3().z, 1.0f);
      } else {
        return false;
      }
      return true;
    // Types not listed above, such as samplers and matrices, can't be set from a Variant.
    default:
      return false;
  }
}

}  // namespace gloam::gl
