#include "platform/runtime/heaps.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>
#include <malloc.h>

namespace glimmer {
namespace {

std::size_t BytesInPagesOfTheirOwn() {
    return mallinfo2().hblkhd;
}

/// Touched and seen from outside, so that the compiler keeps the block.
void* volatile lastBlock = nullptr;

void* Block(std::size_t bytes) {
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    lastBlock = block;
    return block;
}

/// Like a worker that rasterises a big backdrop and then a smaller picture, each freed once it has gone to a texture.
TEST(Heaps, ABigBlockFreedAfterABiggerOneStillGoesBackToTheSystem) {
    Heaps::HandBackBigBlocks();
    std::size_t whileHeld = 0, afterwards = 0, before = 0;
    std::thread worker([&] {
        std::free(Block(6 << 20));
        before = BytesInPagesOfTheirOwn();
        void* picture = Block(Heaps::BigBlockBytes + (2 << 20));
        whileHeld = BytesInPagesOfTheirOwn();
        std::free(picture);
        afterwards = BytesInPagesOfTheirOwn();
    });
    worker.join();
    // Left to itself, glibc would have put the second block in the worker's heap, where its pages stay once freed.
    EXPECT_GE(whileHeld, before + Heaps::BigBlockBytes + (2 << 20));
    EXPECT_EQ(afterwards, before);
}

}  // namespace
}  // namespace glimmer
