/*
 * Keeps one cache entry per mesh, holding a vertex array for each surface and the buffers behind
 * them. The first get() interleaves the vertices, packs the index lists of all detail levels into
 * one buffer and records their ranges, which GpuSurface::draw later picks from. Entries are keyed
 * by raw address and hold only a weak pointer, so each lookup also checks that the mesh is still
 * the same one. A found entry is returned as it is, without comparing the mesh's contents.
 * Uploading, drawing and releasing all need the GL context to be current.
 */
#include "gpu_meshes.h"

#include <algorithm>
#include <cstdint>

namespace gloam::gl {

int GpuSurface::draw(std::size_t level) const {
  glBindVertexArray(vao);
  // Level 0 is the full list and level n is coarse[n - 1]. With two coarse levels, level 1 takes
  // coarse[0] and level 5 is held to 2, taking coarse[1]; a surface without coarse levels falls
  // back to the full list.
  const Range range = level == 0 || coarse.empty() ? Range{0, indexCount} : coarse[std::min(level, coarse.size()) - 1];
  // GL wants the start as a byte offset into the bound index buffer: first = 300 becomes 1200.
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)));
  return range.count / 3;
}

GpuMeshes::~GpuMeshes() {
  for (auto& [key, entry] : entries_) release(entry);
}

// An entry's GL names have no other owner, so this must run before the entry is erased or the
// names are lost.
void GpuMeshes::release(Entry& entry) {
  for (const GpuSurface& s : entry.surfaces) glDeleteVertexArrays(1, &s.vao);
  glDeleteBuffers(static_cast<GLsizei>(entry.buffers.size()), entry.buffers.data());
  entry.surfaces.clear();
  entry.buffers.clear();
}

// The reference stays good while other meshes are added, since an unordered_map does not move its
// elements, but it ends when this entry is erased by collect() or by a later mesh at the same
// address.
const std::vector<GpuSurface>& GpuMeshes::get(const std::shared_ptr<const Mesh>& mesh) {
  auto found = entries_.find(mesh.get());
  if (found != entries_.end()) {
    if (found->second.mesh.lock() == mesh) return found->second.surfaces;
    release(found->second);  // a new mesh at the address of a freed one
    entries_.erase(found);
  }
  Entry entry;
  // Stored as a weak pointer, so the cache does not keep the mesh alive and collect() can see it
  // expire.
  entry.mesh = mesh;
  for (const MeshSurface& s : mesh->surfaces) {
    std::vector<float> interleaved;
    interleaved.reserve(s.positions.size() * 8);
    // Normals and uvs are read at the position's index, so both must be at least as long as the
    // positions.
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
    // The vertex array records this binding, so it must be bound already; draw() then needs to
    // bind nothing else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // Sized for all levels together: 600 full indices with coarse lists of 300 and 150 need room
    // for 1050, and the coarse ranges become {600, 300} and {900, 150}.
    std::size_t total = s.indices.size();
    for (const MeshSurface::CoarseLevel& level : s.coarseLevels) total += level.indices.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(std::uint32_t)), nullptr,
                 GL_STATIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.indices.size() * sizeof(std::uint32_t)),
                    s.indices.data());
    gpu.indexCount = static_cast<GLsizei>(s.indices.size());
    for (std::size_t first = s.indices.size(); const MeshSurface::CoarseLevel& level : s.coarseLevels) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(std::uint32_t)),
                      static_cast<GLsizeiptr>(level.indices.size() * sizeof(std::uint32_t)), level.indices.data());
      gpu.coarse.push_back({static_cast<GLsizei>(first), static_cast<GLsizei>(level.indices.size())});
      first += level.indices.size();
    }
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot replace the one recorded in this vertex
    // array.
    glBindVertexArray(0);
    entry.surfaces.push_back(std::move(gpu));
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

// Erasing returns the next iterator, so the loop steps forward by hand only when it keeps an
// entry.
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
