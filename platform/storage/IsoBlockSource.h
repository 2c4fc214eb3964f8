#pragma once
// libisofs reading a disc's blocks through a BlockReader.

#include "platform/storage/DiscReader.h"

#include <libisofs/libisofs.h>

#include <memory>

namespace asstorage {

// A data source holding one reference, over reader: an owned reader goes with the source, a borrowed
// one must outlive it. A block that can't be read answers readError (ISO_DATA_SOURCE_FAILURE stops an
// import, ISO_DATA_SOURCE_MISHAP lets it go on). Null when out of memory.
IsoDataSource *isoBlockSource(std::unique_ptr<BlockReader> owned, int readError);
IsoDataSource *isoBlockSource(BlockReader &borrowed, int readError);

}  // namespace asstorage
