#include "gloam/render/renderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "canvas_2d.h"
#include "frame_uniforms.h"
#include "gloam/render/render_defaults.h"
#include "gloam/render/render_service.h"
#include "gloam/render/screen_effect.h"
#include "gloam/render/visible_set.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gpu_meshes.h"
#include "gpu_textures.h"
#include "render_target.h"
#include "scene_pass.h"
#include "shader_library.h"
#include "shadow_maps.h"

namespace gloam {

using namespace gl;

namespace {
constexpr const char* kFullScreen = "Shaders/fullscreen";
constexpr const char* kFxaaDefine = "#define GLOAM_FXAA\n";
}  // namespace

struct Renderer::Impl {
  explicit Impl(std::filesystem::path root) : shaders(std::move(root)), scene(shaders, meshes, textures) {
    glGenVertexArrays(1, &emptyVao);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string glRenderer = name ? name : "";
    software = isSoftwareRenderer(glRenderer);
    automaticScale = defaultRenderScale(glRenderer, std::getenv("GLOAM_RENDER_SCALE"), scaleFault);
  }
  ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

  void draw(SceneTree& tree, glm::ivec2 windowSize);
  void applyDefaults(SceneTree& tree, RenderService& service);
  void present(glm::ivec2 windowSize, Console& console);
  void drawScene(SceneTree& tree, RenderService& service, const VisibleSet& set, glm::ivec2 size);
  void postProcess(SceneTree& tree, RenderService& service, const VisibleSet& set, Rect2 picture);
  void fullScreenPass(const ShaderProgram& program, GLuint source, glm::ivec2 sourceSize, float time);
  void drawCanvas(RenderService& service, Rect2 picture);
  struct PostPass {
    const ShaderProgram* program;
    const Material* material;  // the effect's parameters; null for FXAA and the copy
  };
  std::vector<PostPass> planPostPasses(SceneTree& tree, RenderService& service, const VisibleSet& set,
                                       glm::ivec2 pictureSize);
  const ShaderProgram* program(const std::string& fragment, Console& console, const char* defines = "");

