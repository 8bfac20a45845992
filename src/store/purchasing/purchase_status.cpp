/*
 * Builds a dialog with one panel for each state of a purchase and shows one at a time. Opening it
 * first hides all the panels and the continue button, then reveals what suits the status. The
 * layout must have been built before that, because it binds the widgets used here.
 */
#include "store/purchasing/purchase_status.h"

#include "ui/popup_stack/popups.h"

namespace glimmer::store {

using namespace ui;

Widget PurchaseStatus::Layout() {
    // Each call binds one more panel to `StatusTextObject`. `Show` uses the status number as an
    // index into it, so the calls below must keep the order of `Status`.
    const auto state = [this](Widget picture, Phrase text) {
        return Column({std::move(picture), Paragraph(std::move(text))}).FillWidth().Bind(&StatusTextObject);
    };
    return Dialog(
        {&title, Phrase("SHOP")},
        {
            state(Row({Icon("icons/shop", 220).Add<Bob>(), Spinner().Tinted(Theme::SoftBrown)}, 48),
                  Phrase("Waiting for the store...")),
            state(Icon("icons/no_wifi", 260).Add<Bob>(), Phrase("Please check your connection and try again.")),
            state(Icon("icons/warning", 260).Add<Bob>(), Phrase("The purchase was not completed.")),
            state(Shining(Icon("icons/tick", 260), 420), Phrase("Thank you for your purchase!")),
            MainButton(Phrase("OK"))
                .Named("Continue")
                .Bind(&ContinueButton)
                .OnClick(this, &PurchaseStatus::OnCloseButton),
        },
        {.close = &closeButton});
}

void PurchaseStatus::OpenPurchaseStatus(Status status) {
    ResetUi();
    CurrentStatus = status;
    Show(status);
}

void PurchaseStatus::OpenPurchaseStatus(int statusNumber) {
    ResetUi();
    const auto status = static_cast<Status>(statusNumber);
    // A number outside this range shows no panel and leaves the continue button hidden.
    if (status >= Status::Pending && status <= Status::Failure) Show(status);
}

void PurchaseStatus::ResetUi() {
    for (const Ref<SceneObject>& text : StatusTextObject) text->SetActive(false);
    ContinueButton->SetActive(false);
}

void PurchaseStatus::Show(Status status) {
    title->SetPhrase(status == Status::NoInternet ? Phrase("NO INTERNET")
                     : status == Status::Failure  ? Phrase("OOPS!")
                                                  : Phrase("SHOP"));
    StatusTextObject.at(static_cast<size_t>(status))->SetActive(true);
    ContinueButton->SetActive(status == Status::NoInternet || status == Status::Failure);
    // While the store is still working, the dialog offers neither button.
    closeButton->Object().SetActive(status != Status::Pending);
}

}  // namespace glimmer::store
