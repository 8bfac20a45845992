/*
 * Lists the ad units in a dialog, each with its id, its state and a button to load it. Units
 * drives both the rows of Layout and the polling in Update, which pairs labels and units by index,
 * so both must go through it in the same order.
 */
#include "qa/panel/mediation_debugger.h"

#include "platform/services/ad_network.h"
#include "platform/storage/settings.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::qa {

using namespace ui;

const std::vector<MediationDebugger::Unit>& MediationDebugger::Units() {
    // The app-open unit is loaded as an interstitial. The first text is both the row's heading and
    // the end of its button's name, as in "LoadRewarded".
    static const std::vector<Unit> units{{"Interstitial", "ads.interstitialUnit", AdFormat::Interstitial},
                                         {"Rewarded", "ads.rewardedUnit", AdFormat::Rewarded},
                                         {"App open", "ads.appOpenUnit", AdFormat::Interstitial}};
    return units;
}

Widget MediationDebugger::Layout() {
    Widgets rows{Paragraph({Phrase("Network: {0}"), Settings::GetString("ads.url")})};
    for (const Unit& unit : Units()) {
        const std::string id = Settings::GetString(unit.setting);
        rows.push_back(Well(
            // The state goes under the name, which leaves the name the width of the row in every language.
            {Column({Heading(Phrase(unit.format)), Note(id), Note("").Bind(&states)}, 4).FillWidth(),
             SmallButton(Phrase("Load"), Hue::Blue).Named(std::string("Load") + unit.format).OnClick(this, [unit, id] {
                 // The click comes after the loop has ended, so the unit and its id are captured
                 // as copies.
                 AdNetwork::Load(unit.kind, id);
             })}));
    }
    return Dialog(Phrase("MEDIATION DEBUGGER"), std::move(rows));
}

void MediationDebugger::Update() {
    const std::vector<Unit>& units = Units();
    // Before Layout has bound the labels the list is empty, and the second bound ends the loop at
    // once.
    for (size_t index = 0; index < units.size() && index < states.size(); ++index) {
        if (states[index])
            states[index]->SetPhrase(AdNetwork::IsReady(Settings::GetString(units[index].setting))
                                         ? Phrase("Loaded")
                                         : Phrase("Not loaded"));
    }
}

}  // namespace glimmer::qa
