#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::cloud {

/// Asks whether the account and its cloud save should go.
class DeleteAccountPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

/// Says that the account has gone.
class DeleteAccountConfirmPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::cloud
