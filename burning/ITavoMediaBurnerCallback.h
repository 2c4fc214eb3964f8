#pragma once

#include "foundation/RefCounted.h"

#include <QtGlobal>

// The burner's progress notification to its owner.
class ITavoMediaBurnerCallback : public tvtl::IRefCounted {
public:
    virtual void OnProgress(quint64 done, quint64 total) = 0;
};
