#pragma once

#include "gameplay/score/score_manager.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::gameplay {

/// The fill of the score bar, which flows towards its value. It grows with its widget's width.
class ScoreSlider : public Component {
public:
    explicit ScoreSlider(float fullWidth) : fullWidth(fullWidth) {}

    float Value() const { return value; }
    void SetValue(float share) { value = Clamp01(share); }

    void OnStart() override { Show(); }
    void Update() override;

private:
    void Show();

    float fullWidth;
    float value = 0, shown = 0;
};

/// Shows each change of the score: where it was made, on the bar and in the total.
class GlimmerdropOnScoreChanged : public Component {
public:
    static inline Ref<GlimmerdropOnScoreChanged> Instance;
    /// Where the stars sit on the bar, however far apart their scores are.
    static constexpr float StarMarks[] = {0.33f, 0.66f, 1};

    Ref<ScoreSlider> slider;
    Ref<Label> scoreText;

    void OnCreate() override;
    void OnStart() override;

private:
    void ShowChange(const OnScoreChangedData& data);
    void Fill(int change, int total);
};

/// Lights the stars on the bar.
class GlimmerdropOnThresholdChange : public Component {
public:
    /// From the first to the third.
    std::vector<Ref<SceneObject>> stars;

    void OnStart() override;

private:
    void ShowStars(int count);
};

}  // namespace glimmer::gameplay
