#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "ui/popup_stack/popup_enums.h"

// The tutorial cards of an earlier design, which a scene may still carry. Their texts and pictures are its data.
namespace glimmer::popups {

/// A card chosen by the level and the language, with a fixed line for the levels that have none.
class Tutorial final : public ui::PopupEnums {
public:
    Ref<Label> label;
    Ref<Image> picture;
    std::vector<Art> plays, pictures;
    std::vector<std::string> labels, labelsKOR, labelsCHN, labelsTUR, labelsFRA, labelsSPA, labelsJPA, labelsPOR;

    void OnStart() override;

private:
    /// Null for a language it does not know.
    const std::vector<std::string>* LabelsOf(const std::string& language) const;
    void Show(const std::vector<std::string>& list, int entry);
};

/// Two cards, for levels 27 and 39; two texts a language in `labels`.
class Tutorial2 final : public Component {
public:
    static constexpr std::array<std::string_view, 11> Languages = {"English",  "Turkish",    "French",  "Spanish",
                                                                   "Japanese", "Portuguese", "Chinese", "Korean",
                                                                   "German",   "Arabic",     "Russian"};

    Ref<Label> label;
    Ref<Image> picture;
    std::vector<Art> pictures;
    std::vector<std::string> labels;

    void OnStart() override;
};

/// Shows the hero that the player chose.
class HeroIntro final : public Component {
public:
    std::array<Ref<SceneObject>, 10> heroes;

    void OnStart() override;
    /// `number` from 1 to 10.
    void ChangeHero(int number);
};

/// Only holds its objects.
class hero final : public Component {
public:
    std::vector<Ref<SceneObject>> cats;
};

}  // namespace glimmer::popups
