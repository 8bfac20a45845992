/*
 * Draws the winning streak on the map button and in the crown popup, both from the number that
 * CrownManager::CrownNumber() gives. Crown numbers start at 1, but the glows, gift rows and gift
 * lists start at crown 2, so index 0 there stands for crown 2. On enable the popup reads the
 * number, then lights the crown's card, fills the gift slots and moves the bar. The pin reads the
 * number for itself and jumps to its new place when the bar has had time to fill.
 */
#include "features/crown/crown_screens.h"

#include <algorithm>

#include "features/crown/crown_manager.h"
#include "foundation/audio/audio_manager.h"
#include "platform/runtime/log.h"
#include "platform/widgets/rect_transform.h"
#include "shooting/gifts/pre_play_gift_setter.h"
#include "ui/popup_stack/popups.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::features {
namespace {

using namespace ui;

// A gift list may be longer than this: SetCrownRewardsUI logs the first gift without a slot and
// leaves out the rest of that list.
constexpr int GiftSlots = 3;
constexpr float GroupWidth = 230, BarWidth = 660;
/// The pin's tip rests on the bar.
constexpr float PinLift = 10, PointHeight = 50, PinSize = 78;
// Equal to the duration that CrownFillBar gives the bar's animation, so that the pin moves as the
// bar arrives. Change the two together.
constexpr double PinDelay = 1;

/// The bronze, silver and gold crowns stand for crown numbers 2, 3 and 4.
Art CrownLook(int crownNumber) {
    static const std::array<Art, 3> looks{"rewards/crown_1", "rewards/crown_2", "rewards/crown_3"};
    // Numbers outside 2 to 4 take the nearest crown, so crown number 1 still gets the first
    // picture.
    return looks.at(static_cast<std::size_t>(std::clamp(crownNumber, 2, 4) - 2));
}

}  // namespace

// The map button.

Widget CrownMapButton::Face() {
    return Stack({}).Named("Crown").Prepare(
        [](SceneObject& object) { object.Add<CrownMapButton>().Layout().AddTo(object); });
}

Widget CrownMapButton::Layout() {
    return Tappable(Column({Icon(CrownLook(2), 150).Bind(&crown),
                            ProgressBar({}, BarColor::Gold).Scale(0.8f).Bind(&fillBar)},
                           -10))
        .Named("OpenCrown")
        .Width(180)
        .OnClick(this, [] {
            if (CrownManager::Instance) CrownManager::Instance->OpenPopup();
        });
}

float CrownMapButton::FillOf(int crownNumber) {
    // Crown 1 gives 0, crown 2 gives 0.34 and crown 3 gives 0.68; crown 4 would give 1.02 and is
    // cut to 1. The popup's bar uses its own uneven levels instead.
    return std::clamp(static_cast<float>(crownNumber - 1) * 0.34f, 0.0f, 1.0f);
}

void CrownMapButton::SetFillBar() {
    const int number = CrownManager::CrownNumber();
    fillBar->SetValue(FillOf(number));
    crown->SetSprite(CrownLook(number));
}

// The popup.

CrownPopup::CrownPopup() : crownGiftSetter(&shooting::PrePlayGiftSetter::Crown()) {}

Widget CrownPopup::Layout() {
    Widgets groups;
    // The order of this loop fixes the indexes of rewardGroups and rewardGroupGlows: crown 2 comes
    // first and lands at 0, which the lookups by crown number less 2 rely on.
    for (int crown = 2; crown <= CrownManager::TopCrown; ++crown) {
        Widgets slots;
        for (int slot = 0; slot < GiftSlots; ++slot) slots.push_back(Icon({}, 66).Hidden());
        // clang-format off
        // The lit crown's glow lies on its card, under the crown, where the card can't hide it.
        groups.push_back(Stack({
            Card({Icon("kit/glow", GroupWidth).At(Anchor::Center).Tinted(Theme::Gold).Add<Pulse>().Hidden().Bind(&rewardGroupGlows),
                  Icon(CrownLook(crown), 140), Row(slots, 4).Height(70).Bind(&rewardGroups)}).Width(GroupWidth),
        }).Named(fmt::format("Crown{}", crown - 1)));
        // clang-format on
    }
    // clang-format off
    return Dialog(Phrase("WIN STREAK"), {
        Paragraph(Phrase("Win levels in a row to raise your crown. Each crown starts your levels with gifts!")),
        Row(groups, 12),
        BarWithPin(),
        Note(Phrase("A lost level takes the crown away.")),
        MainButton(Phrase("CONTINUE")).Named("Continue").Bind(&continueButton),
    });
    // clang-format on
}

Widget CrownPopup::BarWithPin() {
    Widgets parts{ProgressBar({}, BarColor::Gold).Width(BarWidth).Bind(&progressFill)};
    for (std::size_t point = 0; point < _fillLevels.size(); ++point) {
        // The points are measured from the bar's centre: on a bar 660 wide, level 0 lies at -330,
        // 0.2 at -198, 0.52 at about 13 and 1 at 330.
        parts.push_back(Box()
                            .Named(fmt::format("CrownPoint{}", point + 1))
                            .Size(4, 4)
                            .At(Anchor::Center, {(_fillLevels[point] - 0.5f) * BarWidth, PointHeight}));
    }
    parts.push_back(
        Icon("rewards/crown_marker", PinSize).Named("CrownStatus").At(Anchor::Center).Add<CrownStatus>().Bind(&status));
    return Stack(std::move(parts));
}

