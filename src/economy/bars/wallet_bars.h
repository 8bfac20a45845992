#pragma once

#include <vector>

#include "platform/widgets/widget.h"

/// The lives and coin counters at the top of a screen. They keep themselves up to date.
namespace glimmer::economy {

/// Whether a counter has the plus button that opens its shop.
enum class Plus { None, OpensShop };

/// In both, the icon that flights aim at is the child "Target".
Widget HeartBar(Plus plus);
Widget CoinBar(Plus plus);

/// "LifeBar" and "GemBar" in the top left corner, with the `ui::PlayerStatics` that makes them the flights' target.
/// They leave 200 units at the right for a button.
Widget WalletBars(Plus plus = Plus::None);

/// The wallet over a popup: `{.Additionals = WalletOverPopup()}`. In a level it stands on a plate of its own, which
/// hides the level's dimmed bar behind it; on a map it lies over the map's own bars.
std::vector<Template> WalletOverPopup();

/// The coin shop of the present scene.
void OpenCoinShop();

}  // namespace glimmer::economy
