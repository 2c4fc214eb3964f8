/*
 * Builds the struct through which libburn pulls data, from a table of callbacks and the pointer
 * they work on.
 */
#include "platform/storage/BurnSource.h"

#include <libburn/libburn.h>

#include <cstdlib>

using namespace burn;

namespace asstorage {

burn_source *newSource(const SourceCalls &calls, void *data)
{
    auto *source = static_cast<burn_source *>(std::calloc(1, sizeof(burn_source)));
    if (!source)
        return nullptr;
    source->refcount = 1;
    // Version 1, with read left null by calloc, makes libburn call read_xt.
    source->version = 1;
    source->read_xt = calls.read;
    source->get_size = calls.size;
    source->set_size = calls.setSize;
    source->free_data = calls.freeData;
    source->cancel = calls.cancel;
    source->data = data;
    return source;
}

}  // namespace asstorage
