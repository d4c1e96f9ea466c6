// The one translation unit that holds tinygltf's code (its image coding through stb is left out
// by the library's definitions in CMakeLists.txt: we encode images ourselves).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
