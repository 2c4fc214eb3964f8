#pragma once
// Records of queued media that the engine and the file list both carry.

#include "foundation/RefCounted.h"
#include "platform/transcode/TavoTranscode.h"

#include <QList>
#include <QtGlobal>

// A file's analysed sources, in play order.
using SourceMediaList = QList<tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>>;

struct TransferEstimate {
    int seconds = 0;
    quint64 size = 0;
};
