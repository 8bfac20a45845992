#include "store/stand_in/purchase_sheet.h"

#include "ui/kit/kit.h"

namespace glimmer::store {
namespace {

using namespace ui;

constexpr float RiseSeconds = 0.25f, RiseDistance = 120;

}  // namespace

Widget PurchaseSheet::Layout() {
    const Widget heading =
        Row({
                Icon("kit/app_icon", 170),
                Column({Heading("Glimmer Drop"), Note(Phrase("Practice store"))}, 0).Align(Anchor::Left).FillWidth(),
            })
            .FillWidth();
    const Widget card =
        Card({
                 heading,
                 Divider(),
                 Heading(listing.localizedPriceText).FontSize(96).Named("Price"),
                 Well({Icon("icons/privacy", 110),
                       Paragraph(Phrase("This is a pretend purchase. No money is charged.")).FontSize(44).FillWidth()}),
                 Row({
                     TextButton(Phrase("Cancel"), Hue::Grey)
                         .Named("Cancel")
                         .Width(420)
                         .OnClick(this, [this] { Answer(false); }),
                     TextButton(Phrase("Confirm"), Hue::Green)
                         .Named("Confirm")
                         .Width(420)
                         .OnClick(this, [this] { Answer(true); }),
                 }),
             })
            .Width(1000)
            .Padding({56, 48, 56, 64})
            .Spacing(28)
            .Bind(&sheet);
    return Box({Solid(Theme::Dim).Stretch(), Stack({card}).Dock(Anchor::Bottom, {0, 48})}).Named("Sheet").Stretch();
}

void PurchaseSheet::Update() {
    SystemScreen::Update();
    const float left = 1 - std::min(Age() / RiseSeconds, 1.0f);
    sheet->SetLocalPosition({0, -RiseDistance * left * left});
}

}  // namespace glimmer::store
