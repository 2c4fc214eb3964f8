/*
 * Copies of a Drive share one open device handle through a reference-counted holder, and the
 * device is closed when the last holder reference goes.
 */
#include "burning/Drive.h"

DrivePrivateData::~DrivePrivateData()
{
    // A first word of 0 marks a handle that was never opened, so there is nothing to close.
    if (device_.words[0] != 0)
        AS_StorageDevice_Close(&device_);
}

Drive::Drive(int id, const std::u16string &path) : id_(id), path_(path) {}

Drive::Drive(int id, const std::u16string &path, const std::u16string &description, DrivePrivateData *holder)
    : id_(id), path_(path), description_(description), holder_(holder)
{
}

Drive::Drive(const Drive &other) { *this = other; }

Drive &Drive::operator=(const Drive &other)
{
    if (this == &other)
        return *this;
    id_ = other.id_;
    flags_ = other.flags_;
    imageFile_ = other.imageFile_;
    path_ = other.path_;
    description_ = other.description_;
    // Shares the handle, so resetting one copy leaves the device open for the others.
    holder_ = other.holder_;
    return *this;
}

Drive::~Drive() { reset(); }

void Drive::reset()
{
    id_ = 0;
    flags_ = 0;
    imageFile_ = false;
    path_.clear();
    description_.clear();
    holder_.reset();
}
