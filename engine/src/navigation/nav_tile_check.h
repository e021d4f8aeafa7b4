#pragma once
// Checks of navigation mesh data read from a file, before Detour sees it: Detour trusts every
// count and index in a tile, so a damaged cache would make it read and write out of bounds.
#include <DetourNavMesh.h>

#include <string>
#include <vector>

namespace gloam {

/// Mesh parameters Detour can hold: finite origin, positive tile sizes, and tile and polygon
/// counts that leave room for its reference bits. False with the reason in `why`.
bool checkNavParams(const dtNavMeshParams& params, std::size_t tileCount, std::string& why);

/// One tile's data: the header's counts against the data's size, and every index inside a
/// polygon, detail mesh, tree node and off-mesh connection against the counts.
bool checkNavTile(const std::vector<unsigned char>& data, const dtNavMeshParams& params, std::string& why);

}  // namespace gloam
