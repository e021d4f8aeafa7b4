// The one definition of the glTF reader. Images decode through the system's stb_image
// (libstb); the reader itself writes no images and opens no files (see CMakeLists.txt).
#include <stb/stb_image.h>

#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
