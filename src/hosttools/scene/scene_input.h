// Which course an input takes: an image file of the workbench keeps the
// course it always had; anything else is a scene for GDAL to read.
#pragma once

#include <gdal_priv.h>

#include <string>

namespace hosttools {

// False for a name ending in .dat (in any case), for a file that starts with
// the workbench's signature whatever its name, and for a name that cannot be
// opened: those keep the course of the workbench's image files and its
// messages. Anything else (text.tif, a directory named dir.tif) is GDAL's to
// read, and GDAL's to refuse as no raster.
bool is_scene(const std::string& path);

// The threads a run computes on: the number asked for, or one per core.
int computing_threads(int asked);

// Whether the engines may write the output in blocks of columns: its blocks
// are tiles narrower than its lines (a GeoTIFF's, or a copied format's plain
// GeoTIFF), so that a window of columns writes only its own tiles. Lines of
// blocks as wide as the scene would be read back and written again for every
// block of columns across them.
bool takes_column_blocks(GDALDataset& output);

}  // namespace hosttools
