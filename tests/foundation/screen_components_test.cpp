/*
 * Spawns small interface components, sets the state they react to (locale, screen size, time left,
 * camera position) and reads back the visible children, label texts or recorded events. Components
 * pick up their state at different moments: when enabled, on a frame or when pressed. Tests
 * therefore call OnEnable, step the runtime or press a button before checking. Listeners on
 * ServiceRecord stand in for the services that would receive links and telemetry.
 */
#include "foundation/device/game_performance_manager.h"
#include "foundation/language/language_setter.h"
#include "foundation/language/phrase_localizer.h"
#include "foundation/legacy/display_fps.h"
#include "foundation/legacy/language.h"
#include "foundation/legacy/language_objects.h"
#include "foundation/legacy/markers.h"
#include "foundation/legacy/screen_shape.h"
#include "foundation/legacy/social_media.h"
#include "foundation/legacy/sprite_holder.h"
#include "foundation/legacy/target_destroy.h"
#include "foundation/legacy/toast_message.h"
#include "foundation/time/generic_timer.h"
#include "foundation/util/animator_extensions.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/ui_event_sync_extensions.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/scenes.h"
#include "platform/services/frame_telemetry.h"
#include "platform/services/service_record.h"
#include "platform/storage/preferences.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using ScreenComponentsTest = RuntimeTest;

// Names come in child order, so the expected texts depend on the order in which the children are
// added.
std::string ShownChildren(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const SceneObject* child : parent.Children()) {
        if (child->IsActive()) names.push_back(child->name);
    }
    return Join(names, " ");
}

TEST_F(ScreenComponentsTest, TheDevicesLanguageChoosesWhatIsShown) {
    // The column introTexts is the stored "language" preference, which can differ from the game's
    // language: Japanese gets English intro texts but its own logo. Italian stores none and shows
    // just a banner. The number in the last column is the banner's index.
    const struct {
        const char *locale, *language, *introTexts, *shown;
    } cases[] = {{"it_IT", "Italian", "", "10"},
                 {"zh_TW", "English", "English", "English Logo 6"},
                 {"zh_CN", "Chinese", "Chinese", "Chinese Logo 6"},
                 {"ja_JP", "Japanese", "English", "English JapaneseLogo 3"},
                 {"tr_TR", "Turkish", "Turkish", "Turkish Logo 0"},
                 {"nl_NL", "English", "English", "English Logo 6"}};
    for (const auto& test : cases) {
        Localization::SetDeviceLocale(test.locale);
        Spawn<LanguageSetter>();
        SceneObject& screen = SceneObject::Create("Screen");
        // Children start hidden, so any that are active after the frame were switched on by a
        // component.
        const auto hidden = [&](std::string name) -> SceneObject& {
            SceneObject& child = screen.AddChild(std::move(name));
            child.SetActive(false);
            return child;
        };
        auto& intro = screen.Add<Language>();
        intro.IntroImage_English = hidden("English");
        intro.IntroImage_Turkish = hidden("Turkish");
        intro.IntroImage_Chinese = hidden("Chinese");
        auto& logo = screen.Add<Logo>();
        logo.LogoOrg = hidden("Logo");
        logo.LogoJap = hidden("JapaneseLogo");
        // Each banner is named after its position in the array, which makes the chosen index
        // readable in the result.
        for (int index = 0; auto& banner : screen.Add<ComingSoon>().comingSoonObj) banner = hidden(ToText(index++));
        Step();

        EXPECT_EQ(GameLanguage(), test.language);
        EXPECT_EQ(Preferences::GetString("language"), test.introTexts);
        EXPECT_EQ(ShownChildren(screen), test.shown);
    }
}

TEST_F(ScreenComponentsTest, TheScreensShapeChoosesScaleAndOffset) {
    auto& scaled = Spawn<ScreenCalculater>();
    EXPECT_EQ(scaled.Object().LocalScale(), Vec2(1, 1));
    // Exactly one entry's scale is used, with no blending between neighbours. The component was
    // first enabled before this list existed, so OnEnable is called again by hand.
    scaled.screenCalculations = {{1.6f, {6, 6}}, {1.8f, {8, 8}}, {2.1f, {9, 9}}};
    scaled.OnEnable();
    EXPECT_EQ(scaled.Object().LocalScale(), Vec2(8, 8));

    // With a width of 1000 the height gives the ratio directly. A ratio of 1.999 still gives 0.85,
    // while exactly 2 gives 1, so that limit is inclusive.
    for (const auto [height, scale] : {std::pair{1190, 0.0f}, {1300, 0.6f}, {1999, 0.85f}, {2000, 1.0f}}) {
        Screen::SetSize({1000, height});
        EXPECT_EQ(ScreenDPI::GetScale(), scale);
    }
    for (const bool needed : {false, true}) {
        // The offset is set for both runs, but only the run with the flag on moves the object.
        auto& notch = Spawn<IphoneXSet>([&](auto& made) { made.addPix = 5, made.isIosDevelopmentBuild = needed; });
        Step();
        EXPECT_EQ(notch.Object().LocalPosition().y, needed ? 5 : 0);
    }
}

