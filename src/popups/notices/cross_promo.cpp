/*
 * Fetches a list of promoted games, keeps their video clips in numbered slots on disk and plays
 * them in a map frame, a row of frames and a popup. Once the remote settings arrive, the
 * controller reads the list, matches it with the slots, starts the downloads and draws one slot to
 * promote. The slot number ties a clip's file to its preference keys, and playList holds the slots
 * in use. The views read this state through the controller's Instance and learn of changes from
 * OnVideoLoaded and OnMainVideoChanged.
 */
#include "popups/notices/cross_promo.h"

#include <array>

#include <fmt/format.h>

#include "foundation/preferences/static_player_pref.h"
#include "platform/net/http.h"
#include "platform/net/network.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/services/links.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"
#include "services/config/fire_events.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"
#include "ui/windows/window_manager.h"

namespace glimmer::popups {
namespace {

using namespace ui;

constexpr double DownloadSeconds = 60;
// 32 shifted left by 20 bits is 33,554,432 bytes; the download passes it on as the limit for the
// response.
constexpr size_t LargestVideo = size_t{32} << 20;
constexpr int FramesInWindow = 3;
/// The clips are portrait, as the game is.
constexpr Vec2 MapFrameSize{170, 290}, WindowFrameSize{250, 430}, PopupVideoSize{420, 720};
/// How far the map frame's tag hangs below its bottom edge: half the tag's height and 10 more.
constexpr float TagBelowFrame = 46;
/// Between a clip's square picture and the edge of its card, so that the card's rounded rim stays whole.
constexpr float ClipInset = 18;

// Slot 2 of "VideoUrlNo" is stored as "VideoUrlNo2". These names outlive a run, so a change here
// would cut the game off from the clips it already has.
std::string Key(std::string_view name, int slot) {
    return fmt::format("{}{}", name, slot);
}

// Compares in lower case, and refuses an address that holds a space or a control character or that
// ends right after the scheme. The cast matters: where char is signed, bytes above 127 would be
// negative and count as control characters.
bool HasScheme(std::string_view url, std::initializer_list<std::string_view> schemes) {
    const std::string lower = ToLower(std::string(url));
    const bool clean = std::ranges::none_of(url, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return clean && std::ranges::any_of(schemes, [&](std::string_view scheme) {
               return lower.starts_with(scheme) && lower.size() > scheme.size();
           });
}

/// An mp4 file is a row of boxes, each led by its size and its type, "ftyp" first; a whole one is tiled by them to its
/// last byte and has its index, "moov". A file cut short or overwritten breaks the row.
bool IsWholeMp4(std::string_view bytes) {
    // Reads a big-endian number: the bytes 0, 0, 1, 0 give 256. It doesn't check the length, so
    // the caller first makes sure that the bytes are there.
    const auto number = [&](size_t at, int width) {
        uint64_t value = 0;
        for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    bool hasIndex = false;
    // Steps from box to box. In a file of 100 bytes, an "ftyp" of 32 and a "moov" of 68 end
    // exactly at 100 and pass; a "moov" that claims 69 fails. Empty input skips the loop and fails
    // for want of an index.
    for (size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at < 8) return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at == 0 && type != "ftyp") return false;
        uint64_t size = number(at, 4);
        // A size of 1 means that the real one follows the type as a 64-bit number, which makes the
        // header 16 bytes long.
        if (size == 1) {
            if (bytes.size() - at < 16) return false;
            size = number(at + 8, 8);
        } else if (size == 0) {
            // A size of 0 marks a last box that runs to the end of the file.
            size = bytes.size() - at;
        }
        // A size below 8 couldn't even cover its own header, and a 64-bit size of 0 would keep the
        // loop in place forever. Comparing with the bytes that remain, rather than adding to the
        // position, can't overflow.
        if (size < 8 || size > bytes.size() - at) return false;
        hasIndex = hasIndex || type == "moov";
        at += size;
    }
    return hasIndex;
}

/// What an address names on its server: the clip of a stand-in that listens on another port at each start is the same.
std::string_view PathOf(std::string_view url) {
    // Takes everything from the first slash after the host, so "/a.mp4" on port 8080 and on port
    // 9090 are equal. An address without such a slash gives an empty view. The result points into
    // the argument and must not outlive it.
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    return path == std::string_view::npos ? std::string_view() : url.substr(path);
}

Widget VideoFrame(Vec2 size, std::string name) {
    // The sign of a clip stands in until its first picture comes, or for good without a decoder.
    const float sign = std::min(size.x, size.y) * 0.4f;
    // The names given here are what PlayerOf searches for. A map frame of 170 by 290 leaves its
    // picture 134 by 254, since the inset is taken off on both sides.
    return Box({Icon("icons/play", sign).Named("Waiting").At(Anchor::Center).Opacity(0.6f),
                Icon({})
                    .Named("Video")
                    .Size(size.x - 2 * ClipInset, size.y - 2 * ClipInset)
                    .At(Anchor::Center)
                    .Hidden()
                    .Set<Image>([](Image& video) { video.fit = ImageFit::Cover; })})
        .Named(std::move(name))
        .Size(size.x, size.y)
        .Background("kit/card_violet")
        .Add<VideoPlayer>();
}

/// Links the player on `frame` to the picture inside it.
Ref<VideoPlayer> PlayerOf(SceneObject& frame) {
    VideoPlayer* player = frame.GetInChildren<VideoPlayer>();
    // The picture inside, not the card behind it.
    SceneObject* video = player ? player->Object().Find("Video") : nullptr;
    // Without this link the player has no picture to draw its frames on. A frame that lacks a
    // player yields an empty reference, which the callers test for.
    if (video) player->target = video->Get<Image>();
    return player;
}

}  // namespace

bool IsSafeMarketLink(std::string_view url) {
    // Besides web addresses this admits the two schemes that open a store's own app; a video,
    // which is fetched over HTTP, is held to the web ones.
    return HasScheme(url, {"https://", "http://", "market://", "itms-apps://"});
}

bool IsSafeVideoUrl(std::string_view url) {
    return HasScheme(url, {"https://", "http://"});
}

void OpenMarketLink(int slot) {
    const std::string link = CrossPromoVideoController::MarketLink(slot);
    // The link comes from the stored preferences, so it is checked again at the tap. A slot out of
    // range or without a link gives an empty text, which fails here too.
    if (!IsSafeMarketLink(link)) return Log::Warning("Cross promo | Not a store link: {}", link);
    Links::Open(link);
}

// The controller

void CrossPromoVideoController::SetRandomPromo(int slot) {
    randomPromo = slot;
    // Raised even if the slot is the same as before, so a popup that listens fills itself again
    // each time.
    OnMainVideoChanged.Raise();
}

bool CrossPromoVideoController::CrossPromoCheckCondition() {
    // Instance is tested before it is used, so callers may rely on it being there once this has
    // returned true.
    return !StaticPlayerPref::RemoveAdsActive() && Instance && !Instance->CrossPromoList.empty() &&
           Network::IsReachable();
}

std::filesystem::path CrossPromoVideoController::VideoFile(int slot) {
    return Paths::Cache() / fmt::format("movie{}.mp4", slot);
}

bool CrossPromoVideoController::IsLoaded(int slot) {
    // The flag alone isn't enough: the file lies in the cache folder and can vanish while the
    // preference stays. The range check comes first, so a negative slot is simply not loaded.
    return slot >= 0 && slot <= MostSlots && Preferences::GetInt(Key("CrossVideoLoaded", slot)) == 1 &&
           Files::Exists(VideoFile(slot));
}

std::string CrossPromoVideoController::MarketLink(int slot) {
    return slot >= 0 && slot <= MostSlots ? Preferences::GetString(Key("MarketLinkNo", slot)) : std::string();
}

std::string CrossPromoVideoController::TitleOf(int slot) const {
    if (slot < 0 || slot > MostSlots) return {};
    const std::string url = Preferences::GetString(Key("VideoUrlNo", slot));
    // The title isn't stored with the slot. It is found through the slot's address in the current
    // list, and is empty when the list doesn't hold that address.
    const auto found = std::ranges::find(CrossPromoList, url, &CrossPromo::VideoUrl);
    return found == CrossPromoList.end() ? std::string() : found->GameTitle;
}

void CrossPromoVideoController::ResetCrossPromoForVersion() {
    if (Preferences::HasKey("DownloadedVideo")) {
        // "DownloadedVideo" holds the highest slot in use, not a count, hence the loop that
        // includes it. The limit keeps a stored number that is too large from reaching beyond the
        // slots.
        const int last = std::min(Preferences::GetInt("DownloadedVideo"), MostSlots);
        for (int slot = 0; slot <= last; ++slot) {
            // By its own name: a path read from the settings could lead anywhere.
            if (Files::Exists(VideoFile(slot))) Files::Delete(VideoFile(slot));
            for (const char* key : {"CrossVideoLoaded", "CrossVideoPath", "VideoUrlNo", "CrossVideoSha"}) {
                Preferences::DeleteKey(Key(key, slot));
            }
        }
        Preferences::DeleteKey("DownloadedVideo");
    }
    // Written even when there was nothing to delete, so that SetUp skips the reset until the
    // version changes again.
    Preferences::SetString("CurrentVersion", Application::Version());
}

void CrossPromoVideoController::OnCreate() {
    // A second controller leaves before it subscribes, so the promo isn't drawn twice for each
    // scene.
    if (!ClaimSlot(Instance, Duplicate::DestroysItsObject)) return;
    Object().KeepAcrossScenes();
    SceneController::OnSceneLoaded.Subscribe(this, [this] {
        // Each scene load draws anew, which is why a view keeps the slot it shows and doesn't ask
        // for it again later.
        if (!playList.empty()) SetRandomPromo(Random::Looks().Pick(playList));
    });
}

void CrossPromoVideoController::OnStart() {
    services::FireEvents::WhenFetched(this, [this](bool isSuccessful) {
        if (isSuccessful) StartRoutine(SetUp());
    });
}

void CrossPromoVideoController::OnDestroy() {
    SceneController::OnSceneLoaded.Unsubscribe(this);
}

Routine CrossPromoVideoController::SetUp() {
    constexpr double Pause = 0.5;
    co_await WaitFor::Seconds(0.1);
    if (Preferences::GetString("CurrentVersion") != Application::Version()) ResetCrossPromoForVersion();
    // Without a network the list isn't read and the slots stay as they are.
    if (!Network::IsReachable()) co_return;
    co_await WaitFor::Seconds(Pause);
    // Waits one frame at most and then reads whatever the settings hold.
    if (!services::FireEvents::Instance || !services::FireEvents::Instance->isFetchCompleted) {
        co_await WaitFor::EndOfFrame();
    }

    const std::string text = services::FireEvents::RemoteConfigGetValue("crossPromo");
    if (text.empty()) {
        Log::Error("null string");
        co_return;
    }
    ReadList(text);
    co_await WaitFor::Seconds(Pause);
    // An empty list never reaches AssignSlots, which would otherwise let go of every stored clip.
    // A text that can't be parsed therefore costs no downloads.
    if (!CrossPromoList.empty()) AssignSlots();
    DrawPromo();
}

void CrossPromoVideoController::ReadList(const std::string& text) {
    // Read afresh, so that a second fetch does not list every promo twice.
    CrossPromoList.clear();
    safeRemoteUrls.clear();
    // AssignSlots appends to this list and to safeRemoteUrls, so both have to start empty.
    playList.clear();
    Json document;
    try {
        document = Json::Parse(text);
    } catch (const JsonError& error) {
        Log::Error("Cross promo | The list is no JSON: {}", std::string_view(error.what()));
        return;
    }
    for (const Json& entry : document["CrossPromo"].Items()) {
        const Json &video = entry["videoUrl"], &market = entry["marketUrl"], &title = entry["title"];
        // All three texts are checked before they are read, so one bad entry is passed over and
        // the rest of the list still counts.
        if (!video.IsString() || !market.IsString() || !title.IsString()) {
            Log::Warning("Cross promo | Passed over an entry without its three texts: {}", entry.ToString());
            continue;
        }
        if (!IsSafeVideoUrl(video.AsString()) || !IsSafeMarketLink(market.AsString())) {
            Log::Warning("Cross promo | Passed over an entry with an address we do not follow: {}", entry.ToString());
            continue;
        }
        // Slots run from 0 to MostSlots, one more than MostSlots says. The test lets in exactly
        // that many entries, so the list can't outgrow the slots.
        if (CrossPromoList.size() > MostSlots) break;
        CrossPromoList.push_back({video.AsString(), market.AsString(), title.AsString()});
    }
}

void CrossPromoVideoController::MoveOlderVideos() {
    // Older versions kept the clips among the saves.
    for (int slot = 0; slot <= MostSlots; ++slot) {
        const std::filesystem::path older = Paths::UserData() / VideoFile(slot).filename();
        if (!Files::Exists(older)) continue;
        std::error_code failed;
        // A clip already in the cache wins, and the older copy is deleted. With the error code, a
        // failed move reports back instead of throwing.
        if (!Files::Exists(VideoFile(slot))) {
            std::filesystem::rename(older, VideoFile(slot), failed);
            // Another disk: the clip is fetched again instead.
            if (!failed) continue;
        }
        Files::Delete(older);
    }
}

void CrossPromoVideoController::DropDamagedVideos() {
    const int last = std::min(Preferences::GetInt("DownloadedVideo"), MostSlots);
    for (int slot = 0; slot <= last; ++slot) {
        const std::filesystem::path file = VideoFile(slot);
        if (!Files::Exists(file)) continue;
        const std::optional<std::string> bytes = Files::TryRead(file);
        // The digest is taken afresh from the file at each setup, so AssignSlots and Download
        // compare with what is really on disk.
        if (bytes && IsWholeMp4(*bytes)) {
            // What a new address of the clip is compared with.
            Preferences::SetString(Key("CrossVideoSha", slot), Sha256Hex(*bytes));
            Preferences::SetString(Key("CrossVideoPath", slot), file.string());
            continue;
        }
        // Kept, it would never play and never be fetched again.
        Log::Warning("Cross promo | {} is damaged and is fetched again", file.filename().string());
        // The slot's address stays, so AssignSlots still recognises the slot, finds it not loaded
        // and starts the download.
        Files::Delete(file);
        Preferences::DeleteKey(Key("CrossVideoLoaded", slot));
        Preferences::DeleteKey(Key("CrossVideoSha", slot));
    }
}

// Gives every listed clip a slot in three rounds: slots whose stored address is still listed, then
// kept files whose address has changed, then free slots for the rest. The files are moved and
// checked first, because the later rounds rely on their flags and digests.
void CrossPromoVideoController::AssignSlots() {
    MoveOlderVideos();
    DropDamagedVideos();
    // Despite its name, safeRemoteUrls holds positions in CrossPromoList, namely those that
    // already have a slot.
    const auto isSafe = [this](int position) {
        return std::ranges::find(safeRemoteUrls, position) != safeRemoteUrls.end();
    };
    std::array<bool, MostSlots + 1> held{};
    // With no slot in use the last one is -1 and the loops up to it don't run; 0 would mean that
    // slot 0 is taken.
    const int last =
        Preferences::HasKey("DownloadedVideo") ? std::min(Preferences::GetInt("DownloadedVideo"), MostSlots) : -1;
    for (int slot = 0; slot <= last; ++slot) {
        const std::string stored = Preferences::GetString(Key("VideoUrlNo", slot));
        for (int position = 0; position < static_cast<int>(CrossPromoList.size()); ++position) {
            if (isSafe(position) || CrossPromoList[position].VideoUrl != stored) continue;
            // The store link may change while the clip stays the same, so it is refreshed without
            // a download.
            Preferences::SetString(Key("MarketLinkNo", slot), CrossPromoList[position].MarketUrl);
            safeRemoteUrls.push_back(position);
            playList.push_back(slot);
            held[slot] = true;
            // A download that failed in an earlier run is tried again.
            if (!IsLoaded(slot)) StartRoutine(Download(stored, slot));
        }
    }
    // A slot whose address the list no longer names may hold a listed clip under a new address, which is fetched
    // only if its content differs. It goes first to a clip of the same path, then to one in the list's order.
    std::vector<int> unnamed;
    for (int slot = 0; slot <= last; ++slot) {
        // Both the file and its digest are needed, since the digest is what lets the server
        // confirm the clip without sending it.
        if (!held[slot] && Files::Exists(VideoFile(slot)) && Preferences::HasKey(Key("CrossVideoSha", slot)))
            unnamed.push_back(slot);
    }
    const auto takeUnnamed = [&](const std::string& url) -> std::optional<int> {
        // The stored address is a temporary that lives until the comparison ends, which is as long
        // as PathOf's view of it is used.
        auto found = std::ranges::find_if(
            unnamed, [&](int slot) { return PathOf(Preferences::GetString(Key("VideoUrlNo", slot))) == PathOf(url); });
        // With no equal path the first slot left is taken; if none is left, begin and end are the
        // same and the next test returns nothing.
        if (found == unnamed.end()) found = unnamed.begin();
        if (found == unnamed.end()) return std::nullopt;
        // Copied before the erase, which makes the iterator invalid.
        const int slot = *found;
        unnamed.erase(found);
        return slot;
    };
    std::vector<int> newcomers;
    for (int position = 0; position < static_cast<int>(CrossPromoList.size()); ++position) {
        if (isSafe(position)) continue;
        const std::optional<int> kept = takeUnnamed(CrossPromoList[position].VideoUrl);
        if (kept) {
            held[*kept] = true;
            // Not shown until its address has confirmed it.
            Preferences::DeleteKey(Key("CrossVideoLoaded", *kept));
            // Stored before the download starts, because Download drops its result if the slot
            // names another address by then.
            Preferences::SetString(Key("VideoUrlNo", *kept), CrossPromoList[position].VideoUrl);
            Preferences::SetString(Key("MarketLinkNo", *kept), CrossPromoList[position].MarketUrl);
            playList.push_back(*kept);
            StartRoutine(Download(CrossPromoList[position].VideoUrl, *kept));
            safeRemoteUrls.push_back(position);
        } else {
            // Set aside until the slots that nobody holds have been emptied. Placed earlier, a
            // newcomer could take a slot that still has another clip's file and digest.
            newcomers.push_back(position);
        }
    }
    // A clip the list no longer names is never played again: kept, every change of its address would leave one more
    // file behind.
    for (int slot = 0; slot <= MostSlots; ++slot) {
        if (!held[slot]) LetGo(slot);
    }
    for (const int position : newcomers) {
        // Picks the lowest free slot: with 0 and 2 held, the newcomer gets 1.
        const auto free = std::ranges::find(held, false);
        if (free == held.end()) {
            Log::Warning("Cross promo | No slot left for {}", CrossPromoList[position].VideoUrl);
            break;
        }
        *free = true;
        const int slot = static_cast<int>(free - held.begin());
        Preferences::SetString(Key("VideoUrlNo", slot), CrossPromoList[position].VideoUrl);
        Preferences::SetString(Key("MarketLinkNo", slot), CrossPromoList[position].MarketUrl);
        playList.push_back(slot);
        StartRoutine(Download(CrossPromoList[position].VideoUrl, slot));
        safeRemoteUrls.push_back(position);
    }
    int highest = MostSlots;
    while (highest >= 0 && !held[highest]) --highest;
    if (highest >= 0) {
        // With slots 0 and 2 held this stores 2. Gaps are allowed, as the loops that read it look
        // at each slot by itself.
        Preferences::SetInt("DownloadedVideo", highest);
    } else {
        Preferences::DeleteKey("DownloadedVideo");
    }
}

void CrossPromoVideoController::LetGo(int slot) {
    // A slot with neither address nor file has nothing to give up.
    if (!Preferences::HasKey(Key("VideoUrlNo", slot)) && !Files::Exists(VideoFile(slot))) return;
    if (Files::Exists(VideoFile(slot))) Files::Delete(VideoFile(slot));
    for (const char* key : {"CrossVideoLoaded", "CrossVideoPath", "VideoUrlNo", "MarketLinkNo", "CrossVideoSha"}) {
        Preferences::DeleteKey(Key(key, slot));
    }
}

void CrossPromoVideoController::DrawPromo() {
    // An empty list leaves the earlier choice alone, since there would be nothing to pick from.
    if (!playList.empty()) SetRandomPromo(Random::Looks().Pick(playList));
}

// Takes the address by value, because the routine goes on after its caller has returned and the
// list may be read again in the meantime.
Routine CrossPromoVideoController::Download(std::string url, int slot) {
    const std::filesystem::path file = VideoFile(slot);
    // The clip already here, under whatever address it came: the server answers 304 when it is the same.
    const std::string held = Files::Exists(file) ? Preferences::GetString(Key("CrossVideoSha", slot)) : std::string();
    HttpRequest request{.url = url, .timeoutSeconds = DownloadSeconds, .maxBytes = LargestVideo};
    // HTTP wants an entity tag in quotes. A server that uses other tags sends the whole clip, and
    // the digests are then compared below.
    if (!held.empty()) request.headers.emplace_back("If-None-Match", fmt::format("\"{}\"", held));
    const HttpResponse response = co_await Http::Send(std::move(request));
    // A 304 has no clip in it, so it counts only if a digest was sent and there is a file to keep.
    const bool isKept = !held.empty() && response.status == 304;
    const bool isDone = isKept || (response.IsSuccess() && IsWholeMp4(response.body));
    if (!response.IsSuccess()) {
        Log::Info("Request = {}", response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error);
    } else if (!isDone) {
        Log::Info("Request = not an mp4 video ({} bytes)", response.body.size());
    }
    Log::Info("Video Done - {}", isDone ? "True" : "False");
    // What failed is not kept, so that the next run tries again; a clip that was here stays for that.
    if (!isDone) co_return;
    // The slot was let go, or given to another clip, while this one came.
    if (Preferences::GetString(Key("VideoUrlNo", slot)) != url) co_return;
    const std::string sha = isKept ? held : Sha256Hex(response.body);
    // An equal digest means that the same clip is on disk already, so nothing is written.
    if (sha != held) {
        if (!Files::Save(file, response.body)) {
            Log::Warning("Cross promo | Could not write {}", file.string());
            co_return;
        }
        // Stored only after the file, so a failed write leaves the old digest in place.
        Preferences::SetString(Key("CrossVideoSha", slot), sha);
    }
    Log::Info("{}", file.string());
    Preferences::SetString(Key("CrossVideoPath", slot), file.string());
    // Set after the file and its digest, and before the event, because listeners ask IsLoaded. The
    // test spares a write when the flag is already there.
    if (Preferences::GetInt(Key("CrossVideoLoaded", slot)) != 1) Preferences::SetInt(Key("CrossVideoLoaded", slot), 1);
    OnVideoLoaded.Raise(slot);
}

RoutineHandle CrossPromoVideoController::PlayInVideo(const Ref<VideoPlayer>& videoPlayer, int slot) {
    // A slot out of range starts nothing and gives back an empty handle.
    if (slot < 0 || slot > MostSlots) return {};
    return StartRoutine(PlayThisUrlInVideo(videoPlayer, VideoFile(slot).string()));
}

Routine CrossPromoVideoController::PlayThisUrlInVideo(Ref<VideoPlayer> videoPlayer, std::string url) {
    if (!videoPlayer) co_return;
    videoPlayer->SetUrl(std::move(url));
    videoPlayer->Prepare();
    // The player can be destroyed during any wait, so the reference is tested again before each
    // use.
    while (videoPlayer && !videoPlayer->IsPrepared()) {
        // A file that does not play never will.
        if (videoPlayer->HasFailed()) co_return;
        co_await WaitFor::NextFrame();
    }
    if (!videoPlayer) co_return;
    Log::Info("Video should play");
    if (!videoPlayer->IsPlaying()) {
        // The player's object may still be hidden, so it is shown before playing starts.
        videoPlayer->Object().SetActive(true);
        videoPlayer->Play();
    }
}

// The map's frame

Widget CrossPromoMapFrameController::Layout() {
    // The frame stands by the screen's right edge, and its tag is wider: it runs to the left, not off the screen.
    return Tappable(VideoFrame(MapFrameSize, "CrossPromoFrame")
                        .With({Tag(Phrase("NEW GAME")).Dock(Anchor::BottomRight, {0, -TagBelowFrame})}))
        .Named("CrossPromoMapFrame")
        .Hidden();
}

void CrossPromoMapFrameController::OnCreate() {
    // Players who haven't reached FirstLevel get no frame, and nothing has been built or
    // subscribed by then.
    if (StaticPlayerPref::LastOpenedLevel() < FirstLevel) return Object().Destroy();
    Layout().AddTo(Object());
    // The layout has to be in place first, since the player and the button are looked up among the
    // children.
    crossPromoMapFrameVideo = PlayerOf(Object());
    crossPromoMapFrameButton = Object().GetInChildren<Button>();
    SetFrameContent();
    CrossPromoVideoController::OnVideoLoaded.Subscribe(this, [this](int) {
        // The event may concern another slot than the one drawn, so its number is ignored and the
        // frame tries its own choice again. A clip that is playing isn't interrupted.
        if (!crossPromoMapFrameVideo || !crossPromoMapFrameVideo->IsPlaying()) SetFrameContent();
    });
}

void CrossPromoMapFrameController::SetFrameContent() {
    CrossPromoVideoController* controller = CrossPromoVideoController::Instance.Get();
    if (!controller || !crossPromoMapFrameButton) return;
    randomPromoIndex = controller->RandomPromo();
    if (CrossPromoVideoController::IsLoaded(randomPromoIndex)) {
        controller->PlayInVideo(crossPromoMapFrameVideo, randomPromoIndex);
    }
    // This method runs again with each clip that arrives; without the clearing, one tap would open
    // the popup several times.
    crossPromoMapFrameButton->Clicked.Clear();
    crossPromoMapFrameButton->Clicked.Subscribe(this, [this] { OpenCrossPromoPopup(); });
}

void CrossPromoMapFrameController::OnEnable() {
    if (!CrossPromoVideoController::CrossPromoCheckCondition()) return Object().Destroy();
    // Reacts to every successful purchase and doesn't look at which product it was.
    store::PurchasingManager::OnPurchaseSuccess.Subscribe(this, [this](const std::string&) { Object().Destroy(); });
}

void CrossPromoMapFrameController::OnDisable() {
    store::PurchasingManager::OnPurchaseSuccess.Unsubscribe(this);
}

void CrossPromoMapFrameController::OpenCrossPromoPopup() {
    // The choice may have been drawn anew since the frame was filled, so it is set back to the
    // clip that the player tapped.
    if (CrossPromoVideoController::Instance) CrossPromoVideoController::Instance->SetRandomPromo(randomPromoIndex);
    const Popup* popup = PopupReferenceHolderMap::CrossPromo();
    if (popup && !popup->ObjectInScene) PopupManager::Instance->OpenPopup(popup);
}

// The row of frames

void CrossPromoFrameController::OnEnable() {
    if (!CrossPromoVideoController::CrossPromoCheckCondition()) return Object().Destroy();
    const CrossPromoVideoController& controller = *CrossPromoVideoController::Instance;
    // One index runs through the play list and the frames, so the shortest list sets the limit: 5
    // clips and 3 frames give 3.
    const size_t count =
        std::min({controller.CrossPromoList.size(), controller.playList.size(), crossPromoFrames.size()});
    for (size_t i = 0; i < count; ++i) {
        const int slot = controller.playList[i];
        // A clip that isn't loaded leaves its frame hidden instead of moving the next one up, so
        // position i still means playList[i] when a frame is tapped.
        if (!CrossPromoVideoController::IsLoaded(slot) || !crossPromoFrames[i]) continue;
        crossPromoFrames[i]->Object().SetActive(true);
        CrossPromoVideoController::Instance->PlayInVideo(crossPromoFrames[i], slot);
    }
}

void CrossPromoButtonController::OnEnable() {
    // The frames show as their videos are found, so a frame's child is asked for when it is tapped.
    for (size_t i = 0; i < crossPromoFrameButtons.size(); ++i) {
        if (!crossPromoFrameButtons[i]) continue;
        crossPromoFrameButtons[i]->Clicked.Clear();
        crossPromoFrameButtons[i]->Clicked.Subscribe(this, [this, i] {
            const auto& children = Object().Children();
            if (i < children.size() && children[i]->IsActiveSelf()) OpenCrossPromoPopup(static_cast<int>(i));
        });
    }
}

void CrossPromoButtonController::OpenCrossPromoPopup(int videoIndex) {
    CrossPromoVideoController* controller = CrossPromoVideoController::Instance.Get();
    // The play list is rebuilt after each fetch, so the position is checked at the tap.
    if (!controller || videoIndex < 0 || videoIndex >= static_cast<int>(controller->playList.size())) return;
    // A frame's position stands for the slot that it plays.
    controller->SetRandomPromo(controller->playList[videoIndex]);
    const Popup* popup = SceneController::IsCurrentSceneMapRegular() ? PopupReferenceHolderMap::CrossPromo()
                                                                     : PopupReferenceHolderGame::CrossPromo();
    // The settings of a level stay on top; there is no other reason not to open.
    const Popup* top = PopupManager::Instance->ActivePopup();
    if (popup && !popup->ObjectInScene && (!top || top != PopupReferenceHolderGame::Settings())) {
        PopupManager::Instance->OpenPopup(popup);
    }
}

// The popup

Widget CrossPromoPopup::Layout() {
    // clang-format off
    return Dialog(Phrase("MORE GAMES"), {
        Heading(&titleText).Named("GameTitle"),
        Tappable(VideoFrame(PopupVideoSize, "CrossPromoVideo")).Named("CrossPromoVideoButton").Bind(&mainCrossPromoButton),
        MainButton(Phrase("PLAY NOW")).Named("TryIt").Bind(&tryButton),
    });
    // clang-format on
}

void CrossPromoPopup::OnCreate() {
    if (!CrossPromoVideoController::CrossPromoCheckCondition()) {
        // It is on the stack already, so it leaves the way every popup does.
        if (const Popup* popup = OwnPopup()) PopupManager::Instance->ClosePopup(popup);
        return;
    }
    mainCrossPromo = PlayerOf(Object());
    SetContent();
}

// Runs at creation and again on each OnMainVideoChanged, so it stops the old clip and replaces the
// old listeners before setting new ones.
void CrossPromoPopup::SetContent() {
    CrossPromoVideoController* controller = CrossPromoVideoController::Instance.Get();
    if (!controller) return;
    _index = controller->RandomPromo();
    if (mainCrossPromo) mainCrossPromo->Stop();
    if (CrossPromoVideoController::IsLoaded(_index)) controller->PlayInVideo(mainCrossPromo, _index);
    if (titleText) titleText->SetText(controller->TitleOf(_index));
    // The buttons get a copy of the slot, so a tap opens the link of the clip that was shown when
    // they were set.
    const int slot = _index;
    for (const Ref<Button>& button : {tryButton, mainCrossPromoButton}) {
        if (!button) continue;
        button->Clicked.Clear();
        button->Clicked.Subscribe(this, [slot] { OpenMarketLink(slot); });
    }
}

void CrossPromoPopup::OnEnable() {
    if (CrossPromoVideoController::Instance) {
        CrossPromoVideoController::Instance->OnMainVideoChanged.Subscribe(this, &CrossPromoPopup::SetContent);
    }
}

void CrossPromoPopup::OnDisable() {
    // The controller may be gone before the popup, as when the game shuts down.
    if (CrossPromoVideoController::Instance) CrossPromoVideoController::Instance->OnMainVideoChanged.Unsubscribe(this);
}

// Placing

void RegisterCrossPromo() {
    PopupCatalogue::Add<CrossPromoPopup>(
        PopupRole::CrossPromo, In::Map | In::Game, {.previewReady = [] {
            // The condition comes first because it also establishes that Instance is there for the
            // second half.
            return CrossPromoVideoController::CrossPromoCheckCondition() &&
                   CrossPromoVideoController::IsLoaded(CrossPromoVideoController::Instance->RandomPromo());
        }});
}

void AddCrossPromoController(SceneObject& root) {
    // Calling this again for another root does no harm, as ClaimSlot turns a second controller
    // away in OnCreate.
    root.AddChild("CrossPromoVideoController").Add<CrossPromoVideoController>();
}

Widget CrossPromoMapFrame() {
    // Only a box of fixed size; the controller adds the frame in OnCreate, or destroys the box
    // when there is nothing to show.
    return Box().Named("CrossPromoMap").Size(MapFrameSize.x, MapFrameSize.y).Add<CrossPromoMapFrameController>();
}

SceneObject& AddCrossPromoWindow(SceneObject& canvas) {
    Widgets frames;
    for (int i = 0; i < FramesInWindow; ++i) {
        // Each frame starts hidden and is shown by CrossPromoFrameController once its clip is
        // loaded.
        frames.push_back(
            Tappable(VideoFrame(WindowFrameSize, fmt::format("Frame{}", i))).Named(fmt::format("Promo{}", i)).Hidden());
    }
    Ref<Button> close;
    Ref<SceneObject> row;
    // clang-format off
    SceneObject& window = Box({
        Box().Named("Dim").Stretch().Background("kit/shadow").BlocksPointer(),
        Card({
            Heading(Phrase("MORE GAMES")),
            Row(std::move(frames), 20).Named("Frames").Bind(&row),
        }).At(Anchor::Center).With({CloseButton().Bind(&close).At(Anchor::TopRight, {10, 10})}),
    }).Named("CrossMainWindowPopup").Stretch().Hidden().AddTo(canvas);
    // clang-format on
    auto& players = row->Add<CrossPromoFrameController>();
    auto& buttons = row->Add<CrossPromoButtonController>();
    // Both lists are filled in the order of the row's children. The tap handler uses one index for
    // the button, the child and the play list, so this order has to stay the same.
    for (SceneObject* promo : row->Children()) {
        players.crossPromoFrames.push_back(PlayerOf(*promo));
        buttons.crossPromoFrameButtons.push_back(promo->GetInChildren<Button>());
    }
    SceneObject* shown = &window;
    // The window is handed out hidden, and its close button takes it out through the window
    // manager. The listener belongs to the window whose pointer it holds.
    close->Clicked.Subscribe(&window, [shown] { WindowManager::DequeueStatic(shown); });
    return window;
}

}  // namespace glimmer::popups
