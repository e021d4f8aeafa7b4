/*
 * Builds mesh surfaces from Variant data and measures and checks them. Mesh::fromData takes one of
 * two paths: a "primitive" name is handed to a shape generator with its sizes, while a "surfaces"
 * list is turned from flat number lists into vertices and triangles. Listed surfaces pass through
 * MeshSurface::check, which guards the rule that positions, normals and uvs run in parallel and
 * that indices stay within them. Errors travel back as text through a shared `error` argument.
 */
#include "gloam/render/mesh.h"

#include <algorithm>
#include <functional>
#include <map>

#include "gloam/render/primitive_mesh.h"
#include "variant_read.h"

namespace gloam {

Aabb MeshSurface::bounds() const {
  if (positions.empty()) return {};
  // Starts from the first vertex, not from a default box, so the origin is not drawn into the
  // bounds of a mesh lying elsewhere.
  Aabb box{positions.front(), positions.front()};
  for (Vec3 p : positions) box.expand(p);
  return box;
}

// An empty result means the surface passed; otherwise it names the first rule broken. With 4
// positions, the indices may run from 0 to 3 and their count must be a multiple of 3. No indices
// at all also passes.
std::string MeshSurface::check() const {
  if (positions.empty()) return "no positions";
  if (normals.size() != positions.size()) return "normals count differs from positions count";
  if (uvs.size() != positions.size()) return "uvs count differs from positions count";
  if (indices.size() % 3 != 0) return "indices are not whole triangles";
  for (std::uint32_t i : indices)
    if (i >= positions.size()) return "index " + std::to_string(i) + " out of range";
  return {};
}

Aabb Mesh::bounds() const {
  bool any = false;
  Aabb box;
  for (const MeshSurface& s : surfaces) {
    if (s.positions.empty()) continue;
    Aabb b = s.bounds();
    if (!any) {
      box = b;
      any = true;
    } else {
      box.expand(b.min);
      box.expand(b.max);
    }
  }
  return box;
}

namespace {

// Reads an optional numeric key; false (with `error`) only when present and not a number.
bool readNumber(const Variant& data, std::string_view key, float& out, std::string& error) {
  // An absent key succeeds and leaves `out` alone, so the caller's initial value serves as the
  // default.
  const Variant* v = data.find(key);
  if (!v) return true;
  auto n = data::number(*v);
  if (!n) {
    error = "mesh key '" + std::string(key) + "' must be a number";
    return false;
  }
  out = *n;
  return true;
}

bool readPrimitive(const Variant& data, const std::string& kind, MeshSurface& out, std::string& error) {
  static const std::vector<std::string> known = {"primitive",    "size",   "radius",   "topRadius",
                                                 "bottomRadius", "height", "segments", "rings"};
  // The list of keys is common to the shapes: "radius" on a box is accepted and has no effect, but
  // a misspelt key is an error.
  for (const DictionaryEntry& entry : data.asDictionary()) {
    if (std::find(known.begin(), known.end(), entry.key) == known.end()) {
      error = "unknown mesh key '" + entry.key + "'";
      return false;
    }
  }
  Vec3 size(1.0f);
  bool flatSize = false;  // [x, y] for plane (x by z) and quad (x by y)
  if (const Variant* v = data.find("size")) {
    auto s3 = data::vec3(*v);
    auto s2 = data::vec2(*v);
    if (!s3 && !s2) {
      error = "mesh size must be [x, y, z] (or [x, y] for plane and quad)";
      return false;
    }
    flatSize = !s3;
    // For two numbers the second fills both y and z, and flatSize records the short form. A plane
    // given [4, 2] is 4 by 2; given [4, 1, 2] it is also 4 by 2, because it then takes z, while a
    // quad would be 4 by 1.
    size = s3 ? *s3 : Vec3(s2->x, s2->y, s2->y);
  }
  float radius = 0.5f, top = 0.5f, bottom = 0.5f, height = 1.0f, segments = 24.0f, rings = 12.0f;
  if (!readNumber(data, "radius", radius, error) || !readNumber(data, "topRadius", top, error) ||
      !readNumber(data, "bottomRadius", bottom, error) || !readNumber(data, "height", height, error) ||
      !readNumber(data, "segments", segments, error) || !readNumber(data, "rings", rings, error))
    return false;
  // The limits are tested before the cut to int, so 2.9 segments are refused instead of becoming
  // 2, while 24.7 pass and become 24.
  if (radius < 0.0f || top < 0.0f || bottom < 0.0f || height < 0.0f || segments < 3.0f || segments > 512.0f ||
      rings < 2.0f || rings > 512.0f) {
    error = "mesh sizes must be positive, segments 3..512 and rings 2..512";
    return false;
  }
  const int seg = static_cast<int>(segments);
  const int rng = static_cast<int>(rings);
  using Maker = std::function<MeshSurface()>;
  // The makers capture this call's locals by reference, so the table cannot be static or outlive
  // the call. Only the chosen maker runs, so the other shapes cost no geometry.
  const std::map<std::string, Maker, std::less<>> makers = {
      {"box", [&] { return primitives::box(size); }},
      {"plane",
       [&] {
         return primitives::plane({size.x, flatSize ? size.y : size.z});
       }},
      {"quad",
       [&] {
         return primitives::quad({size.x, size.y});
       }},
      {"cylinder", [&] { return primitives::cylinder(top, bottom, height, seg); }},
      {"cone", [&] { return primitives::cone(radius, height, seg); }},
      {"sphere", [&] { return primitives::sphere(radius, seg, rng); }},
      {"capsule", [&] { return primitives::capsule(radius, height, seg, rng); }},
  };
  auto maker = makers.find(kind);
  if (maker == makers.end()) {
    error = "unknown primitive '" + kind + "' (box, plane, quad, cylinder, cone, sphere, capsule)";
    return false;
  }
  out = maker->second();
  return true;
}

bool readSurface(const Variant& data, MeshSurface& out, std::string& error) {
  // A missing key is passed on as a nil Variant, so absent and malformed lists meet the same test
  // below.
  auto positions = data::numbers(data.find("positions") ? *data.find("positions") : Variant());
  auto normals = data::numbers(data.find("normals") ? *data.find("normals") : Variant());
  auto uvs = data::numbers(data.find("uvs") ? *data.find("uvs") : Variant());
  auto indices = data::numbers(data.find("indices") ? *data.find("indices") : Variant());
  if (!positions || !normals || !uvs || !indices) {
    error = "a surface needs number lists positions, normals, uvs and indices";
    return false;
  }
  // Guarantees whole vertices for the loops that follow. Whether the three lists describe equally
  // many vertices is left to check() at the end.
  if (positions->size() % 3 != 0 || normals->size() % 3 != 0 || uvs->size() % 2 != 0) {
    error = "positions and normals take 3 numbers per vertex, uvs 2";
    return false;
  }
  for (std::size_t i = 0; i + 2 < positions->size(); i += 3)
    out.positions.emplace_back((*positions)[i], (*positions)[i + 1], (*positions)[i + 2]);
  for (std::size_t i = 0; i + 2 < normals->size(); i += 3)
    out.normals.emplace_back((*normals)[i], (*normals)[i + 1], (*normals)[i + 2]);
  for (std::size_t i = 0; i + 1 < uvs->size(); i += 2) out.uvs.emplace_back((*uvs)[i], (*uvs)[i + 1]);
  for (float index : *indices) {
    // Tested before the cast, since converting a negative float such as -1 to an unsigned integer
    // is undefined. A fraction is dropped: 2.7 becomes 2.
    if (index < 0.0f) {
      error = "negative index";
      return false;
    }
    out.indices.push_back(static_cast<std::uint32_t>(index));
  }
  error = out.check();
  return error.empty();
}

}  // namespace

// Clears `mesh` first, so a failure does not bring back its old surfaces, and surfaces read before
// a bad one remain in it. A map with both "primitive" and "surfaces" fails, because readPrimitive
// does not know the second key.
bool Mesh::fromData(const Variant& data, Mesh& mesh, std::string& error) {
  mesh.surfaces.clear();
  if (data.type() != Variant::Type::Map) {
    error = "mesh must be a map with 'primitive' or 'surfaces'";
    return false;
  }
  if (const Variant* kind = data.find("primitive")) {
    MeshSurface surface;
    if (!readPrimitive(data, kind->asString(), surface, error)) return false;
    mesh.surfaces.push_back(std::move(surface));
    return true;
  }
  const Variant* surfaces = data.find("surfaces");
  if (!surfaces || surfaces->type() != Variant::Type::List || surfaces->asArray().empty()) {
    error = "mesh must name a 'primitive' or list 'surfaces'";
    return false;
  }
  for (std::size_t i = 0; i < surfaces->asArray().size(); ++i) {
    MeshSurface surface;
    if (!readSurface(surfaces->asArray()[i], surface, error)) {
      // Puts the surface's zero-based place in front of the message from readSurface.
      error = "surface " + std::to_string(i) + ": " + error;
      return false;
    }
    mesh.surfaces.push_back(std::move(surface));
  }
  return true;
}

}  // namespace gloam