TEST_F(ScreenComponentsTest, ACountdownShowsDaysAndThenAClock) {
    struct Source : TimeSpanProviderBehaviour {
        TimeSpan left;
        TimeSpan RemainingTime() const override { return left; }
    };
    auto& source = Spawn<Source>();
    auto& label = Spawn<Label>();
    Spawn<GenericTimer>([&](auto& timer) { timer.SetSource(source), timer.SetTextTimer(label); });
    // Four numbers are days, hours, minutes and seconds; three leave out the days. Above 24 hours
    // the text shows days rounded up, so one day and one second reads "2 days". Exactly 24 hours
    // is already a clock, and a negative time shows as zero.
    const std::pair<TimeSpan, const char*> cases[] = {{{2, 0, 0, 0}, "2 days"},
                                                      {{1, 0, 0, 1}, "2 days"},
                                                      {{24, 0, 0}, "24:00:00"},
                                                      {{5, 3, 7}, "05:03:07"},
                                                      {{0, 0, -9}, "00:00:00"}};
    for (const auto& [left, text] : cases) {
        source.left = left;
        // The label follows the source only as time passes, so each row needs more than a second.
        RunFor(1.1);
        EXPECT_EQ(label.Text(), text);
    }
}

TEST_F(ScreenComponentsTest, SocialButtonsWorkOnlyHighOnTheMapAndUncovered) {
    std::string opened;
    ServiceRecord::Added.Subscribe(this, [&](const ServiceEvent& event) { opened += event.parameters.ToString(); });
    SceneObject& camera = Spawn<Camera>().Object();
    auto& instagram = Spawn<LikeButtonIns>();
    SocialButton* buttons[] = {&Spawn<LikeButton>(), &instagram, &Spawn<LikeButtonTwitter>(), &Spawn<TwiMedia>()};
    // Presses each button in turn and marks x where a link was recorded. The text is cleared
    // before each press, so a mark belongs to that button alone. The order is that of the array,
    // with Instagram second.
    const auto working = [&] {
        std::string marks;
        for (SocialButton* button : buttons) {
            opened.clear();
            button->OnPointerDown({});
            marks += Contains(opened, "https://") ? 'x' : '.';
        }
        return marks;
    };
    Spawn<SocialMedia>([&](auto& media) {
        media.hideVar = 100;
        // All three fields point at the same object, so checking whether that one is active is
        // enough.
        media.twitter = media.facebook = media.instagram = instagram.Object();
    });
    Step();
    EXPECT_FALSE(instagram.IsActive());
    // With the camera low on the map, only the last button opens its link.
    EXPECT_EQ(working(), "...x");

    camera.SetPosition({0, 271});
    Step();
    EXPECT_TRUE(instagram.IsActive());
    EXPECT_EQ(working(), "xxxx");
    // No frame follows these two changes, so the buttons look for what covers them at the moment
    // of the press. Together the shop and the menu stop the second and third; the first and last
    // still work.
    instagram.isLivesShopOnTop = [] { return true; };
    SceneObject::Create("Canvas").AddChild("MenuPlay");
    EXPECT_EQ(working(), "x..x");
}

TEST_F(ScreenComponentsTest, TheReadoutSettlesAndShortLivedThingsGo) {
    auto& readout = Spawn<DisplayFPS>();
    const Ref<TargetDestroy> target = Spawn<TargetDestroy>();
    Spawn<ToastMessage>().showToastOnUiThread("Saved");
    RunFor(0.9);
    // At 0.9 s both are still there; by 2.1 s both must be gone.
    EXPECT_TRUE(target);
    EXPECT_EQ(Scenes::Find("Toast")->GetInChildren<Label>()->Text(), "Saved");
    RunFor(1.2);
    EXPECT_FALSE(target || Scenes::Find("Toast"));
    // One frame at 60 per second lasts 1000 / 60 = 16.7 ms.
    EXPECT_EQ(readout.Object().GetInChildren<Label>()->Text(), "16.7 ms (60 fps)");
}

TEST_F(ScreenComponentsTest, ADataTablesKeysFollowTheLanguage) {
    // Created before the language changes, so the phrase must be looked up in the language current
    // at the call.
    const PhraseLocalizer localizer;
    Localization::SetCurrentLanguage("Turkish");
    EXPECT_EQ(localizer.Localize("CLAIM"), "AL");
}

TEST_F(ScreenComponentsTest, TheFirstSpriteHolderStays) {
    // Declarators are initialised from left to right, so first really is the earlier one and keeps
    // the instance.
    const Ref<SpriteHolder> first = Spawn<SpriteHolder>(), second = Spawn<SpriteHolder>();
    Step();
    EXPECT_TRUE(first && SpriteHolder::Instance == first);
    EXPECT_FALSE(second);
}

TEST_F(ScreenComponentsTest, TelemetryReportsItsFrames) {
    Json report;
    ServiceRecord::Added.Subscribe(this, [&](const ServiceEvent& event) { report = event.parameters; });
    Spawn<GamePerformanceManager>();
    Step(3);
    // 0.25 has an exact binary form, so the sum does not drift and the number of frames is exact.
    // Those 2400 long frames, 600 s in all, fall in the last group, and two of the three short
    // ones before them in the first.
    for (double time = 0; time < FrameTelemetry::UploadSeconds; time += 0.25) runtime.Step(0.25);
    EXPECT_EQ(report.ToString(), R"({"frames":[2,0,0,0,2400]})");
    EXPECT_EQ(Logged("Telemetry uploaded with request name: frame-times/1"), 1);
}

}  // namespace

}  // namespace glimmer
