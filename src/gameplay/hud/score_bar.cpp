/*
 * Shows each change of the score in three ways: points floating where they were won, a bar that
 * fills towards the next star, and the total. A score event sets only the bar's target value, and
 * the slider then flows towards it frame by frame. The stars are lit by a separate event that
 * carries how many have been reached.
 */
#include "gameplay/hud/score_bar.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/effects/object_pooling.h"
#include "platform/animation/tween.h"
#include "platform/graphics/text_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"
#include "ui/kit/theme.h"

namespace glimmer::gameplay {
namespace {

/// The share of the bar that the points from one star to the next fill. The rest is a jump onto the star.
constexpr float SpanShare = 0.3f;
/// Bars a second: in proportion to the way left, and at the least.
constexpr float FlowRate = 8, SlowestFlow = 0.05f;
/// Its two round ends.
constexpr float ShortestFill = 36;
constexpr float TotalSwell = 1.22f, TotalSwellSeconds = 0.2f;

void ShowFloatingScore(int points, Vec2 position) {
    TextRenderer& text = *ObjectPooling::Instance->BallExplParticleFunction(position, ParticleType::scoreText)
                              ->GetInChildren<TextRenderer>();
    text.SetText(std::to_string(points));
    // Set either way, so that a text used again does not keep the colour of its last showing.
    text.color = ScoreManager::Instance->scoreMultiplier > 1 ? ui::Theme::Gold : Color::White();
}

}  // namespace

void ScoreSlider::Update() {
    if (shown == value) return;
    // Half a bar to go gives 4 bars a second. Under 0.00625 of a bar the lowest speed takes over,
    // so the flow does not creep for ever.
    const float step = std::max(std::abs(value - shown) * FlowRate, SlowestFlow) * Time::Delta();
    // Takes `value` itself once it is within a step, so a long frame cannot overshoot and the
    // equality test above does come true.
    shown = std::clamp(value, shown - step, shown + step);
    Show();
}

void ScoreSlider::Show() {
    // Hidden at zero, because the shortest length would otherwise leave a stub of 36 units.
    Object().Require<Image>().SetEnabled(shown > 0);
    RectTransform::Of(Object()).SetLength(Horizontal, std::max(shown * fullWidth, ShortestFill));
}

void GlimmerdropOnScoreChanged::OnCreate() {
    if (ClaimSlot(Instance)) ScoreManager::onScoreChanged.Subscribe(this, &GlimmerdropOnScoreChanged::ShowChange);
}

void GlimmerdropOnScoreChanged::OnStart() {
    slider->SetValue(0);
    scoreText->SetNumber(0);
}

void GlimmerdropOnScoreChanged::ShowChange(const OnScoreChangedData& data) {
    if (data.ScoreChange == 0) return;
    ShowFloatingScore(data.ScoreChange, data.Position);
    Fill(data.ScoreChange, data.TotalScore);
    scoreText->SetNumber(data.TotalScore);
    // A swell still under way is left to finish, so that a quick run of points does not hold the
    // total at its largest.
    if (SceneObject& total = scoreText->Object(); !Tween::IsTweening(total)) {
        Tween::Scale(total, 1, TotalSwellSeconds).From(TotalSwell);
    }
}

// Expects ascending star scores. With 1000, 2500 and 4000, a change of 400 to a total of 1200 lies
// in span 1: the bar jumps to the first mark, `change` becomes the 200 beyond it, and 0.3 * 200 /
// 1500 = 0.04 is added.
void GlimmerdropOnScoreChanged::Fill(int change, int total) {
    std::vector<Threshold>& stars = ScoreManager::Instance->thresholdList;
    if (stars.size() < std::size(StarMarks)) {
        Log::Error("The score bar needs three star scores, and this level has {}", stars.size());
        return;
    }

    // The span that the total lies in, which is also the number of stars below it.
    std::size_t span = 0;
    while (span < std::size(StarMarks) && total >= stars[span].ThresholdLimit) ++span;
    const int floor = span > 0 ? stars[span - 1].ThresholdLimit : 0;

    // The exchange marks the star as reached, so the bar jumps to it only once. The test of `span`
    // comes first because `span - 1` would wrap round at 0.
    if (span > 0 && !std::exchange(stars[span - 1].isThresholdReached, true)) {
        slider->SetValue(StarMarks[span - 1]);
        change = span == 1 ? total - floor : 0;
    }
    // Past the third star there is no next one to measure against, and `stars[span]` might not
    // exist.
    if (span == std::size(StarMarks) || (span == 2 && stars[2].isThresholdReached)) return;
    // At least 1, so that the division below is always defined.
    const int length = std::max(stars[span].ThresholdLimit - floor, 1);
    slider->SetValue(slider->Value() + SpanShare * static_cast<float>(change) / static_cast<float>(length));
}

void GlimmerdropOnThresholdChange::OnStart() {
    ScoreManager::onScoreThresholdReached.Subscribe(this, &GlimmerdropOnThresholdChange::ShowStars);
}

void GlimmerdropOnThresholdChange::ShowStars(int count) {
    if (count > std::ssize(stars)) return;
    // Has to come before the loop, which lights the star. The sound plays only if the newest star
    // was still dark, so a repeated count is silent.
    if (count > 0 && !stars[count - 1]->IsActiveSelf()) AudioManager::PlaySound(GameAudioNames::ScoreBarStars);
    // Also puts out the stars beyond `count`, so 0 darkens them all.
    for (int i = 0; i < std::ssize(stars); ++i) stars[i]->SetActive(i < count);
}

}  // namespace glimmer::gameplay
