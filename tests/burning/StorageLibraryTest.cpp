#include "platform/storage/AS_Storage.h"

#include <gtest/gtest.h>

TEST(StorageLibrary, ListsNoDriveAndRefusesHandles)
{
    uint32_t count = 99;
    EXPECT_EQ(AS_GetStorageDeviceCount(AS_ClassWriters, &count), AS_Ok);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(AS_GetStorageDeviceCount(7, &count), AS_InvalidParameter);
    EXPECT_EQ(AS_GetStorageDeviceCount(AS_ClassAll, nullptr), AS_InvalidParameter);

    AS_StorageDevice device{};
    device.words[0] = 5;
    EXPECT_NE(AS_OpenStorageDevice(1, &device, nullptr), AS_Ok);
    EXPECT_EQ(device.words[0], 0u);
    int32_t state = 0;
    EXPECT_NE(AS_StorageDevice_GetState(&device, &state), AS_Ok);
}
