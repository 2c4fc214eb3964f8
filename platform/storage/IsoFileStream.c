// Written in C: libisofs's stream structure has a member named "class".
#include "platform/storage/IsoFileStream.h"

#include <stdint.h>
#include <sys/types.h>

#include <libisofs/libisofs.h>

#include <errno.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// 1 MiB, or 512 blocks of 2048 bytes for each system call.
enum { kBufferSize = 1 << 20 };

// Our own file-system id: files of one (device, inode) pair still share their data on the disc.
static const unsigned int kFsId = 0x54564653u;

struct FileStream {
    char *path;
    off_t size;  // as planned; the file is read up to this size
    dev_t dev;
    ino_t ino;
    // -1 while the stream is closed; the callbacks tell open from closed by this alone.
    int fd;
    off_t offset;  // next byte of the file to read into the buffer
    unsigned char *buffer;
    // Bytes in the buffer and how many of them were handed out; used never exceeds have, and equal
    // values call for a refill.
    size_t have, used;
};

static struct FileStream *data(IsoStream *stream) { return (struct FileStream *)stream->data; }

// libisofs opens its files one after the other: the buffer of the last one closed is kept for the
// next, so that a thousand small files don't each fault in (and zero) a fresh megabyte.
static _Atomic(unsigned char *) spareBuffer;

static unsigned char *takeBuffer(void)
{
    // The exchange empties the slot in one step, so two streams opening at once can't get the same
    // buffer.
    unsigned char *buffer = atomic_exchange(&spareBuffer, NULL);
    return buffer ? buffer : malloc(kBufferSize);
}

static void giveBuffer(unsigned char *buffer)
{
    // The buffer is kept only if the slot is empty, and otherwise freed, so at most one spare
    // exists. Null is accepted, as for a stream that was never opened.
    unsigned char *empty = NULL;
    if (buffer && !atomic_compare_exchange_strong(&spareBuffer, &empty, buffer))
        free(buffer);
}

static int fsOpen(IsoStream *stream)
{
    struct FileStream *f = data(stream);
    if (f->fd >= 0)
        return ISO_FILE_ALREADY_OPENED;
    f->buffer = takeBuffer();
    if (!f->buffer)
        return ISO_OUT_OF_MEM;
    f->fd = open(f->path, O_RDONLY | O_CLOEXEC);
    if (f->fd < 0) {
        // A failed open leaves the stream closed, with no buffer held.
        giveBuffer(f->buffer);
        f->buffer = NULL;
        return errno == EACCES ? ISO_FILE_ACCESS_DENIED : ISO_FILE_ERROR;
    }
    posix_fadvise(f->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    f->offset = 0;
    f->have = f->used = 0;
    struct stat now;
    // The file is open in either case; a positive result tells libisofs that it has grown (2) or
    // shrunk (3) since it was planned.
    if (fstat(f->fd, &now) == 0 && now.st_size != f->size)
        return now.st_size > f->size ? 2 : 3;
    return 1;
}

static int fsClose(IsoStream *stream)
{
    struct FileStream *f = data(stream);
    if (f->fd < 0)
        return ISO_FILE_NOT_OPENED;
    close(f->fd);
    f->fd = -1;
    giveBuffer(f->buffer);
    f->buffer = NULL;
    return 1;
}

static off_t fsSize(IsoStream *stream) { return data(stream)->size; }

// Fills out from the buffer, refilling as needed, and returns the bytes delivered: fewer than
// count only at the end of the data, 0 when nothing is left. With requests of 2048 bytes, one
// refill serves 512 calls.
static int fsRead(IsoStream *stream, void *out, size_t count)
{
    struct FileStream *f = data(stream);
    if (f->fd < 0)
        return ISO_FILE_NOT_OPENED;
    size_t done = 0;
    while (done < count) {
        if (f->used == f->have) {
            // The limit is the planned size, not the file's present end: the space on the disc is
            // already laid out, so bytes added to the file since then are left out.
            const off_t left = f->size - f->offset;
            if (left <= 0)
                break;
            const size_t want = left < kBufferSize ? (size_t)left : kBufferSize;
            const ssize_t n = pread(f->fd, f->buffer, want, f->offset);
            // Interrupted by a signal before anything was read: try again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return ISO_FILE_READ_ERROR;
            if (n == 0)
                break;  // shorter than planned: libisofs reports it and pads
            f->offset += n;
            f->have = (size_t)n;
            f->used = 0;
        }
        size_t take = f->have - f->used;
        if (take > count - done)
            take = count - done;
        memcpy((unsigned char *)out + done, f->buffer + f->used, take);
        f->used += take;
        done += take;
    }
    return (int)done;
}

static int fsRepeatable(IsoStream *stream)
{
    (void)stream;
    // Each open starts again at offset 0, so the contents can be read more than once.
    return 1;
}

static void fsId(IsoStream *stream, unsigned int *fsId, dev_t *dev, ino_t *ino)
{
    *fsId = kFsId;
    *dev = data(stream)->dev;
    *ino = data(stream)->ino;
}

static void fsFree(IsoStream *stream)
{
    struct FileStream *f = data(stream);
    // A stream may be freed while still open.
    if (f->fd >= 0)
        close(f->fd);
    giveBuffer(f->buffer);
    free(f->path);
    free(f);
}

static int fsUpdateSize(IsoStream *stream)
{
    struct FileStream *f = data(stream);
    struct stat st;
    if (stat(f->path, &st) != 0)
        return ISO_FILE_ERROR;
    // Later reads stop at the new size; the device and inode taken at creation stay.
    f->size = st.st_size;
    return 1;
}

static IsoStream *fsInput(IsoStream *stream, int flag)
{
    (void)stream;
    (void)flag;
    // No stream lies beneath this one, as it would with a filter.
    return NULL;
}

static int fsCompare(IsoStream *a, IsoStream *b)
{
    unsigned int fa, fb;
    dev_t da, db;
    ino_t ia, ib;
    fsId(a, &fa, &da, &ia);
    // b may be of another stream class, so it is asked through its own interface; a is known to be
    // ours.
    b->class->get_id(b, &fb, &db, &ib);
    if (fa != fb)
        return fa < fb ? -1 : 1;
    if (da != db)
        return da < db ? -1 : 1;
    if (ia != ib)
        return ia < ib ? -1 : 1;
    // The order is by file-system id, device, then inode; 0 means both are the same file.
    return 0;
}

static IsoStreamIface fileStreamClass = {
    .version = 3,
    .type = "user",
    .open = fsOpen,
    .close = fsClose,
    .get_size = fsSize,
    .read = fsRead,
    .is_repeatable = fsRepeatable,
    .get_id = fsId,
    .free = fsFree,
    .update_size = fsUpdateSize,
    .get_input_stream = fsInput,
    .cmp_ino = fsCompare,
};

IsoStream *tavo_iso_file_stream(const char *path, const struct stat *st)
{
    IsoStream *stream = calloc(1, sizeof *stream);
    struct FileStream *f = calloc(1, sizeof *f);
    char *copy = strdup(path);
    // Checked together, since free() accepts null for whichever allocation failed.
    if (!stream || !f || !copy) {
        free(stream);
        free(f);
        free(copy);
        return NULL;
    }
    f->path = copy;
    f->size = st->st_size;
    f->dev = st->st_dev;
    f->ino = st->st_ino;
    // Must be set: calloc left 0, which is a valid descriptor and would make the stream look open.
    f->fd = -1;
    stream->class = &fileStreamClass;
    stream->refcount = 1;
    stream->data = f;
    return stream;
}
