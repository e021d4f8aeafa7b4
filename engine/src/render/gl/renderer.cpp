#include "gloam/render/renderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "canvas_2d.h"
#include "frame_uniforms.h"
#include "gloam/render/render_defaults.h"
#include "gloam/render/render_service.h"
#include "gloam/render/screen_effect.h"
#include "gloam/render/visible_set.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gpu_meshes.h"
#include "gpu_textures.h"
#include "program_cache.h"
#include "render_target.h"
#include "scene_pass.h"
#include "shader_library.h"
#include "shadow_maps.h"
#include "view_signature.h"

namespace gloam {

using namespace gl;

namespace {
constexpr const char* kFullScreen = "Shaders/fullscreen";
constexpr const char* kCanvas = "Shaders/canvas";
constexpr const char* kFxaaDefine = "#define GLOAM_FXAA\n";
// Triangles in the first run of surfaces handed to a software renderer (the runs then double):
// an earlier first hand-over leaves its threads idle for less of the frame; smaller runs cost
// more hand-overs than the overlap wins (measured along the story route).
constexpr int kSoftwareFirstFlushTriangles = 2000;
}  // namespace

struct Renderer::Impl {
  explicit Impl(std::filesystem::path root)
      : shaders(std::move(root), ProgramCache::defaultFolder()), scene(shaders, meshes, textures) {
    glGenVertexArrays(1, &emptyVao);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string glRenderer = name ? name : "";
    software = isSoftwareRenderer(glRenderer);
    automaticScale = defaultRenderScale(glRenderer, std::getenv("GLOAM_RENDER_SCALE"), scaleFault);
    scene.setFlushAfter(software ? kSoftwareFirstFlushTriangles : 0);
  }
  ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

  // Where the finished frame goes: the window's framebuffer (0) or the screenshot's, and the
  // letterboxed picture inside it.
  struct Output {
    GLuint framebuffer;
    glm::ivec2 size;
    Rect2 picture;
  };
  /// The whole frame into `framebuffer`, for a screenshot.
  void draw(SceneTree& tree, glm::ivec2 windowSize, GLuint framebuffer);
  /// Renderer::drawFrame: the view drawn a frame ahead.
  void drawAhead(SceneTree& tree, glm::ivec2 windowSize, const std::function<void()>& present);
  /// The frame's size and picture; tells the service where the picture lies. Null without a service.
  RenderService* beginFrame(SceneTree& tree, glm::ivec2 windowSize, GLuint framebuffer, Output& output,
                            glm::ivec2& viewSize);
  /// Binds the output for drawing over the whole of it.
  void bindOutput(const Output& output);
  /// The view in sceneTarget, its screen effects and the 2D lists, into the output.
  void composite(SceneTree& tree, RenderService& service, const VisibleSet& set, const Output& output);
  void endFrame(SceneTree& tree);
  void applyDefaults(SceneTree& tree, RenderService& service);
  void drawScene(SceneTree& tree, RenderService& service, const VisibleSet& set, glm::ivec2 size);
  void postProcess(SceneTree& tree, RenderService& service, const VisibleSet& set, const Output& output);
  void fullScreenPass(const ShaderProgram& program, GLuint source, glm::ivec2 sourceSize, float time);
  void drawCanvas(RenderService& service, const Output& output);
  struct PostPass {
    const ShaderProgram* program;
    const Material* material;  // the effect's parameters; null for FXAA and the copy
  };
  std::vector<PostPass> planPostPasses(RenderService& service, const VisibleSet& set, glm::ivec2 pictureSize);
  const ShaderProgram* program(const std::string& fragment, const char* defines = "");
  bool buildEarly(std::string& error);

