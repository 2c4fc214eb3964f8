/*
 * Checks that a buffer keeps its block when resized to its own count, and holds no data after a
 * resize to zero or to a byte size beyond 32 bits.
 */
#include "foundation/MemoryBuffer.h"

#include <gtest/gtest.h>

TEST(MemoryBuffer, ResizeToTheSameCountKeepsOrZeroesInPlace)
{
    const uint8_t source[] = {1, 2, 3, 4};
    tvtl::ByteBuffer buffer(source, 4);
    uint8_t *before = buffer.data();
    buffer.resize(4);
    EXPECT_EQ(buffer.data(), before);
    EXPECT_EQ(buffer.data()[3], 4);
    buffer.resize(4, true);
    EXPECT_EQ(buffer.data(), before);
    // The OR is 0 only if the first and the last byte both are.
    EXPECT_EQ(buffer.data()[0] | buffer.data()[3], 0);
}

TEST(MemoryBuffer, ResizeToZeroFreesAndStaysEmpty)
{
    tvtl::WideBuffer buffer(5, true);
    ASSERT_NE(buffer.data(), nullptr);
    EXPECT_EQ(buffer.data()[4], 0);
    buffer.resize(0);
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
    buffer.resize(0);
    // With no block there is nothing to clear, and the call must not touch the null pointer.
    buffer.zero();
    EXPECT_EQ(buffer.data(), nullptr);
}

// A byte size beyond 32 bits fails cleanly on every platform.
TEST(MemoryBuffer, ByteSizeAbove32BitsFails)
{
    tvtl::WideBuffer wide(5);
    wide.resize(0x80000000u);  // 2^32 bytes
    EXPECT_EQ(wide.data(), nullptr);
    EXPECT_EQ(wide.size(), 0u);
    const char16_t text[] = u"abc";
    tvtl::MemoryBuffer<uint64_t> huge(0x20000000u);  // 2^32 bytes
    EXPECT_EQ(huge.data(), nullptr);
    // A failed resize leaves an empty buffer that can be filled again.
    wide.assign(text, 3);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide.data()[2], u'c');
}
