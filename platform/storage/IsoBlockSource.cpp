/*
 * Presents a BlockReader to libisofs as a reference-counted data source: the callbacks find the
 * reader through a heap record hung on the source, and that record goes when libisofs frees the
 * source.
 */
#include "platform/storage/IsoBlockSource.h"

#include <cstdlib>
#include <new>

namespace asstorage {
namespace {

struct Blocks {
    BlockReader *reader;
    std::unique_ptr<BlockReader> owned;
    int readError;
};

int blocksOpen(IsoDataSource *) { return ISO_SUCCESS; }
int blocksClose(IsoDataSource *) { return ISO_SUCCESS; }

int blocksRead(IsoDataSource *source, uint32_t lba, uint8_t *buffer)
{
    const auto *blocks = static_cast<const Blocks *>(source->data);
    // One block per call; a failed read becomes the error code chosen when the source was made.
    return blocks->reader->read(lba, 1, buffer) ? ISO_SUCCESS : blocks->readError;
}

void blocksFree(IsoDataSource *source) { delete static_cast<Blocks *>(source->data); }

IsoDataSource *newSource(Blocks *blocks)
{
    auto *source = blocks ? static_cast<IsoDataSource *>(std::calloc(1, sizeof(IsoDataSource))) : nullptr;
    if (!source) {
        // From here on the record belongs to this function, so a failed allocation also releases
        // an owned reader.
        delete blocks;
        return nullptr;
    }
    source->refcount = 1;
    source->open = blocksOpen;
    source->close = blocksClose;
    source->read_block = blocksRead;
    source->free_data = blocksFree;
    source->data = blocks;
    return source;
}

}  // namespace

IsoDataSource *isoBlockSource(std::unique_ptr<BlockReader> owned, int readError)
{
    // The pointer is taken first, because the move leaves owned empty.
    BlockReader *reader = owned.get();
    return newSource(new (std::nothrow) Blocks{reader, std::move(owned), readError});
}

IsoDataSource *isoBlockSource(BlockReader &borrowed, int readError)
{
    return newSource(new (std::nothrow) Blocks{&borrowed, nullptr, readError});
}

}  // namespace asstorage
