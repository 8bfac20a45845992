#pragma once

#include <string>

#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::store {

/// Asks for consent in the menu where the law wants it, which it guesses from the store's currency.
class GDPR final : public Component {
public:
    /// A listed currency has matched.
    static inline bool check = false;
    /// The currency's code, in fact.
    std::string Country;

    /// Does nothing until the store is initialised.
    void OpenGDPR();
    static void AcceptConditions();
    static void Privacy();
    static void Terms();

    void OnStart() override;

private:
    Routine AwaitStore();
    Routine CheckEU();
};

class ConsentPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::store
