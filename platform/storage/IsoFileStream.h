#pragma once
// The contents of a hard-disk file for libisofs. libisofs asks for one 2048-byte block per call;
// this stream answers from reads of a megabyte, so a file costs a few hundred system calls
// instead of one per block.

#include <sys/stat.h>

#ifdef __cplusplus
extern "C" {
#endif

struct iso_stream;

// A stream over the regular file at path with the size and identity in st; null when out of
// memory. The caller owns the one reference.
struct iso_stream *tavo_iso_file_stream(const char *path, const struct stat *st);

#ifdef __cplusplus
}
#endif
