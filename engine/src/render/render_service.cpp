/*
 * Keeps the renderer's settings, texture cache and list of 2D draw sources, and fits a picture of
 * fixed aspect into a window.
 */
#include "gloam/render/render_service.h"

#include <algorithm>

namespace gloam {

// The copy must happen before the move, so resourceRoot_ has to stay declared ahead of textures_.
RenderService::RenderService(std::filesystem::path resourceRoot)
    : resourceRoot_(resourceRoot), textures_(std::move(resourceRoot)) {}

void RenderService::setRenderScale(float scale) { chosenScale_ = std::clamp(scale, 0.25f, 1.0f); }

void RenderService::setAutomaticRenderScale(float scale) { automaticScale_ = std::clamp(scale, 0.25f, 1.0f); }

void RenderService::addDrawList2DSource(DrawList2DSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderService::removeDrawList2DSource(DrawList2DSource* source) { std::erase(sources_, source); }

// A 1920x1200 window at 16:9 is too tall, so the height becomes 1080 and the picture starts at y =
// 60. Non-positive input gives a default Rect2.
Rect2 letterbox(Vec2 windowSize, float aspect) {
  if (windowSize.x <= 0.0f || windowSize.y <= 0.0f || aspect <= 0.0f) return {};
  Vec2 size = windowSize;
  if (windowSize.x / windowSize.y > aspect) {
    size.x = windowSize.y * aspect;  // too wide: bars left and right
  } else {
    size.y = windowSize.x / aspect;  // too tall: bars above and below
  }
  return {glm::floor((windowSize - size) * 0.5f), glm::round(size)};
}

}  // namespace gloam
