#pragma once

namespace glimmer::economy {

/// The wallet's actual coins, for screens that need nothing else of it.
class GemManager {
public:
    static int Gems();
    static void SetGems(int value);
};

}  // namespace glimmer::economy