  ShaderLibrary shaders;
  GpuMeshes meshes;
  GpuTextures textures;
  ShadowMaps shadowMaps;
  ScenePass scene;
  Canvas2D canvas;
  gl::RenderTarget sceneTarget;  // what the camera sees (multisampled when asked)
  gl::RenderTarget resolved;     // the multisampled view resolved
  gl::RenderTarget post[2];      // ping-pong of the full-screen passes
  gl::RenderTarget finalTarget;  // the whole window, kept for screenshots
  DrawList2D drawList;
  GLuint emptyVao = 0;
  std::set<std::string> reported;
  bool software = false;        // the GL draws on the CPU: no multisampling, a smaller view
  float automaticScale = 1.0f;  // the render scale for this GL, or GLOAM_RENDER_SCALE
  std::string scaleFault;       // why GLOAM_RENDER_SCALE was ignored
  bool defaultsReported = false;
  bool multisampled = false;  // this frame's view was drawn multisampled
};

const ShaderProgram* Renderer::Impl::program(const std::string& fragment, Console& console, const char* defines) {
  const gl::ShaderEntry& entry = shaders.get(kFullScreen, fragment, defines);
  if (!entry.program && reported.insert(entry.error).second) console.line("render: " + entry.error);
  return entry.program.get();
}

void Renderer::Impl::fullScreenPass(const ShaderProgram& p, GLuint source, glm::ivec2 sourceSize, float time) {
  p.use();
  p.set("screen", 0);
  p.set("texelSize", Vec2(1.0f) / Vec2(sourceSize));
  p.set("time", time);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void Renderer::Impl::drawScene(SceneTree& tree, RenderService& service, const VisibleSet& set, glm::ivec2 size) {
  const FrameUniforms frame = FrameUniforms::from(set, static_cast<float>(tree.time()));
  if (set.hasCamera) scene.drawShadows(set, shadowMaps, ShadowMaps::sizeFor(service.renderScale()));
  multisampled = service.msaa() && !software;
  const int samples = multisampled ? 4 : 0;
  sceneTarget.ensure(size, samples, true);
  sceneTarget.bind();
  glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (set.hasCamera) scene.drawSurfaces(set, frame, shadowMaps, service.textures(), tree.console());
  if (samples > 0) {
    resolved.ensure(size, 0, false);
    sceneTarget.resolveInto(resolved);
  }
}

std::vector<Renderer::Impl::PostPass> Renderer::Impl::planPostPasses(SceneTree& tree, RenderService& service,
                                                                     const VisibleSet& set, glm::ivec2 pictureSize) {
  std::vector<PostPass> passes;
  Console& console = tree.console();
  // FXAA rides along in the first effect when that effect reads the view through screenColor,
  // unless that would run it at the window's size on a view drawn smaller (a pass of its own at
  // the view's size is cheaper then).
  bool mergeFxaa = false;
  if (service.fxaa() && !set.effects.empty()) {
    const std::string& first = set.effects.front()->material().shader;
    const bool atViewSize = set.effects.size() > 1 || sceneTarget.size() == pictureSize;
    const ShaderEntry& antialiased = shaders.get(kFullScreen, first, kFxaaDefine);
    mergeFxaa = atViewSize && antialiased.program && antialiased.flags.screenInput;
  }
  if (service.fxaa() && !mergeFxaa) {
    if (const ShaderProgram* fxaa = program("Shaders/fxaa", console)) passes.push_back({fxaa, nullptr});
  }
  for (std::size_t i = 0; i < set.effects.size(); ++i) {
    const Material& material = set.effects[i]->material();
    const ShaderProgram* p = program(material.shader, console, i == 0 && mergeFxaa ? kFxaaDefine : "");
    if (p) passes.push_back({p, &material});
  }
  // FXAA reads whole texels, so it runs at the view's size; a view drawn smaller is then scaled up
  // by a copy. Without any pass the copy alone brings the view to the picture.
  const bool fxaaAlone = passes.size() == 1 && !passes.front().material && service.fxaa();
  if (passes.empty() || (fxaaAlone && sceneTarget.size() != pictureSize)) {
    if (const ShaderProgram* copy = program("Shaders/copy", console)) passes.push_back({copy, nullptr});
  }
  return passes;
}

void Renderer::Impl::postProcess(SceneTree& tree, RenderService& service, const VisibleSet& set, Rect2 picture) {
  const std::vector<PostPass> passes = planPostPasses(tree, service, set, glm::ivec2(picture.size));
  const glm::ivec2 size = sceneTarget.size();
  GLuint source = multisampled ? resolved.texture() : sceneTarget.texture();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  const float time = static_cast<float>(tree.time());
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const bool last = i + 1 == passes.size();
    if (last) {
      glBindFramebuffer(GL_FRAMEBUFFER, finalTarget.framebuffer());
      glViewport(static_cast<GLint>(picture.position.x),
                 finalTarget.size().y - static_cast<GLint>(picture.position.y + picture.size.y),
                 static_cast<GLsizei>(picture.size.x), static_cast<GLsizei>(picture.size.y));
    } else {
      post[i % 2].ensure(size, 0, false);
      post[i % 2].bind();
    }
    passes[i].program->use();
    if (passes[i].material) {
      for (const auto& [key, value] : passes[i].material->shaderParameters()) passes[i].program->setVariant(key, value);
    }
    fullScreenPass(*passes[i].program, source, size, time);
    if (!last) source = post[i % 2].texture();
  }
}

void Renderer::Impl::drawCanvas(RenderService& service, Rect2 picture) {
  const gl::ShaderEntry& entry = shaders.get("Shaders/canvas", "Shaders/canvas");
  if (!entry.program) return;
  for (DrawList2DSource* source : service.drawList2DSources()) {
    drawList.clear();
    source->buildDrawList(drawList);
    canvas.draw(drawList, *entry.program, textures, picture, finalTarget.size().y);
  }
}

void Renderer::Impl::applyDefaults(SceneTree& tree, RenderService& service) {
  service.setAutomaticRenderScale(automaticScale);
  if (defaultsReported) return;
  defaultsReported = true;
  if (!scaleFault.empty()) tree.console().line("render: " + scaleFault);
  if (software) {
    char scale[16];
    std::snprintf(scale, sizeof scale, "%.2f", static_cast<double>(automaticScale));
    tree.console().line(std::string("render: software renderer: the 3D view at ") + scale +
                        " scale (GLOAM_RENDER_SCALE sets it), antialiasing by FXAA alone");
  }
}

void Renderer::Impl::present(glm::ivec2 windowSize, Console& console) {
  // A full-screen pass rather than glBlitFramebuffer: the first blit costs the software renderer
  // ~50 ms at start-up, and per frame the two cost the same.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowSize.x, windowSize.y);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  if (const ShaderProgram* p = program("Shaders/present", console))
    fullScreenPass(*p, finalTarget.texture(), windowSize, 0.0f);
}

void Renderer::Impl::draw(SceneTree& tree, glm::ivec2 windowSize) {
  RenderService* service = tree.service<RenderService>();
  if (service) applyDefaults(tree, *service);
  finalTarget.ensure(windowSize, 0, false);
  glBindFramebuffer(GL_FRAMEBUFFER, finalTarget.framebuffer());
  glViewport(0, 0, windowSize.x, windowSize.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (service) {
    const Rect2 picture = letterbox(Vec2(windowSize), RenderService::kPictureAspect);
    service->setViewport(picture);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(picture.size * service->renderScale())), glm::ivec2(1));
    const VisibleSet set = collectVisible(tree, static_cast<float>(size.x) / static_cast<float>(size.y));
    drawScene(tree, *service, set, size);
    postProcess(tree, *service, set, picture);
    drawCanvas(*service, picture);
  }
  present(windowSize, tree.console());
  meshes.collect();
  textures.collect();
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const std::filesystem::path& resourceRoot, std::string& error) {
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  GLint minor = 0;
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major * 10 + minor < 33) {
    error = "OpenGL 3.3 is needed, the driver gives " + std::to_string(major) + "." + std::to_string(minor);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<Impl>(resourceRoot)));
}

void Renderer::drawFrame(SceneTree& tree, glm::ivec2 windowSize) { impl_->draw(tree, windowSize); }

bool Renderer::screenshot(const std::filesystem::path& file, std::string& error) const {
  const glm::ivec2 size = impl_->finalTarget.size();
  if (impl_->finalTarget.framebuffer() == 0) {
    error = "no frame drawn yet";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->finalTarget.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top; PNG rows top to bottom.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(file.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) error = "cannot write " + file.string();
  return ok != 0;
}

std::string Renderer::description() const {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

}  // namespace gloam