// The pin.

void CrownStatus::OnEnable() {
    // The pin finds its points by the names that BarWithPin gives them, among its parent's
    // children. Those already found are kept for later enables.
    for (std::size_t point = 0; point < points.size(); ++point) {
        if (!points[point] && Object().Parent())
            points[point] = Object().Parent()->Find(fmt::format("CrownPoint{}", point + 1));
    }
    // Crown 3 starts the pin at points[1] and lands it on points[2]. A number without a crown
    // keeps both ends at points[0], so the pin rests at the bar's start.
    const int number = CrownManager::CrownNumber();
    const bool climbing = number >= 2 && number <= CrownManager::TopCrown;
    const std::size_t from = climbing ? static_cast<std::size_t>(number - 2) : 0;
    const std::size_t to = climbing ? from + 1 : 0;
    if (!points[from] || !points[to]) return;
    firstPos = RectTransform::Of(*points[from]).AnchoredPosition();
    lastPos = RectTransform::Of(*points[to]).AnchoredPosition();
    RectTransform& pin = RectTransform::Of(Object());
    pin.SetAnchoredPosition(firstPos + Vec2{0, PinLift});
    // Without this, a landing still pending from an earlier enable could move the pin before its
    // new delay is over.
    landing.Stop();
    landing = After(PinDelay, [this] { RectTransform::Of(Object()).SetAnchoredPosition(lastPos + Vec2{0, PinLift}); });
}

void CrownPopup::OnEnable() {
    PopupEnums::OnEnable();
    ContinueButtonAddListeners();
    crownNumber = CrownManager::CrownNumber();
    OpenGlowImage();
    SetCrownRewardsUI();
    CrownFillBar();
    AudioManager::PlaySound(GameAudioNames::PopupOpenCloseSound);
}

void CrownPopup::OpenGlowImage() {
    if (crownNumber >= 2 && crownNumber <= CrownManager::TopCrown) {
        rewardGroupGlows.at(static_cast<std::size_t>(crownNumber - 2))->SetActive(true);
    }
}

void CrownPopup::SetCrownRewardsUI() {
    try {
        const auto& lists = crownGiftSetter->GiftEnumsList;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            for (std::size_t gift = 0; gift < lists[list].size(); ++gift) {
                if (list >= rewardGroups.size()) {
                    Log::Error("Crown Popup | An unlisted index of awards.");
                    // This leaves just the inner loop, so an overlong list doesn't keep the lists
                    // after it from being drawn.
                    break;
                }
                SceneObject& group = *rewardGroups[list];
                if (static_cast<int>(gift) >= group.ChildCount()) {
                    Log::Error("Crown Popup | Stage gift objects count not enough.");
                    break;
                }
                SceneObject& slot = group.Child(static_cast<int>(gift));
                slot.SetActive(true);
                slot.Require<Image>().SetSprite(shooting::PrePlayGiftSetter::GetSpriteByPreGiftEnum(lists[list][gift]));
            }
        }
    } catch (const std::exception&) {
        Log::Error("Crown Popup | Failed to set UI.");
        throw;
    }
}

void CrownPopup::CrownFillBar() {
    if (crownNumber < 2) return progressFill->SetValue(0);
    // Once the top crown's fill has been shown, the bar stands full at once instead of climbing
    // again.
    if (crownNumber == CrownManager::TopCrown && CrownManager::CrownOpenOnce && _allBarFilled) {
        return progressFill->SetValue(1);
    }
    // Crown 3 gives index 1, so the bar runs from 0.2 to 0.52. A number above the top crown is
    // drawn as the top crown, which keeps index + 1 within the levels.
    const std::size_t index = static_cast<std::size_t>(std::min(crownNumber, CrownManager::TopCrown) - 2);
    const float from = _fillLevels.at(index), to = _fillLevels.at(index + 1);
    progressFill->SetValue(from);
    Log::Info("initialFill {} targetFill {} fillImage.fillAmount {}", from, to, progressFill->Value());
    rewardGroupGlows.at(index)->SetActive(true);
    // True for the last stretch alone; a fill for a lower crown clears it again, so the next climb
    // to the top is animated.
    _allBarFilled = to >= 1;
    progressFill->AnimateTo(to, 1);
    AudioManager::PlaySound(MapAudioNames::CrownProgressBar);
}

void CrownPopup::ContinueButtonAddListeners() {
    // The popup may be enabled many times, and one click must call Continue once.
    continueButton->Clicked.Unsubscribe(this);
    continueButton->Clicked.Subscribe(this, &CrownPopup::Continue);
}

void CrownPopup::Continue() {
    // During a sequence the popup just closes, since opening the play menu here would cut into the
    // steps that follow.
    if (SequenceManagerBase::isSequencePlaying) {
        Close();
        return;
    }
    PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), PopupReferenceHolderMap::MenuPlay());
}

}  // namespace glimmer::features
