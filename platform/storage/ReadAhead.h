#pragma once
// A source that reads its inner source on a thread of its own, in large pieces, ahead of libburn's
// writer, which asks for one block at a time: reading and writing overlap, and the inner source
// sees a few large reads instead of a million small ones.

namespace burn {
struct burn_source;
}

namespace asstorage {

// Takes over the reference to inner; null when no memory is left (inner is then freed).
burn::burn_source *readAhead(burn::burn_source *inner);

}  // namespace asstorage
