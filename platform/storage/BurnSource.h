#pragma once
// Our own sources that libburn reads: one place that fills in the calls it makes.

#include <sys/types.h>

namespace burn {
struct burn_source;
}

namespace asstorage {

struct SourceCalls {
    int (*read)(burn::burn_source *, unsigned char *, int);
    off_t (*size)(burn::burn_source *);
    int (*setSize)(burn::burn_source *, off_t);
    void (*freeData)(burn::burn_source *);
    int (*cancel)(burn::burn_source *);
};

// A source over data answering through calls; null when no memory is left, data then still the
// caller's.
burn::burn_source *newSource(const SourceCalls &calls, void *data);

}  // namespace asstorage