  ShaderLibrary shaders;
  GpuMeshes meshes;
  GpuTextures textures;
  ShadowMaps shadowMaps;
  ScenePass scene;
  Canvas2D canvas;
  gl::RenderTarget sceneTarget;   // what the camera sees (multisampled when asked)
  gl::RenderTarget resolved;      // the multisampled view resolved
  gl::RenderTarget post[2];       // ping-pong of the full-screen passes, at the view's size
  gl::RenderTarget capture;       // the whole window, drawn only for a screenshot
  SceneTree* lastTree = nullptr;  // what the last frame showed, drawn again for a screenshot
  glm::ivec2 lastWindowSize{0};
  DrawList2D drawList;
  GLuint emptyVao = 0;
  bool software = false;        // the GL draws on the CPU: no multisampling, a smaller view
  float automaticScale = 1.0f;  // the render scale for this GL, or GLOAM_RENDER_SCALE
  std::string scaleFault;       // why GLOAM_RENDER_SCALE was ignored
  bool defaultsReported = false;
  bool multisampled = false;              // this frame's view was drawn multisampled
  bool viewKept = false;                  // sceneTarget holds the view of keptSignature, which reads no time
  bool viewAhead = false;                 // sceneTarget holds a view drawn for the next drawFrame to show
  const Camera3D* aheadCamera = nullptr;  // the camera it was drawn from
  std::uint64_t keptSignature = 0;
  Mat4 lastViewProjection{0.0f};  // the camera of the last frame drawn
};

const ShaderProgram* Renderer::Impl::program(const std::string& fragment, const char* defines) {
  return shaders.get(kFullScreen, fragment, defines).program.get();
}

bool Renderer::Impl::buildEarly(std::string& error) {
  // The programs every frame may use are built before the first one, while the window opens.
  // FXAA's own pass is not among them: a scene with a screen effect has FXAA ride in it. Nor is
  // the standard shader without the shadow loop: a scene with a shadow map (the title's) first
  // asks for it a frame later, and one without builds it for its first frame.
  shaders.get(kFullScreen, "Shaders/copy");
  shaders.get("Shaders/mesh", "Shaders/standard");
  shaders.get("Shaders/shadow", "Shaders/shadow");
  const ShaderEntry& canvasProgram = shaders.get(kCanvas, kCanvas);
  if (canvasProgram.program) return true;
  error = "cannot draw the menus: " + canvasProgram.error;
  return false;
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
  multisampled = service.msaa() && !software;
  const int samples = multisampled ? 4 : 0;
  sceneTarget.ensure(size, samples, true);
  // A still view (the title's street under its lamp) is drawn once and kept while nothing in it
  // changes; the screen effects and the menus above it are drawn every frame.
  // Hashing the whole view costs the main thread a good share of a frame in a large scene, so it
  // is done only while the camera stands still: a view seen from elsewhere is drawn anyway.
  const bool cameraStill = frame.viewProjection == lastViewProjection;
  lastViewProjection = frame.viewProjection;
  const std::uint64_t signature = cameraStill ? viewSignature(set, frame, size, samples) : 0;
  if (viewKept && cameraStill && signature == keptSignature) return;
  if (set.hasCamera) scene.drawShadows(set, shadowMaps, ShadowMaps::sizeFor(service.renderScale()));
  sceneTarget.bind();
  glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (set.hasCamera) scene.drawSurfaces(set, frame, shadowMaps, service.textures(), tree.console());
  if (samples > 0) {
    resolved.ensure(size, 0, false);
    sceneTarget.resolveInto(resolved);
  }
  keptSignature = signature;
  viewKept = cameraStill && !(set.hasCamera && scene.readTime());
}

std::vector<Renderer::Impl::PostPass> Renderer::Impl::planPostPasses(RenderService& service, const VisibleSet& set,
                                                                     glm::ivec2 pictureSize) {
  std::vector<PostPass> passes;
  // FXAA rides along in the first effect when that effect reads the view through screenColor.
  bool mergeFxaa = false;
  if (service.fxaa() && !set.effects.empty()) {
    const std::string& first = set.effects.front()->material().shader;
    const ShaderEntry& antialiased = shaders.get(kFullScreen, first, kFxaaDefine);
    mergeFxaa = antialiased.program && antialiased.flags.screenInput;
  }
  if (service.fxaa() && !mergeFxaa) {
    if (const ShaderProgram* fxaa = program("Shaders/fxaa")) passes.push_back({fxaa, nullptr});
  }
  for (std::size_t i = 0; i < set.effects.size(); ++i) {
    const Material& material = set.effects[i]->material();
    const ShaderProgram* p = program(material.shader, i == 0 && mergeFxaa ? kFxaaDefine : "");
    if (p) passes.push_back({p, &material});
  }
  // Every pass runs at the view's size. The last one draws straight into the window when the view
  // is the picture's size; a view drawn smaller is scaled up to the picture by one copy instead.
  if (passes.empty() || sceneTarget.size() != pictureSize) {
    if (const ShaderProgram* copy = program("Shaders/copy")) passes.push_back({copy, nullptr});
  }
  return passes;
}

void Renderer::Impl::postProcess(SceneTree& tree, RenderService& service, const VisibleSet& set, const Output& output) {
  const Rect2& picture = output.picture;
  const std::vector<PostPass> passes = planPostPasses(service, set, glm::ivec2(glm::round(picture.size)));
  const glm::ivec2 size = sceneTarget.size();
  GLuint source = multisampled ? resolved.texture() : sceneTarget.texture();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  const float time = static_cast<float>(tree.time());
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const bool last = i + 1 == passes.size();
    if (last) {
      glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
      glViewport(static_cast<GLint>(picture.position.x),
                 output.size.y - static_cast<GLint>(picture.position.y + picture.size.y),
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

void Renderer::Impl::drawCanvas(RenderService& service, const Output& output) {
  const gl::ShaderEntry& entry = shaders.get(kCanvas, kCanvas);
  if (!entry.program) return;
  glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
  for (DrawList2DSource* source : service.drawList2DSources()) {
    drawList.clear();
    source->buildDrawList(drawList);
    canvas.draw(drawList, *entry.program, textures, output.picture, output.size.y);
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

RenderService* Renderer::Impl::beginFrame(SceneTree& tree, glm::ivec2 windowSize, GLuint framebuffer, Output& output,
                                          glm::ivec2& viewSize) {
  lastTree = &tree;
  lastWindowSize = windowSize;
  RenderService* service = tree.service<RenderService>();
  output = Output{framebuffer, windowSize, letterbox(Vec2(windowSize), RenderService::kPictureAspect)};
  if (!service) return nullptr;
  applyDefaults(tree, *service);
  service->setViewport(output.picture);
  viewSize = glm::max(glm::ivec2(glm::round(output.picture.size * service->renderScale())), glm::ivec2(1));
  return service;
}

void Renderer::Impl::bindOutput(const Output& output) {
  glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
  glViewport(0, 0, output.size.x, output.size.y);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::composite(SceneTree& tree, RenderService& service, const VisibleSet& set, const Output& output) {
  bindOutput(output);
  // Only the bars beside a letterboxed picture need clearing: the picture covers the rest, and a
  // software renderer would clear the whole window at the end of the frame, after the view.
  const bool bars = output.picture.position != Vec2(0.0f) || output.picture.size != Vec2(output.size);
  if (bars) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  postProcess(tree, service, set, output);
  drawCanvas(service, output);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::endFrame(SceneTree& tree) {
  meshes.collect();
  textures.collect();
  for (const std::string& failure : shaders.takeFailures()) tree.console().line("render: " + failure);
  for (const std::string& failure : textures.takeFailures()) tree.console().line("render: " + failure);
}

void Renderer::Impl::draw(SceneTree& tree, glm::ivec2 windowSize, GLuint framebuffer) {
  Output output{};
  glm::ivec2 size{1};
  if (RenderService* service = beginFrame(tree, windowSize, framebuffer, output, size)) {
    const VisibleSet set =
        collectVisible(tree, static_cast<float>(size.x) / static_cast<float>(size.y), static_cast<float>(size.y));
    drawScene(tree, *service, set, size);
    composite(tree, *service, set, output);
  } else {  // nothing to draw but black
    bindOutput(output);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  endFrame(tree);
}

void Renderer::Impl::drawAhead(SceneTree& tree, glm::ivec2 windowSize, const std::function<void()>& present) {
  RenderService* service = tree.service<RenderService>();
  if (!service) {
    draw(tree, windowSize, 0);
    present();
    viewAhead = false;
    return;
  }
  Output output{};
  glm::ivec2 size{1};
  beginFrame(tree, windowSize, 0, output, size);
  // Worked out before the view drawn ahead is shown: the GL may still be drawing that view.
  const VisibleSet set =
      collectVisible(tree, static_cast<float>(size.x) / static_cast<float>(size.y), static_cast<float>(size.y));
  // A cut to another camera (or another scene) is shown at once, not a frame late over the
  // new scene's menus.
  const Camera3D* camera = tree.currentCamera();
  const bool showAhead = viewAhead && camera == aheadCamera;
  if (showAhead) {
    composite(tree, *service, set, output);
    present();
  }
  drawScene(tree, *service, set, size);
  glFlush();
  if (!showAhead) {
    composite(tree, *service, set, output);
    present();
  }
  viewAhead = true;
  aheadCamera = camera;
  endFrame(tree);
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
  auto impl = std::make_unique<Impl>(resourceRoot);
  if (!impl->buildEarly(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::drawFrame(SceneTree& tree, glm::ivec2 windowSize, const std::function<void()>& present) {
  impl_->drawAhead(tree, windowSize, present);
}

bool Renderer::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!impl_->lastTree) {
    error = "no frame drawn yet";
    return false;
  }
  // The window's own buffers are undefined once swapped, so the frame is drawn again off screen.
  const glm::ivec2 size = impl_->lastWindowSize;
  impl_->capture.ensure(size, 0, false);
  impl_->draw(*impl_->lastTree, size, impl_->capture.framebuffer());
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->capture.framebuffer());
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
