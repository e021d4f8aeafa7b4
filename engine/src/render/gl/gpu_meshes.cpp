#include "gpu_meshes.h"

#include <cstdint>

namespace gloam::gl {

int GpuSurface::draw(bool coarse) const {
  glBindVertexArray(vao);
  if (coarse && coarseCount > 0) {
    glDrawElements(GL_TRIANGLES, coarseCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(indexCount) * sizeof(std::uint32_t)));
    return coarseCount / 3;
  }
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  return indexCount / 3;
}

GpuMeshes::~GpuMeshes() {
  for (auto& [key, entry] : entries_) release(entry);
}

void GpuMeshes::release(Entry& entry) {
  for (const GpuSurface& s : entry.surfaces) glDeleteVertexArrays(1, &s.vao);
  glDeleteBuffers(static_cast<GLsizei>(entry.buffers.size()), entry.buffers.data());
  entry.surfaces.clear();
  entry.buffers.clear();
}

const std::vector<GpuSurface>& GpuMeshes::get(const std::shared_ptr<const Mesh>& mesh) {
  auto found = entries_.find(mesh.get());
  if (found != entries_.end()) {
    if (found->second.mesh.lock() == mesh) return found->second.surfaces;
    release(found->second);  // a new mesh at the address of a freed one
    entries_.erase(found);
  }
  Entry entry;
  entry.mesh = mesh;
  for (const MeshSurface& s : mesh->surfaces) {
    std::vector<float> interleaved;
    interleaved.reserve(s.positions.size() * 8);
    for (std::size_t i = 0; i < s.positions.size(); ++i) {
      interleaved.insert(interleaved.end(), {s.positions[i].x, s.positions[i].y, s.positions[i].z, s.normals[i].x,
                                             s.normals[i].y, s.normals[i].z, s.uvs[i].x, s.uvs[i].y});
    }
    GpuSurface gpu;
    GLuint buffers[2];
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(2, buffers);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    const std::size_t indexBytes = s.indices.size() * sizeof(std::uint32_t);
    const std::size_t coarseBytes = s.coarseIndices.size() * sizeof(std::uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes + coarseBytes), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), s.indices.data());
    if (coarseBytes > 0)
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexBytes), static_cast<GLsizeiptr>(coarseBytes),
                      s.coarseIndices.data());
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(s.indices.size());
    gpu.coarseCount = static_cast<GLsizei>(s.coarseIndices.size());
    entry.surfaces.push_back(gpu);
    entry.buffers.insert(entry.buffers.end(), {buffers[0], buffers[1]});
  }
  return entries_.emplace(mesh.get(), std::move(entry)).first->second.surfaces;
}

bool GpuMeshes::uploaded(const std::shared_ptr<const Mesh>& mesh) const {
  const auto found = entries_.find(mesh.get());
  // Sharing ownership tells the same mesh from a new one at a freed one's address, without the
  // atomic count a lock() would touch for every instance of every frame.
  return found != entries_.end() && !found->second.mesh.owner_before(mesh) && !mesh.owner_before(found->second.mesh);
}

void GpuMeshes::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gloam::gl
