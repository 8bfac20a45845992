/*
 * Measures the cost of a frame in three ways: a scene of sprites and texts against the same
 * picture in bare SDL calls, the making of one outlined number, and a runtime step with no
 * drawing. In the comparison both sides draw through one offscreen renderer and take their
 * positions from PlaceOf with a shared frame counter, so they show the same motion. BareScene
 * makes its pictures once, in its constructor, and afterwards only fills vertex and index lists
 * and submits them.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "benchmarks/target.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/text_renderer.h"
#include "platform/graphics/typesetting/text_layout.h"
#include "platform/host/offscreen.h"
#include "platform/runtime/runtime.h"

namespace glimmer {
namespace {

constexpr int BallCount = 150;
constexpr const char* Backdrop = "backdrops/meadow";
constexpr const char* Balls[] = {"balls/blue", "balls/green", "balls/red", "balls/violet", "balls/yellow"};
const TextStyle Lettering{.size = 40, .outline = 4, .shadowOffset = {0, -3}};

// Ten columns by fifteen rows, centred on the origin, from integer division and remainder. Ball 0
// on frame 0 is at (-4.5, -7) plus a sway of (0, 0.2), so (-4.5, -6.8). The sideways sway differs
// from ball to ball, the upward one is the same for all.
Vec2 PlaceOf(int ball, int frame) {
    return Vec2(ball % 10 - 4.5f, ball / 10 - 7.0f) +
           0.2f * Vec2(std::sin(frame * 0.1f + ball), std::cos(frame * 0.1f));
}

/// The yardstick: the same quads from one ready-made atlas, in two calls, with nothing to sort or look up.
class BareScene {
public:
    explicit BareScene(SDL_Renderer& renderer) : renderer(renderer), atlas(renderer) {
        const auto add = [&](const Picture& picture) {
            regions.push_back(atlas.Add(picture.Rasterise(glm::round(picture.Size() / 2.0f))));
            SDL_SetTextureBlendMode(regions.back()->texture, SDL_BLENDMODE_BLEND);
        };
        // The order here fixes the indices that Draw relies on: the backdrop is 0, ball n is 1 +
        // 2n and its number 2 + 2n.
        add(*Art(Backdrop).Source());
        for (int ball = 0; ball < BallCount; ++ball) {
            add(*Art(Balls[ball % std::size(Balls)]).Source());
            add(*TextBlock(std::to_string(ball), Lettering).Layout().letters);
        }
    }

    void Draw(int frame) {
        SDL_RenderClear(&renderer);
        // The backdrop is submitted on its own and first, so that the rest blends over it.
        AddQuad(*regions[0], {});
        Submit(regions[0]->texture);
        // Halving i gives a ball and its number the same place: i of 6 and 7 are both ball 3. All
        // 300 quads go out with the texture of regions[1], so they must share that one atlas
        // texture.
        for (int i = 0; i < 2 * BallCount; ++i) AddQuad(*regions[1 + i], PlaceOf(i / 2, frame));
        Submit(regions[1]->texture);
    }

private:
    void AddQuad(const TextureRegion& region, Vec2 world) {
        // Indices count from the vertices already waiting, four to a quad: the second quad gets 4,
        // 5, 6, 4, 6, 7.
        const int first = static_cast<int>(vertices.size());
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
        for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            // A world unit is 50 pixels, the origin lies at (270, 480), and y is flipped because
            // SDL counts downwards. A centre at (-4.5, -6.8) lands on pixel (45, 820). Corner (0,
            // 0) becomes the lower left on screen and takes uvOrigin.
            const Vec2 at = Vec2(270, 480) + (world * 50.0f + (corner - 0.5f) * Vec2(region.size)) * Vec2(1, -1);
            const Vec2 uv = region.uvOrigin + region.uvSpan * corner;
            vertices.push_back({{at.x, at.y}, {255, 255, 255, 255}, {uv.x, uv.y}});
        }
    }

    void Submit(SDL_Texture* texture) {
        SDL_RenderGeometry(&renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Both lists must be emptied together, as the next quad's indices start from the vertex
        // count. Clearing keeps their capacity, so later frames need not allocate again.
        vertices.clear();
        indices.clear();
    }

    SDL_Renderer& renderer;
    Atlas atlas;
    std::vector<Atlas::Lease> regions;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

/// In microseconds. Reading a pixel back waits until the frame is really drawn.
double TimeFrame(SDL_Renderer& renderer, const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(&renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// 150 moving sprites, each with a text, over a backdrop. The two ways take turns, so that both meet the same load.
/// Target: a ratio of 1.5.
void DrawnFrameAgainstBareSdl(benchmark::State& state) {
    const VirtualClock clock({});
    Runtime runtime(clock, {.repeatable = true});
    // Declared before both scenes, so it is destroyed after them; they hold its renderer by
    // reference.
    Offscreen screen;
    SDL_Renderer& renderer = *screen.NativeRenderer();
    SceneRenderer scene(renderer, TextureCache::Pace::Live);
    BareScene bare(renderer);

    SceneObject::Create("Backdrop").Add<SpriteRenderer>(Backdrop, SortingLayer::Background);
    std::vector<Ref<SceneObject>> balls;
    for (int i = 0; i < BallCount; ++i) {
        SceneObject& ball = *balls.emplace_back(SceneObject::Create("Ball"));
        ball.Add<SpriteRenderer>(Balls[i % std::size(Balls)]);
        ball.AddChild("Number").Add<TextRenderer>(std::to_string(i), Lettering);
    }

    int frame = 0;
    const auto drawOurs = [&] {
        // The balls move before the step and the drawing, so this frame already shows them at the
        // places that the bare scene uses.
        for (int i = 0; i < BallCount; ++i) balls[i]->SetPosition(PlaceOf(i, frame));
        runtime.Step(1.0 / 60);
        scene.Draw();
    };
    const auto drawBare = [&] { bare.Draw(frame); };
    // Ten untimed rounds keep the costs of the first frames out of the sums.
    for (; frame < 10; ++frame) {
        TimeFrame(renderer, drawOurs);
        TimeFrame(renderer, drawBare);
    }

    double ours = 0, yardstick = 0;
    for (auto _ : state) {
        // Advanced once for the pair, so both draw the same frame; the first one counted is 11.
        ++frame;
        ours += TimeFrame(renderer, drawOurs);
        yardstick += TimeFrame(renderer, drawBare);
    }
    // The library divides these two sums by the number of iterations. The ratio needs no such
    // division: 3000 against 2000 gives 1.5, just at the limit.
    state.counters["ours_us"] = {ours, benchmark::Counter::kAvgIterations};
    state.counters["bare_us"] = {yardstick, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = ours / yardstick;
    state.counters["draw_calls"] = scene.DrawCalls();
    AtMost(state, "ratio", 1.5);
}
BENCHMARK(DrawnFrameAgainstBareSdl)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// What a counter costs in each frame that it changes.
void NewOutlinedNumber(benchmark::State& state) {
    TextBlock text("0", {.size = 66, .outline = 6.6f, .shadowOffset = {0, -4.6f}});
    int number = 100'000;
    for (auto _ : state) {
        // Counting up makes each text new, so no round can reuse the layout of the one before. The
        // number keeps six digits for the first 899,999 rounds.
        text.SetText(std::to_string(++number));
        const Picture& letters = *text.Layout().letters;
        // Keeps the compiler from dropping a raster that nothing else uses.
        benchmark::DoNotOptimize(letters.Rasterise(letters.Size() / 2.0f));
    }
}
BENCHMARK(NewOutlinedNumber)->Unit(benchmark::kMicrosecond);

/// 150 sprites with changing texts, and 10 fountains of 60 particles, with nobody looking.
void UndrawnFrame(benchmark::State& state) {
    const VirtualClock clock({});
    Runtime runtime(clock, {.repeatable = true});
    std::vector<Ref<TextRenderer>> texts;
    for (int i = 0; i < BallCount; ++i) {
        SceneObject& ball = SceneObject::Create("Ball");
        ball.Add<SpriteRenderer>(Balls[0]);
        texts.emplace_back(ball.Add<TextRenderer>());
        if (i < 10) ball.Add<ParticleSystem>(ParticleRecipe{.rate = 60, .loop = true});
    }
    int frame = 0;
    for (auto _ : state) {
        const std::string number = std::to_string(++frame);
        // All 150 texts change on every frame, and no renderer exists here, so the time is that of
        // the changes and the step alone.
        for (const Ref<TextRenderer>& text : texts) text->SetText(number);
        runtime.Step(1.0 / 60);
    }
}
BENCHMARK(UndrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmer
