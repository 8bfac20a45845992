#pragma once

namespace glimmer::inline platform {

/// How the process's heaps hold on to memory that has been freed.
class Heaps {
public:
    /// A block of at least this many bytes gets pages of its own, which go back to the system when it is freed.
    static constexpr int BigBlockBytes = 64 << 10;

    /// glibc otherwise raises that bar to the biggest block freed so far, up to 32 MB: once a backdrop's raster has
    /// come and gone, every raster of its size stays in the heap of the thread that made it after it is freed, and each
    /// worker keeps a screen's worth. Call it before the threads start.
    static void HandBackBigBlocks();
    /// Hands the free pages of every thread's heap back to the system. A thread's heap outlives the thread, and the
    /// next thread may not want as much: worth it after a burst of work on a thread of its own.
    static void GiveBackFreePages();
};

}  // namespace glimmer::inline platform
