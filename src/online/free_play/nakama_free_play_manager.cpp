/*
 * Keeps the player's own request for keys, and the requests of the team, in step with the game
 * server. A request lives in two places: the storage object, from which keys are counted and
 * claimed, and a chat message that shows it to teammates. Connection changes, team changes and
 * incoming messages start coroutines that share CurrentRequest, currentVersion and requestsInTeam,
 * and any co_await can let another one change them. Collecting therefore runs one at a time, and
 * writes a claim to storage before it credits the wallet.
 */
#include "online/free_play/nakama_free_play_manager.h"

#include <cmath>

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/routines/behaviour_extensions.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/startup/nakama_session_provider.h"
#include "online/startup/nakama_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/wait.h"
#include "platform/text/json.h"
#include "platform/text/strings.h"

namespace glimmer::online {
namespace {

using Rpc = NakamaClientRpcExtensions;
/// How long a helper's key waits for the team channel to come back before its message is given up.
constexpr double ReconnectWaitSeconds = 15;
/// A claim that meets a key written meanwhile reads again; more clashes than this are left to the next collection.
constexpr int ClaimAttempts = 3;

// Gives one chat message's content as the wanted record, or nothing if it is not valid JSON for
// it. The exception stops here, so a malformed message costs a log line and the caller can go on
// with the other record.
template <class T>
std::optional<T> Read(const std::string& content, std::string_view typeName) {
    try {
        T record;
        record.ReadJson(Json::Parse(content));
        return record;
    } catch (const std::exception& error) {
        Log::Error("Failed to handle channel message as {}: {}", typeName, error.what());
        return std::nullopt;
    }
}

}  // namespace

void FreePlayAnalyticsEventsHelper::OnCreate() {
    BehaviourExtensions::MakeSingleton(this, Instance);
}

NakamaFreePlayManager::NakamaFreePlayManager(std::shared_ptr<const NakamaClientPair> client,
                                             std::shared_ptr<ISessionProvider> sessions,
                                             const IDateTimeNowProvider* clock, economy::IGiftSystem* giftSystem,
                                             EconomySource economy, std::shared_ptr<NakamaTeamManager> teams)
    : client(std::move(client)),
      sessions(std::move(sessions)),
      clock(clock),
      giftSystem(giftSystem),
      economy(std::move(economy)),
      teams(std::move(teams)) {
    NakamaTeamManager::TeamChanged.Subscribe(this, &NakamaFreePlayManager::OnTeamChanged);
    if (InternetConnectionListener::Instance) {
        InternetConnectionListener::Instance->CanConnectChanged.Subscribe(this,
                                                                          &NakamaFreePlayManager::OnCanConnectChanged);
    }
    // When the connection is already up there is no change to be told of, so the first load is
    // started by hand.
    if (InternetConnectionListener::IsOnline()) OnCanConnectChanged(true);
}

NakamaFreePlayManager::~NakamaFreePlayManager() {
    NakamaTeamManager::TeamChanged.Unsubscribe(this);
    if (InternetConnectionListener::Instance) InternetConnectionListener::Instance->CanConnectChanged.Unsubscribe(this);
}

void NakamaFreePlayManager::SetRequestsInTeam(std::vector<FreePlayRequest> requests) {
    // Equal lists raise no event, so listeners are not called for a reload that brought nothing
    // new. The order of the requests counts as a difference.
    if (requests == requestsInTeam) return;
    requestsInTeam = std::move(requests);
    RaiseChanged();
}

void NakamaFreePlayManager::RaiseChanged() {
    // The event is static and the lambda captures nothing, so it can run later without needing
    // this object.
    MainThread::Run([] { FreePlayRequestsChanged.Raise(); });
}

int NakamaFreePlayManager::HelpRewardAmount() const {
    const economy::GameEconomy& prices = economy();
    // Single precision, as the price table means it; lrint rounds halves to the even neighbour.
    return static_cast<int>(std::lrint(prices.TeamSharePlayOnMultiplier * static_cast<float>(prices.PlayOnCost)));
}

bool NakamaFreePlayManager::IsCooldownInProgress() const {
    return CurrentRequest && IsInCooldown(*CurrentRequest);
}

TimeSpan NakamaFreePlayManager::Cooldown() const {
    if (!CurrentRequest) return TimeSpan::Zero();
    // Goes below zero once the cooldown is over. With a cooldown of four hours and a request made
    // at 10:00, one hour is left at 13:00, and 15:00 gives minus one hour.
    return CurrentRequest->time + DefaultCooldown() - clock->UtcNow();
}

int NakamaFreePlayManager::KeysHeld() const {
    const int price = economy().PlayOnCost;
    // Only whole keys count: 250 coins at a price of 100 are 2 keys. A price of zero or less gives
    // none and avoids the division.
    return price > 0 ? Wallet().ActualUserGifts().coin / price : 0;
}

economy::IGiftSystem& NakamaFreePlayManager::Wallet() const {
    if (!giftSystem) throw std::runtime_error("No wallet");
    return *giftSystem;
}

StorageObjectId NakamaFreePlayManager::RequestId() const {
    return {.collection = std::string(NakamaUtil::Strings::Collection),
            .key = std::string(NakamaUtil::Strings::Keys::FreePlayRequest),
            .userId = UserId()};
}

void NakamaFreePlayManager::OnCanConnectChanged(bool canConnect) {
    // Losing the connection changes nothing here. The task is not awaited, so
    // FollowConnectivityAsync has to deal with its own errors.
    if (canConnect) FollowConnectivityAsync();
}

Task<> NakamaFreePlayManager::FollowConnectivityAsync() {
    try {
        // If the team's requests cannot be loaded, the steps below are skipped until something
        // else starts them.
        co_await GetTeamFreePlayRequestsAsync();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        co_return;
    }
    co_await RefreshRequestAsync();
    // Keys that came while the player was away are collected now rather than at the next request or team change.
    co_await TryProcessReceivedFreePlayAsync();
}

void NakamaFreePlayManager::OnTeamChanged(std::optional<NakamaTeamManager::NakamaTeam> team) {
    FollowTeamAsync(std::move(team));
}

Task<> NakamaFreePlayManager::FollowTeamAsync(std::optional<NakamaTeamManager::NakamaTeam> team) {
    if (team && TeamUserRoleExtensions::IsTeamMember(team->CurrentUserRole)) {
        try {
            co_await GetTeamFreePlayRequestsAsync();
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
            co_return;
        }
    } else {
        requestsInTeam.clear();
        if (CurrentRequest) {
            // The cooldown is measured from the stored request's time, so a request still in
            // cooldown is kept and only loses its team. Once the cooldown is over, the request can
            // be deleted.
            if (IsInCooldown(*CurrentRequest)) {
                co_await CancelRequestNoTeamAsync();
            } else {
                co_await CancelRequestAsync();
            }
        }
    }
    co_await TryProcessReceivedFreePlayAsync();
}

Task<> NakamaFreePlayManager::GetTeamFreePlayRequestsAsync() {
    // A copy, because the current team may change during the waits below and the id that was asked
    // about is needed afterwards.
    const std::optional<NakamaTeamManager::NakamaTeam> team = NakamaTeamManager::CurrentUserTeam();
    if (!team) co_return;
    const GameServerSession session = co_await NeedSession(sessions);
    const std::vector<Json> requests = co_await Rpc::RpcGetTeamFreePlayRequests(*client, session, team->Id);
    // The player may have left the team while it was asked about; its requests are no longer theirs to see.
    const std::optional<NakamaTeamManager::NakamaTeam>& now = NakamaTeamManager::CurrentUserTeam();
    if (!now || now->Id != team->Id) co_return;
    for (const Json& json : requests) {
        FreePlayRequest request;
        // A malformed entry throws out of the whole task, which is why each caller wraps it in a
        // try block. Entries handled before it stay in the list.
        request.ReadJson(json);
        HandleFreePlayRequest(request);
    }
}

void NakamaFreePlayManager::GetTeamRequestsTest() {
    // The manager is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // frame, whereas captures would die with this temporary lambda. The shared pointer keeps the
    // manager alive until the task ends.
    [](std::shared_ptr<NakamaFreePlayManager> self) -> Task<> {
        try {
            co_await self->GetTeamFreePlayRequestsAsync();
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
        }
    }(shared_from_this());
}

Task<> NakamaFreePlayManager::RefreshRequestAsync() {
    try {
        const GameServerSession session = co_await NeedSession(sessions);
        const std::vector<ApiStorageObject> objects =
            co_await client->ReadStorageObjectsAsync(session, std::vector{RequestId()});
        // No object, or a blank one, means the player has no request. The version goes with it,
        // since it belongs to the object that was read.
        if (objects.empty() || IsBlank(objects.front().value)) {
            CurrentRequest.reset();
            currentVersion.clear();
        } else {
            // Parsed into a local first, so content that cannot be read leaves the last known
            // request and its version in place.
            FreePlayRequest request;
            request.ReadJson(Json::Parse(objects.front().value));
            CurrentRequest = std::move(request);
            currentVersion = objects.front().version;
        }
        HandleFreePlayRequest(CurrentRequest);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

// Stores the request and tells whether that worked; errors are logged here and do not reach the
// caller. With a version, the server accepts the write only if the stored object still has that
// version; an empty one overwrites whatever is there. The new version is kept from the answer, so
// that a later conditional write can match it.
Task<bool> NakamaFreePlayManager::WriteRequestAsync(FreePlayRequest request, std::string version) {
    try {
        const GameServerSession session = co_await NeedSession(sessions);
        const std::vector<ApiStorageObjectAck> acks = co_await client->WriteStorageObjectsAsync(
            session, std::vector<WriteStorageObject>{{.collection = std::string(NakamaUtil::Strings::Collection),
                                                      .key = std::string(NakamaUtil::Strings::Keys::FreePlayRequest),
                                                      .value = ToJson(request),
                                                      .version = std::move(version)}});
        if (!acks.empty()) currentVersion = acks.front().version;
        co_return true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return false;
}

Task<> NakamaFreePlayManager::UpdateRequestAsync() {
    if (!CurrentRequest) co_return;
    // CurrentRequest may be replaced while the write is under way; the copy makes storage and
    // message carry the same content.
    const FreePlayRequest request = *CurrentRequest;
    if (co_await WriteRequestAsync(request, "")) co_await UpdateMessageAsync(request);
}

Task<> NakamaFreePlayManager::UpdateMessageAsync(FreePlayRequest request) {
    try {
        if (!socketManager || !socketManager->Socket() || !socketManager->Channel()) {
            throw std::runtime_error("The team channel is not joined: the request's message stays as it was.");
        }
        co_await socketManager->Socket()->UpdateChatMessageAsync(socketManager->Channel()->id, request.messageId,
                                                                 ToJson(request));
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        co_return;
    }
    // Reached only when the message was updated, so the list here does not run ahead of what the
    // team was sent.
    HandleFreePlayRequest(request);
}

Task<> NakamaFreePlayManager::CancelRequestAsync() {
    // A request in cooldown is left alone, since deleting it would also lose the time that the
    // cooldown is measured from.
    if (!CurrentRequest || IsInCooldown(*CurrentRequest)) co_return;
    try {
        const GameServerSession session = co_await NeedSession(sessions);
        co_await client->DeleteStorageObjectsAsync(session, std::vector{RequestId()});
        // Forgotten only after the server has deleted it: if the deletion throws, the request and
        // its version stay known.
        CurrentRequest.reset();
        currentVersion.clear();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

Task<> NakamaFreePlayManager::CancelRequestNoTeamAsync() {
    if (!CurrentRequest) co_return;
    // The time and the helpers stay as they are, so the cooldown goes on and unclaimed keys remain
    // on the request.
    CurrentRequest->teamId.clear();
    co_await WriteRequestAsync(*CurrentRequest, "");
}

void NakamaFreePlayManager::OnReceivedChannelMessage(const ApiChannelMessage& message) {
    switch (static_cast<NakamaMessageCode>(message.code)) {
        case NakamaMessageCode::LeftGroup:
        case NakamaMessageCode::KickedFromGroup:
        case NakamaMessageCode::BannedInGroup: {
            const auto gone = std::ranges::find(requestsInTeam, message.senderId, &FreePlayRequest::ownerId);
            if (gone != requestsInTeam.end()) requestsInTeam.erase(gone);
            return;
        }
        case NakamaMessageCode::ChatMessage:
        case NakamaMessageCode::ChatUpdate: break;
        default: return;
    }
    // Nothing in the message says which record it holds, so it is read as both. A request leaves
    // helperId blank and a key leaves ownerId blank, and the checks below drop the blank one.
    std::optional<FreePlayRequest> request = Read<FreePlayRequest>(message.content, "FreePlayRequest");
    const std::optional<FreePlayHelp> help = Read<FreePlayHelp>(message.content, "FreePlayHelp");
    // The server vouches only for the sender: a request or a key that names anyone else is someone's forgery.
    if (request && !IsBlank(request->ownerId)) {
        if (request->ownerId != message.senderId) {
            Log::Warning("Free-play request from {} names {} as its owner; dropped.", message.senderId,
                         request->ownerId);
        } else {
            // The id comes from the chat and not from the content: a newly posted request cannot
            // contain its own message id yet, as the server gives it out only on posting.
            request->messageId = message.messageId;
            HandleFreePlayRequest(request);
        }
    }
    if (help && !IsBlank(help->helperId)) {
        if (help->helperId != message.senderId) {
            Log::Warning("Free-play key from {} names {} as its sender; dropped.", message.senderId, help->helperId);
        } else {
            HandleFreePlayHelp(help);
        }
    }
}

void NakamaFreePlayManager::HandleFreePlayRequest(const std::optional<FreePlayRequest>& request) {
    if (!request || IsBlank(request->ownerId)) return;
    // Owner and team together identify a request, so a newer copy replaces the older one. The
    // replacement goes to the end of the list and does not keep its old place.
    const auto same =
        std::ranges::find_if(requestsInTeam, [&](const auto& known) { return known.IsSameRequest(*request); });
    if (same != requestsInTeam.end()) requestsInTeam.erase(same);
    requestsInTeam.push_back(*request);
    RaiseChanged();
}

void NakamaFreePlayManager::HandleFreePlayHelp(const std::optional<FreePlayHelp>& help) {
    if (!help || IsBlank(help->helperId)) return;
    const auto request = std::ranges::find(requestsInTeam, help->recipientId, &FreePlayRequest::ownerId);
    // A key for a request that is not listed is ignored here. This touches only the displayed
    // list; the stored request is what the owner collects from.
    if (request == requestsInTeam.end()) return;
    // A message that arrives twice adds no second key, because a known helper is refused.
    request->AddHelper(help->helperId);
    RaiseChanged();
    // Not awaited: the collection goes on after this handler returns and logs its own errors.
    if (help->recipientId == UserId()) TryProcessReceivedFreePlayAsync();
}

Task<> NakamaFreePlayManager::TryProcessReceivedFreePlayAsync() {
    // Keys that come close together would start one collection each: they run one after the other, so that no key
    // is counted by two of them, and a caller waits for the collection that is under way to end, with its own round.
    if (collection && !collection.IsDone()) {
        // Asks the running collection for one more round, since it may have read the request
        // before this key was there. Three calls during one round set the same flag and cause one
        // extra round, not three.
        collectAgain = true;
        // A local copy of the task, because the member may already hold a newer collection by the
        // time this one ends.
        const Task<> running = collection;
        co_await running;
        co_return;
    }
    collection = CollectAllAsync();
    const Task<> running = collection;
    co_await running;
}

Task<> NakamaFreePlayManager::CollectAllAsync() {
    do {
        // Cleared before the round and not after it, so that a call arriving while the round runs
        // is still seen by the loop's condition.
        collectAgain = false;
        co_await CollectOnceAsync();
    } while (collectAgain);
}

Task<> NakamaFreePlayManager::CollectOnceAsync() {
    try {
        for (int attempt = 1;; ++attempt) {
            co_await RefreshRequestAsync();
            if (!CurrentRequest) co_return;
            // With 4 helpers and 1 key claimed, 3 keys are due and the claim is written as 4. With
            // nothing due, the loop ends but the team check below still runs.
            const int keys = CurrentRequest->HelperCount() - CurrentRequest->claimedCount;
            if (keys < 1) break;
            FreePlayRequest claimed = *CurrentRequest;
            claimed.claimedCount = claimed.HelperCount();
            // Written at the version read: a key that the server added meanwhile makes the write fail, and the
            // claim is read again rather than writing over it. Only a written claim is credited.
            if (!co_await WriteRequestAsync(claimed, currentVersion)) {
                // Any failed write counts as an attempt, not only a clash of versions. Attempts 1
                // and 2 go back to reading the request; the third ends the collection with nothing
                // credited.
                if (attempt < ClaimAttempts) continue;
                co_return;
            }
            CurrentRequest = claimed;
            CreditKeys(keys);
            // Comes after the credit, and logs its own errors, so a chat that is away cannot cost
            // the player the coins.
            co_await UpdateMessageAsync(claimed);
            if (CurrentRequest->IsFullyClaimed() && FreePlayAnalyticsEventsHelper::Instance) {
                FreePlayAnalyticsEventsHelper::Instance->KeyQuotaExceeded = true;
            }
            break;
        }
        // The team is refreshed first, so that the request is not withdrawn because of an outdated
        // team.
        if (teams) co_await teams->RefreshCurrentUserTeamAsync();
        const std::optional<NakamaTeamManager::NakamaTeam>& team = NakamaTeamManager::CurrentUserTeam();
        if (team && CurrentRequest && team->Id != CurrentRequest->teamId) {
            // A request made in another team is withdrawn, though CancelRequestAsync leaves it in
            // place while its cooldown lasts. A player without a team does not come this way.
            co_await CancelRequestAsync();
        } else {
            RaiseChanged();
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

void NakamaFreePlayManager::CreditKeys(int keys) {
    // A key is worth a continue; the wallet keeps it as the continue's price, so that the next one is paid from it.
    const int coins = keys * economy().PlayOnCost;
    Wallet().SetAutoUpdateEnabled(true);
    economy::GiftManager::Transaction transaction;
    transaction.Gifts().Add(economy::GiftType::Coin, coins);
    if (transaction.Commit()) Log::Info("Collected {} free-play keys: {} coins.", keys, coins);
}

Task<FreePlayRequestValidation> NakamaFreePlayManager::RequestFreePlayAsync() {
    // Used only in the error log, where it shows how far the request got before something threw.
    std::string stage = "0";
    try {
        stage = "1";
        FreePlayRequestValidation validation = FreePlayRequestValidation::IsValid;
        // A member may ask once the last request's cooldown is over, and only while holding no more keys than the
        // limit; the cooldown is told first, since waiting is what ends it.
        if (TeamUserRoleExtensions::IsNotInTeam(NakamaTeamManager::CurrentUserRole())) {
            validation = FreePlayRequestValidation::IsNotInTeam;
        } else if (IsCooldownInProgress()) {
            validation = FreePlayRequestValidation::IsInCooldown;
        } else if (KeysHeld() > MaxAmountBeforeRequest) {
            validation = FreePlayRequestValidation::HasTooManyKeys;
        }
        stage = "2";
        if (validation != FreePlayRequestValidation::IsValid) co_return validation;
        stage = "3";
        const std::optional<NakamaTeamManager::NakamaTeam> team = NakamaTeamManager::CurrentUserTeam();
        if (!team) throw std::runtime_error("The team went away.");
        stage = "4";
        FreePlayRequest request;
        request.ownerId = UserId();
        request.ownerDisplayName = NakamaSessionProvider::DisplayName();
        request.teamId = team->Id;
        request.time = clock->UtcNow().WithKind(DateTimeKind::Utc);
        if (IsBlank(request.ownerId)) throw std::runtime_error("No game-server user.");
        stage = "5";
        // A socket that the server dropped is not connected again by itself: the request waits for it, as a key does.
        if (socketManager && !socketManager->IsConnected()) co_await AwaitConnectionAsync();
        if (CurrentRequest) {
            stage = "5.1";
            // The new request will overwrite the stored one, so keys still unclaimed on the old
            // one have to be collected before that.
            co_await TryProcessReceivedFreePlayAsync();
            stage = "5.2";
            // Tested again because the collection reads the request anew and may have found it
            // gone or withdrawn it. The old message is then removed, so that the team does not see
            // two requests from one player.
            if (CurrentRequest && !CurrentRequest->messageId.empty()) {
                if (!socketManager || !socketManager->Socket() || !socketManager->Channel()) {
                    throw std::runtime_error("The team channel is not joined.");
                }
                co_await socketManager->Socket()->RemoveChatMessageAsync(socketManager->Channel()->id,
                                                                         CurrentRequest->messageId);
            }
        }
        stage = "6";
        // Looked at again although the connection was awaited above: the socket may have gone
        // during the waits since then.
        if (!socketManager || !socketManager->Socket() || !socketManager->Channel()) {
            throw std::runtime_error("The team channel is not joined.");
        }
        // Posting comes before storing, because the message id exists only once the chat has
        // answered and the stored request has to carry it for later updates and removal.
        const ChannelMessageAck ack =
            co_await socketManager->Socket()->WriteChatMessageAsync(socketManager->Channel()->id, ToJson(request));
        stage = "8";
        // Kept so that a failed write can put the earlier request back.
        const std::optional<FreePlayRequest> previous = CurrentRequest;
        CurrentRequest = request;
        stage = "9";
        CurrentRequest->messageId = ack.messageId;
        stage = "10";
        // Only a stored request can be helped, since each key is counted on it: one that was not stored is no
        // success, and its message is taken back.
        if (!co_await WriteRequestAsync(*CurrentRequest, "")) {
            CurrentRequest = previous;
            // The socket may have gone while the request was stored: its message then stays, with nothing to stand on.
            if (socketManager->Socket() && socketManager->Channel()) {
                co_await socketManager->Socket()->RemoveChatMessageAsync(socketManager->Channel()->id, ack.messageId);
            }
            throw std::runtime_error("The request was not stored.");
        }
        // The message was posted without its own id; this sends it again with the id and puts the
        // request into the local list. A failure here is only logged, as the request is already
        // stored.
        co_await UpdateMessageAsync(*CurrentRequest);
        stage = "11";
        co_return FreePlayRequestValidation::IsValid;
    } catch (const std::exception& error) {
        Log::Error("Error while requesting key (stage={}): {}", stage, error.what());
    }
    co_return FreePlayRequestValidation::UnknownError;
}

Task<bool> NakamaFreePlayManager::AwaitConnectionAsync() {
    if (!socketManager) co_return false;
    co_await socketManager->RetryConnection();
    // Looks at the connection every 0.1 seconds, so about 150 times before giving up, and returns
    // without a pause if it is already there. The time spent in RetryConnection is not part of the
    // 15 seconds.
    for (double waited = 0; waited < ReconnectWaitSeconds && !socketManager->IsConnected(); waited += 0.1) {
        co_await WaitFor::RealSeconds(0.1);
    }
    co_return socketManager->IsConnected();
}

Task<bool> NakamaFreePlayManager::SendFreePlayAsync(FreePlayRequest request) {
    try {
        // Turns away only a request whose five keys are all claimed. For any other, the server's
        // answer below decides.
        if (request.IsFullyClaimed()) co_return false;
        const GameServerSession session = co_await NeedSession(sessions);
        // A refusal ends the method before any message is posted or any coins are paid.
        if (!co_await Rpc::RpcSendFreePlay(*client, session, request.ownerId)) co_return false;
        FreePlayHelp help;
        help.helperId = UserId();
        help.recipientId = request.ownerId;
        help.time = DateTime::UtcNow();
        // The server has counted the key by now, so the helper is paid whatever becomes of its message: the owner
        // collects from the stored request, and the message only tells the owner sooner.
        try {
            // Reconnecting is tried only when the channel is down; with a live connection the
            // message goes out at once.
            if ((!socketManager || !socketManager->IsConnected()) && !co_await AwaitConnectionAsync()) {
                throw std::runtime_error("The team channel did not come back.");
            }
            co_await socketManager->Socket()->WriteChatMessageAsync(socketManager->Channel()->id, ToJson(help));
        } catch (const std::exception& error) {
            Log::Error("The key's message was not posted: {}", error.what());
        }
        Wallet().SetAutoUpdateEnabled(true);
        economy::GiftManager::Transaction transaction;
        transaction.Gifts().Add(economy::GiftType::Coin, HelpRewardAmount());
        if (!transaction.Commit()) throw std::runtime_error("The wallet refused the helper's coins.");
        co_return true;
    } catch (const std::exception& error) {
        Log::Error("Error while sending key: {}", error.what());
    }
    co_return false;
}

void NakamaFreePlayManager::GetHistory() {
    // Not awaited, so ReadHistoryAsync catches its errors itself, including the one for a channel
    // that is not joined.
    ReadHistoryAsync();
}

Task<> NakamaFreePlayManager::ReadHistoryAsync() {
    try {
        if (!socketManager || !socketManager->Channel()) throw std::runtime_error("The team channel is not joined.");
        const GameServerSession session = co_await NeedSession(sessions);
        co_await client->ListChannelMessagesAsync(session, socketManager->Channel()->id, ChannelHistoryLimit);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

}  // namespace glimmer::online
