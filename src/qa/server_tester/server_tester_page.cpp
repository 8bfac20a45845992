/*
 * Puts a tester component beside the game-server start-up and builds the panel page whose buttons
 * call it. AddServerTester does the first, working on a scene root; AddServerTesterPage does the
 * second, handing the panel a builder that finds the tester again through the start-up's Instance.
 * The page holds two input fields that its sections share. A tap reads the field its action needs
 * at that moment and passes the value straight to the tester, so nothing typed is stored here.
 */
#include "qa/server_tester/server_tester_page.h"

#include "online/startup/nakama_initializer.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "qa/panel/panel_pages.h"
#include "ui/kit/kit.h"

namespace glimmer::qa {
namespace {

using namespace ui;

/// Made-up players for the leaderboards.
const std::vector<std::string> DummyNames = {
    "PebbleFox",  "MarrowLark", "Quill",      "TansyMoth", "JuniperWren", "CobaltNewt",  "Bramble",      "OttolinePike",
    "SorrelVane", "FennelRook", "HazelCrumb", "PipWicket", "DuneSparrow", "MossyQuince", "TumbleweedJo", "Clementine",
};

// Falls back to 0 when the field is not there yet, is empty or does not parse, so " 12 " gives 12
// and "abc" gives 0. The caller cannot tell a typed 0 from bad input, and the action runs either
// way.
int NumberOf(const Ref<TextInput>& field) {
    return field ? TryParse<int>(Trim(field->Text())).value_or(0) : 0;
}

// The text goes on exactly as typed: unlike NumberOf, this does not trim, so a stray space in a
// pasted id reaches the action. A missing field reads as empty text.
std::string TextOf(const Ref<TextInput>& field) {
    return field ? field->Text() : std::string();
}

/// The action's name in words, so that a long one can take two lines: "TeamMetadataAsJson" reads "Team metadata as
/// json", "GetUserStars2" "Get user stars 2".
std::string Caption(std::string_view name) {
    std::string words;
    for (const char letter : name) {
        // Plain ASCII ranges, so the result does not depend on the locale; any other character is
        // copied through as it is.
        const bool capital = letter >= 'A' && letter <= 'Z';
        const bool digit = letter >= '0' && letter <= '9';
        // True only when the last character written is neither a space nor a digit, which keeps a
        // run of digits together: "Stars12" gives "Stars 12", not "Stars 1 2".
        const bool afterLetter = !words.empty() && words.back() != ' ' && !(words.back() >= '0' && words.back() <= '9');
        // A capital starts a new word except at the very beginning. Each capital counts by itself,
        // so a name with "ID" in it would read "i d"; names in the style of "LoadLb" come out as
        // "Load lb".
        if ((capital && !words.empty()) || (digit && afterLetter)) words += ' ';
        // The first letter keeps its case because the words are still empty when it arrives; later
        // capitals are lowered.
        words += capital && !words.empty() ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return words;
}

/// Two to a row, as on the panel's other pages: three would leave their words too small to read on a phone.
constexpr float ActionWidth = 450;
// Goes together with ActionWidth: two buttons of 450 already take 900 before any gap, so change
// both at once. A section with an odd number of actions, such as the eleven under Leaderboards,
// leaves its last row half filled.
constexpr int ActionColumns = 2;

}  // namespace

// The click handlers run long after this returns, so they hold a plain pointer to the tester and
// copies of the small readers below, never references to locals. The tester must therefore outlive
// the widgets built here.
Widget ServerTesterPage(NakamaTester& tester) {
    NakamaTester* self = &tester;
    // One name serves twice: Caption turns it into the words shown, while Named gets it unchanged.
    // Renaming an action here changes both the label and the name by which the widget can be
    // found.
    const auto action = [self](const char* name, std::function<void()> run) {
        return SmallButton(Caption(name), Hue::Blue).Named(name).Width(ActionWidth).OnClick(self, std::move(run));
    };
    // These readers are called inside the handlers, not while the page is built, so each tap sees
    // what the fields hold then.
    const auto text = [self] { return TextOf(self->textField); };
    const auto number = [self] { return NumberOf(self->numberField); };
    // Takes the buttons by value and moves them into the grid under a gold heading. The title goes
    // through Phrase, but the button captions do not.
    const auto section = [](const char* title, Widgets buttons) {
        return Column(
            {Text(Phrase(title), Theme::Light).TextColor(Theme::Gold), Grid(ActionColumns, std::move(buttons), 20)},
            16);
    };
    // clang-format off
    return Column({
        Text(Phrase("GAME SERVER"), Theme::Title),
        Row({TextField(&tester.textField, Phrase("Text")).Named("ServerText").FillWidth(),
             TextField(&tester.numberField, Phrase("Number")).Named("ServerNumber").Width(220)}, 16),
        section("Teams", {
            action("CreateTeam", [self, text, number] { self->CreateTeam(text(), number()); }),
            action("UpdateTeam", [self, number] { self->UpdateTeam(number()); }),
            action("SearchTeam", [self, text] { self->SearchTeam(text()); }),
            action("LogTeam", [self] { self->LogTeam(); }),
            action("GetTeams", [self] { self->GetTeams(); }),
            action("GetTeamDetails", [self, text] { self->GetTeamDetails(text()); }),
            action("DeleteTeam", [self, text] { self->DeleteTeam(text()); }),
            action("UpdateTeamScore", [self, text] { self->UpdateTeamScoreAsync(text()); }),
            action("TeamMetadataAsJson", [self] { self->TeamMetadataAsJson(); }),
            action("LogDisplayNameCache", [self] { self->LogDisplayNameCache(); }),
        }),
        section("Join requests", {
            action("GetJoinRequests", [self, text] { self->GetJoinRequests(text()); }),
            action("AcceptJoinRequest", [self, text] { self->AcceptJoinRequest(text()); }),
            action("RejectJoinRequest", [self, text] { self->RejectJoinRequest(text()); }),
            action("CancelJoinRequest", [self] { self->CancelJoinRequest(); }),
        }),
        section("Free play", {
            action("RequestKeys", [self] { self->RequestKeys(); }),
            action("EventTest", [self] { self->EventTest(); }),
            action("TeamRequestsTest", [self] { self->TeamRequestsTest(); }),
            action("DateTest", [self, text] { self->DateTest(text()); }),
            action("JsonTest", [self] { self->JsonTest(); }),
            action("HandleHelpTest", [self] { self->HandleHelpTest(); }),
        }),
        section("Socket", {
            action("SocketInit", [self] { self->SocketInit(); }),
            action("SocketConnect", [self] { self->SocketConnect(); }),
            action("SocketInitAndConnect", [self] { self->SocketInitAndConnect(); }),
            action("SocketSendMessage", [self, text] { self->SocketSendMessage(text()); }),
            action("SocketSendCommand", [self, text] { self->SocketSendCommand(text()); }),
            action("SocketClose", [self] { self->SocketClose(); }),
            action("GetChatHistory", [self] { self->GetChatHistory(); }),
            action("SocketFromGithub", [self] { self->SocketFromGithub(); }),
        }),
        section("Leaderboards", {
            action("FetchLeaderboards", [self] { self->FetchLeaderboards(); }),
            action("LogLeaderboards", [self] { self->LogLeaderboards(); }),
            action("LoadLb", [self] { self->LoadLb(); }),
            action("LoadLbAsync", [self] { self->LoadLbAsync(); }),
            action("SendInvalidScore", [self] { self->SendInvalidScore(); }),
            action("SendDummyDataSingle", [self, text] { self->SendDummyDataSingle(text()); }),
            action("SendDummyData", [self, number] { self->SendDummyData(number()); }),
            action("SendDummyDataUsernames", [self, number] { self->SendDummyDataUsernames(number()); }),
            action("ListFriends", [self] { self->ListFriends(); }),
            action("GetUserStars", [self, text] { self->GetUserStars(text()); }),
            action("GetUserStars2", [self, text] { self->GetUserStars2(text()); }),
        }),
        section("Account", {
            action("LogUserData", [self] { self->LogUserData(); }),
            action("ClearSession", [self] { self->ClearSession(); }),
            action("PrintDeviceId", [self] { self->PrintDeviceId(); }),
            action("SavePlayerData", [self] { self->SavePlayerData(); }),
            action("LoadPlayerData", [self] { self->LoadPlayerData(); }),
            action("IsFacebookLoggedIn", [self] { self->IsFacebookLoggedIn(); }),
            action("FacebookLogIn", [self] { self->FacebookLogIn(); }),
            action("FacebookLogOut", [self] { self->FacebookLogOut(); }),
        }),
        section("Certificates", {
            action("InstallCertificate", [self] { self->InstallCertificate(); }),
            action("RemoveCertificate", [self] { self->RemoveCertificate(); }),
        }),
    }, 20);
    // clang-format on
}

void AddServerTester(SceneObject& root) {
    online::NakamaInitializer* nakama = root.GetInChildren<online::NakamaInitializer>();
    // The null test must come first, since the second half goes through the pointer. With no
    // start-up under the root nothing is added, and a repeated call leaves an existing tester and
    // its dummy names as they were.
    if (!nakama || nakama->Object().Get<NakamaTester>()) return;
    NakamaTester& tester = nakama->Object().Add<NakamaTester>();
    tester.dummyNames = DummyNames;
}

// Can be called any number of times; the flag lasts for the whole run, so the builder is
// registered once.
void AddServerTesterPage() {
    static bool added = false;
    if (added) return;
    added = true;
    AddToPage(PanelPage::Server, [] {
        // Looked up each time the builder runs rather than captured at registration, so this may
        // be called before the start-up or the tester exists. The note appears when either of them
        // is missing.
        online::NakamaInitializer* nakama = online::NakamaInitializer::Instance.Get();
        NakamaTester* tester = nakama ? nakama->Object().Get<NakamaTester>() : nullptr;
        return tester ? ServerTesterPage(*tester) : Note(Phrase("No game-server start-up in this run."));
    });
}

}  // namespace glimmer::qa
