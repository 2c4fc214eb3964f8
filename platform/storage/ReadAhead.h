#pragma once
// A source that reads its inner source on a thread of its own, in large pieces, ahead of libburn's
// writer, which asks for one block at a time: reading and writing overlap, and the inner source
// sees a few large reads instead of a million small ones.

namespace burn {
struct burn_source;
}

#include <cstddef>

namespace asstorage {

// Whether a read of bytes from the source would find them waiting (or the source at its end).
// A source fed by a thread of its own hands a large read over in the small pieces its producer
// writes while the reader waits, waking both sides for each; the reader asks only when this says so.
using BufferedProbe = bool (*)(burn::burn_source *source, size_t bytes);

// Takes over the reference to inner; null when no memory is left (inner is then freed).
burn::burn_source *readAhead(burn::burn_source *inner, BufferedProbe buffered = nullptr);

}  // namespace asstorage
