#include "gloam/model/model_import.h"

#include "gloam/core/files.h"
#include "gloam/scene/scene_data.h"
#include "model_reader.h"

namespace gloam {
namespace {

/// The reader opens no files: a model is read whole from memory, and only its images may live
/// beside it (read by the importer, inside the resource root).
tinygltf::FsCallbacks noFiles() {
  tinygltf::FsCallbacks fs{};
  fs.FileExists = [](const std::string&, void*) { return false; };
  fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
  fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "external buffer '" + path + "' is not read: pack the model as one .glb\n";
    return false;
  };
  fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
  return fs;
}

/// Keeps image bytes for the importer to decode (it knows which images are used, and fails on
/// the node that uses a broken one).
bool keepImageBytes(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                    void*) {
  return true;
}

std::string firstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace

SceneLoad importModel(std::span<const std::uint8_t> bytes, const std::string& resource,
                      const std::filesystem::path& resourceRoot, const ClassRegistry& classes,
                      ModelTextures* textures) {
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks(noFiles());
  loader.SetImageLoader(keepImageBytes, nullptr);
  tinygltf::Model model;
  std::string error;
  std::string warning;
  if (bytes.size() < 20) return {nullptr, resource + ": not a binary glTF file (too short)"};
  auto scene = std::make_shared<SceneData>();
  scene->resource = resource;
  // The reader throws on some damaged files (a buffer index out of range) rather than reporting.
  try {
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                     ""))
      return {nullptr, resource + ": " + firstLine(error.empty() ? "not a binary glTF file" : error)};
    scene->root = gltf::ModelReader(model, resource, resourceRoot, classes, textures).read();
  } catch (const gltf::ModelFault& fault) {
    return {nullptr, resource + ": " + (fault.node.empty() ? "" : "node '" + fault.node + "': ") + fault.message};
  } catch (const std::exception& e) {
    return {nullptr, resource + ": damaged file (" + e.what() + ")"};
  }
  return {std::move(scene), ""};
}

SceneLoad importModelFile(const std::filesystem::path& file, const std::string& resource,
                          const std::filesystem::path& resourceRoot, const ClassRegistry& classes,
                          ModelTextures* textures) {
  auto text = files::readText(file);
  if (!text) return {nullptr, resource + ": cannot read the file"};
  const auto* first = reinterpret_cast<const std::uint8_t*>(text->data());
  return importModel(std::span<const std::uint8_t>(first, text->size()), resource, resourceRoot, classes, textures);
}

}  // namespace gloam
