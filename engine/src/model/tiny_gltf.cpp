// The one definition of the glTF reader. Images decode through the system's stb_image
// (libstb), and the reader opens no files of its own: models are read from memory and their
// external images are resolved by the importer, which keeps them inside the resource root.
#include <stb/stb_image.h>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
